/*
 * Poses a bone hierarchy procedurally after movement. OnEnable looks the bones up by path and
 * resets the run-time state; OnLateUpdate then reads the Animator, measures ground speed from the
 * change in position, eases the step, run and aim weights and writes the bone rotations from them.
 * The torso is posed before the arms, cannon and head, because aiming those reads the parent's
 * rotation in world space. The carrying and death blocks come last and overwrite what the blocks
 * above set. A bone that is not found is skipped.
 */
#include "game/world/robo/RobotRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/core/Constants.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kEaseSeconds = 0.1f;
constexpr float kBlendSeconds = 0.18f;
constexpr double kHitSeconds = 0.4;
constexpr double kDeathSeconds = 1.4;

// Euler degrees to a rotation (X pitch: negative swings a hanging limb forward).
glm::quat Euler(float x, float y = 0.0f, float z = 0.0f) { return fr::Transform::QuatFromEuler({x, y, z}); }

// Eases in and out: the slope is zero at both ends, and input outside 0..1 is clamped. An input of
// 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  return s * s * (3.0f - 2.0f * s);
}

// Moves `value` towards `target` by the share of the way a first-order ease covers in dt.
float EaseTo(float value, float target, float dt, float seconds) {
  // When dt equals seconds this covers about 63% of the gap. Two half steps land where one full
  // step does, so for a steady target the result does not depend on the frame rate.
  return value + (target - value) * (1.0f - std::exp(-dt / seconds));
}

fr::Transform* Bone(const fr::Ref<fr::GameObject>& bone) {
  fr::GameObject* o = bone.Get();
  return o ? &o->transform() : nullptr;
}

void SetRotation(const fr::Ref<fr::GameObject>& bone, const glm::quat& q) {
  if (fr::Transform* t = Bone(bone)) t->SetLocalRotation(q);
}

}  // namespace

void RobotRig::OnCreate() { WantLateUpdate(); }

void RobotRig::OnEnable() {
  FindBones();
  // Forgetting the last position keeps a move made while disabled from counting as speed on the
  // first frame.
  hasLast_ = false;
  groundSpeed = 0.0f;
  stepWeight_ = runShare_ = 0.0f;
  aimWeight_ = aiming ? 1.0f : 0.0f;
  Revive();
}

void RobotRig::FindBones() {
  const bool first = !bones_.rig;
  fr::Transform& root = transform();
  auto find = [&](const char* path) {
    fr::Transform* t = root.Find(path);
    return fr::Ref<fr::GameObject>(t ? &t->gameObject() : nullptr);
  };
  bones_.rig = find("Rig");
  bones_.hips = find("Rig/Hips");
  bones_.torso = find("Rig/Hips/Torso");
  bones_.head = find("Rig/Hips/Torso/Head");
  bones_.armL = find("Rig/Hips/Torso/ArmL");
  bones_.armR = find("Rig/Hips/Torso/ArmR");
  bones_.foreL = find("Rig/Hips/Torso/ArmL/ForearmL");
  bones_.foreR = find("Rig/Hips/Torso/ArmR/ForearmR");
  bones_.cannon = find("Rig/Hips/Torso/Cannon");
  bones_.legL = find("Rig/Hips/LegL");
  bones_.legR = find("Rig/Hips/LegR");
  bones_.shinL = find("Rig/Hips/LegL/ShinL");
  bones_.shinR = find("Rig/Hips/LegR/ShinR");
  // Recorded before the rig has posed anything: a later lookup may find the hips already shifted
  // by the bob or a crouch, which would then become part of the rest position.
  if (first && bones_.hips) hipsRest_ = Bone(bones_.hips)->localPosition();
}

void RobotRig::PlayHit() {
  if (!isDead) hitAt_ = clock_;
}

void RobotRig::PlayDeath() {
  if (isDead) return;
  isDead = true;
  deadFor_ = 0.0;
  gait = "Dead";
  fr::Animator* animator = gameObject().GetComponent<fr::Animator>();
  // OnLateUpdate also calls this when the animator is already in the death state; the check keeps
  // that state from being restarted.
  if (animator && animator->controller() && !animator->IsInState(Constants::DeathAnimation))
    animator->Play(Constants::DeathAnimation, 0.0f);
}

void RobotRig::Revive() {
  fr::Animator* animator = gameObject().GetComponent<fr::Animator>();
  // Leaving the death state matters: while the animator stays in it, the next OnLateUpdate would
  // call PlayDeath again.
  if (animator && animator->IsInState(Constants::DeathAnimation)) animator->Play("Idle", 0.0f);
  isDead = false;
  deadFor_ = 0.0;
  hitAt_ = -1.0;
  gait = "Idle";
  // Apart from this reset, just the death block moves this bone, so nothing else would undo the
  // topple; the limbs are posed afresh by the next late update.
  if (fr::Transform* r = Bone(bones_.rig)) {
    r->SetLocalPosition(glm::vec3(0.0f));
    r->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

glm::vec3 RobotRig::AimPointNow() const {
  if (const fr::GameObject* t = AimTarget.Get()) return t->transform().position();
  if (const fr::GameObject* cam = AimCamera.Get())
    return cam->transform().position() + cam->transform().TransformDirection({0, 0, 1}) * aimDistance;
  const fr::Transform& self = transform();
  return self.position() + self.TransformDirection({0, 2.5f, aimDistance});
}

glm::quat RobotRig::PointAt(const fr::Transform& bone, const glm::vec3& restDir, const glm::vec3& world) {
  const fr::Transform* parent = bone.parent();
  const glm::quat parentRot = parent ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 d = world - bone.position();
  // Within a millimetre of the bone there is no usable direction, so the current rotation is kept.
  if (glm::dot(d, d) < 1e-6f) return bone.localRotation();
  // The result is a local rotation, so the direction is taken into the parent's frame;
  // glm::rotation needs unit vectors.
  d = glm::inverse(parentRot) * glm::normalize(d);
  return glm::rotation(restDir, d);
}

void RobotRig::OnLateUpdate() {
  const float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0.0f) return;
  clock_ += dt;
  if (!bones_.hips) FindBones();

  // The robot's animator names what the mission asks of it: a hit, death, a pick-up, carrying,
  // spraying. The rig plays them on the bones.
  float pick = 0.0f;
  bool carrying = false, spraying = false;
  if (fr::Animator* animator = gameObject().GetComponent<fr::Animator>(); animator && animator->controller()) {
    if (animator->GetTrigger("GetHit")) {
      // Consuming the trigger makes one request one flinch; left set, it would restart the flinch
      // on the next frame.
      animator->ResetTrigger("GetHit");
      PlayHit();
    }
    if (animator->IsInState(Constants::DeathAnimation)) PlayDeath();
    // Half a sine over the state: 0 at the start, 1 at its middle, 0 again at the end, so the
    // crouch goes down and comes back up.
    if (animator->IsInState(Constants::PickAnimation)) pick = std::sin(animator->normalizedTime() * 3.14159265f);
    carrying = animator->IsInState(Constants::PickUpperAnimation, 1);
    spraying = animator->IsInState(Constants::FighterSprayAnimation, 1);
  }

  // Ground speed from the object's own movement, eased over a tenth of a second.
  const glm::vec3 at = transform().position();
  if (!hasLast_) last_ = at, hasLast_ = true;
  const glm::vec3 moved = at - last_;
  last_ = at;
  const float distance = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  groundSpeed = EaseTo(groundSpeed, distance / dt, dt, kEaseSeconds);

  const bool moving = !isDead && groundSpeed >= walkSpeed;
  // With the defaults 3.15 m/s gives (3.15 - 0.3) / 5.7 = 0.5. If runSpeed is not above walkSpeed
  // the share is 1, which avoids dividing by zero.
  const float runTarget = runSpeed > walkSpeed ? std::clamp((groundSpeed - walkSpeed) / (runSpeed - walkSpeed), 0.0f, 1.0f) : 1.0f;
  stepWeight_ = EaseTo(stepWeight_, moving ? 1.0f : 0.0f, dt, kBlendSeconds);
  runShare_ = EaseTo(runShare_, moving ? runTarget : 0.0f, dt, kBlendSeconds);
  aimWeight_ = EaseTo(aimWeight_, aiming && !isDead ? 1.0f : 0.0f, dt, kBlendSeconds);
  if (!isDead) gait = !moving ? "Idle" : (groundSpeed >= runSpeed ? "Run" : "Walk");

  // The stride advances with the ground covered, so the feet keep pace with it.
  if (moving) {
    const float stride = std::max(0.1f, strideLength + (runStrideLength - strideLength) * runShare_);
    // At walking pace 0.8 m over a 3.2 m stride adds 0.25 to the phase; fmod wraps it below 1.
    phase = std::fmod(phase + distance / stride, 1.0f);
  }
  const float theta = phase * kTwoPi;
  const float w = stepWeight_;
  const float swing = (walkSwing + (runSwing - walkSwing) * runShare_) * w;

  // Legs: the hips swing them, the knees fold while a leg comes forward.
  const float knee = (30.0f + 25.0f * runShare_) * w;
  // A pick-up crouches: thighs forward, knees bent, hips down.
  SetRotation(bones_.legL, Euler(-swing * std::sin(theta) - 50.0f * pick));
  SetRotation(bones_.legR, Euler(swing * std::sin(theta) - 50.0f * pick));
  // The cosine is positive while the left leg swings forward and negative while the right one
  // does, so the knees fold in turn.
  SetRotation(bones_.shinL, Euler(knee * std::max(0.0f, std::cos(theta)) + 70.0f * pick));
  SetRotation(bones_.shinR, Euler(knee * std::max(0.0f, -std::cos(theta)) + 70.0f * pick));

  // Hips drop at full stride; the torso leans in at pace, twists with the steps and breathes.
  if (fr::Transform* h = Bone(bones_.hips)) {
    // The absolute sine peaks twice a cycle, at phases 0.25 and 0.75 where the legs are furthest
    // apart: 0.08 deep when walking, 0.18 when running.
    const float bob = (0.08f + 0.1f * runShare_) * w * std::abs(std::sin(theta));
    const float breath = (1.0f - w) * 0.02f * std::sin(static_cast<float>(clock_) * 2.0f);
    h->SetLocalPosition(hipsRest_ + glm::vec3(0.0f, breath - bob - 0.55f * pick, 0.0f));
  }
  float flinch = 0.0f;
  if (hitAt_ >= 0.0 && clock_ - hitAt_ < kHitSeconds)
    flinch = std::sin(static_cast<float>((clock_ - hitAt_) / kHitSeconds) * 3.14159265f);
  const float lean = (3.0f + 12.0f * runShare_) * w - 20.0f * flinch + 30.0f * pick;
  SetRotation(bones_.torso, Euler(lean, 7.0f * w * std::sin(theta)));

  // Arms: swinging against the legs, or aimed at the aim point.
  aimPoint = AimPointNow();
  const float armSwing = swing * 0.8f;
  const glm::quat swingL = Euler(armSwing * std::sin(theta) - 30.0f * flinch, 0.0f, -6.0f - 25.0f * flinch);
  const glm::quat swingR = Euler(-armSwing * std::sin(theta) - 30.0f * flinch, 0.0f, 6.0f + 25.0f * flinch);
  const float elbow = -(12.0f + 20.0f * w);
  if (fr::Transform* arm = Bone(bones_.armR)) {
    const glm::quat aimed = PointAt(*arm, {0, -1, 0}, aimPoint);
    arm->SetLocalRotation(glm::slerp(swingR, aimed, aimWeight_));
    SetRotation(bones_.foreR, glm::slerp(Euler(elbow), glm::quat(1, 0, 0, 0), aimWeight_));
  }
  if (fr::Transform* arm = Bone(bones_.armL)) {
    // Spraying raises the left arm as twoHanded does, but still scaled by aimWeight_, so with
    // aiming off the arm stays in its swing.
    const float k = twoHanded || spraying ? aimWeight_ : 0.0f;
    const glm::quat aimed = PointAt(*arm, {0, -1, 0}, aimPoint);
    arm->SetLocalRotation(glm::slerp(swingL, aimed, k));
    SetRotation(bones_.foreL, glm::slerp(Euler(elbow), glm::quat(1, 0, 0, 0), k));
  }
  if (fr::Transform* c = Bone(bones_.cannon)) c->SetLocalRotation(glm::slerp(glm::quat(1, 0, 0, 0), PointAt(*c, {0, 0, 1}, aimPoint), aimWeight_));
  if (fr::Transform* head = Bone(bones_.head)) {
    // The head turns towards the aim point within a comfortable range.
    const fr::Transform* parent = head->parent();
    glm::vec3 d = aimPoint - head->position();
    if (parent) d = glm::inverse(parent->rotation()) * d;
    // The limits are relative to the parent bone: a point straight to the side gives 90 degrees
    // and is held at 50.
    const float yaw = std::clamp(glm::degrees(std::atan2(d.x, d.z)), -50.0f, 50.0f);
    const float pitch = std::clamp(-glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))), -25.0f, 25.0f);
    head->SetLocalRotation(Euler(pitch * aimWeight_ - 12.0f * flinch, yaw * aimWeight_));
  }

  // Carrying: both arms cradle what the robot holds in front of its chest.
  if (carrying && !isDead) {
    SetRotation(bones_.armL, Euler(-70.0f, 0.0f, 12.0f));
    SetRotation(bones_.armR, Euler(-70.0f, 0.0f, -12.0f));
    SetRotation(bones_.foreL, Euler(-55.0f));
    SetRotation(bones_.foreR, Euler(-55.0f));
  }

  // Death: the knees give, the arms fly out and the whole figure topples onto its back.
  if (isDead) {
    deadFor_ += dt;
    const float c = Smooth(static_cast<float>(deadFor_ / kDeathSeconds));
    // This share is complete after 0.56 s, well before the topple's 1.4 s, so the legs buckle
    // first.
    const float early = Smooth(static_cast<float>(deadFor_ / (kDeathSeconds * 0.4)));
    SetRotation(bones_.shinL, Euler(45.0f * early));
    SetRotation(bones_.shinR, Euler(35.0f * early));
    SetRotation(bones_.legL, Euler(-25.0f * early));
    SetRotation(bones_.legR, Euler(-15.0f * early));
    SetRotation(bones_.armL, Euler(-20.0f, 0.0f, -70.0f * c));
    SetRotation(bones_.armR, Euler(-20.0f, 0.0f, 70.0f * c));
    SetRotation(bones_.head, Euler(-20.0f * c));
    if (fr::Transform* r = Bone(bones_.rig)) {
      r->SetLocalRotation(Euler(-84.0f * c));
      r->SetLocalPosition({0.0f, 0.45f * c, -0.4f * c});
    }
  }
}

}  // namespace game
