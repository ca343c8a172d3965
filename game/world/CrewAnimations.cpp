#include "game/world/CrewAnimations.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "game/core/Constants.h"

namespace game {

namespace {

using Clip = fr::AnimationClip;
using Property = fr::AnimationClip::Property;

constexpr const char* kHips = "Rig/Hips";
constexpr const char* kTorso = "Rig/Hips/Torso";
constexpr const char* kArmL = "Rig/Hips/Torso/ArmL";
constexpr const char* kArmR = "Rig/Hips/Torso/ArmR";
constexpr const char* kLegL = "Rig/LegL";
constexpr const char* kLegR = "Rig/LegR";
constexpr float kHipHeight = 0.95f;
// Metres per second a freed hostage runs off at.
constexpr float kHostageRunSpeed = 3.5f;
constexpr float kDoorSwingSeconds = 0.8f;
constexpr float kDoorOpenDegrees = 100.0f;

// Rotations are Euler degrees about the bone's X axis: a negative angle swings a hanging limb
// forward, a positive one leans the torso forward.
glm::vec3 Pitch(float degrees) { return {degrees, 0.0f, 0.0f}; }

// A gait: legs swing +-legSwing out of phase, arms against them, the hips bob twice a cycle.
// With armsForward set the arms hold that pitch instead (carrying something).
std::shared_ptr<Clip> Gait(const char* name, float cycle, float legSwing, float armSwing, float lean, float bob,
                           const float* armsForward = nullptr) {
  auto clip = std::make_shared<Clip>(name, cycle, true);
  for (int i = 0; i <= 4; ++i) {
    const float t = cycle * static_cast<float>(i) / 4.0f;
    // -1, 0, +1, 0, -1 over the cycle.
    const float phase = i == 0 || i == 4 ? -1.0f : (i == 2 ? 1.0f : 0.0f);
    clip->AddKey(kLegL, Property::Rotation, t, Pitch(legSwing * phase));
    clip->AddKey(kLegR, Property::Rotation, t, Pitch(-legSwing * phase));
    if (armsForward) {
      clip->AddKey(kArmL, Property::Rotation, t, {*armsForward, 0.0f, 8.0f});
      clip->AddKey(kArmR, Property::Rotation, t, {*armsForward, 0.0f, -8.0f});
    } else {
      clip->AddKey(kArmL, Property::Rotation, t, Pitch(-armSwing * phase));
      clip->AddKey(kArmR, Property::Rotation, t, Pitch(armSwing * phase));
    }
    const float up = (i % 2 == 1) ? bob : 0.0f;
    clip->AddKey(kHips, Property::Position, t, {0.0f, kHipHeight + up, 0.0f});
    clip->AddKey(kTorso, Property::Rotation, t, Pitch(lean));
  }
  return clip;
}

std::shared_ptr<Clip> Idle() {
  auto clip = std::make_shared<Clip>("Idle", 2.0f, true);
  for (float t : {0.0f, 1.0f, 2.0f}) {
    const float breath = t == 1.0f ? 2.5f : 0.0f;
    clip->AddKey(kLegL, Property::Rotation, t, Pitch(0.0f));
    clip->AddKey(kLegR, Property::Rotation, t, Pitch(0.0f));
    clip->AddKey(kArmL, Property::Rotation, t, {0.0f, 0.0f, -4.0f - breath});
    clip->AddKey(kArmR, Property::Rotation, t, {0.0f, 0.0f, 4.0f + breath});
    clip->AddKey(kHips, Property::Position, t, {0.0f, kHipHeight, 0.0f});
    clip->AddKey(kTorso, Property::Rotation, t, Pitch(breath));
  }
  return clip;
}

// Both hands on the nozzle or the extinguisher, aimed ahead, with a small recoil shake.
std::shared_ptr<Clip> Spray() {
  auto clip = std::make_shared<Clip>(Constants::FighterSprayAnimation, 0.4f, true);
  for (float t : {0.0f, 0.2f, 0.4f}) {
    const float shake = t == 0.2f ? 3.0f : 0.0f;
    clip->AddKey(kArmL, Property::Rotation, t, {-70.0f - shake, 0.0f, 22.0f});
    clip->AddKey(kArmR, Property::Rotation, t, {-80.0f - shake, 0.0f, -12.0f});
  }
  return clip;
}

// The axe raised over the shoulder and brought down.
std::shared_ptr<Clip> Axe() {
  auto clip = std::make_shared<Clip>(Constants::AxeAnimation, 0.6f, false);
  clip->AddKey(kArmR, Property::Rotation, 0.0f, Pitch(-160.0f));
  clip->AddKey(kArmL, Property::Rotation, 0.0f, {-150.0f, 0.0f, 20.0f});
  clip->AddKey(kArmR, Property::Rotation, 0.35f, Pitch(-30.0f));
  clip->AddKey(kArmL, Property::Rotation, 0.35f, {-35.0f, 0.0f, 20.0f});
  clip->AddKey(kArmR, Property::Rotation, 0.6f, Pitch(-60.0f));
  clip->AddKey(kArmL, Property::Rotation, 0.6f, {-60.0f, 0.0f, 20.0f});
  return clip;
}

std::shared_ptr<Clip> PickUpper() {
  auto clip = std::make_shared<Clip>(Constants::PickUpperAnimation, 0.8f, false);
  clip->AddKey(kArmL, Property::Rotation, 0.0f, Pitch(0.0f));
  clip->AddKey(kArmR, Property::Rotation, 0.0f, Pitch(0.0f));
  clip->AddKey(kTorso, Property::Rotation, 0.0f, Pitch(0.0f));
  clip->AddKey(kArmL, Property::Rotation, 0.4f, Pitch(-45.0f));
  clip->AddKey(kArmR, Property::Rotation, 0.4f, Pitch(-45.0f));
  clip->AddKey(kTorso, Property::Rotation, 0.4f, Pitch(35.0f));
  clip->AddKey(kArmL, Property::Rotation, 0.8f, Pitch(-70.0f));
  clip->AddKey(kArmR, Property::Rotation, 0.8f, Pitch(-70.0f));
  clip->AddKey(kTorso, Property::Rotation, 0.8f, Pitch(0.0f));
  return clip;
}

std::shared_ptr<fr::AnimatorController> Person() {
  auto c = std::make_shared<fr::AnimatorController>();
  const float carryArms = -75.0f;
  c->AddState("Idle", Idle());
  c->AddState("Walk", Gait("Walk", 1.0f, 28.0f, 22.0f, 3.0f, 0.03f));
  c->AddState("Run", Gait("Run", 0.6f, 48.0f, 45.0f, 14.0f, 0.06f));
  c->AddState("Carry", Gait("Carry", 1.1f, 22.0f, 0.0f, -4.0f, 0.02f, &carryArms));
  // A freed hostage's flight: the run's swing, carried forward by root motion when it is on.
  auto running = Gait(Constants::RunningAnimation, 0.6f, 48.0f, 45.0f, 14.0f, 0.06f);
  running->rootVelocity = {0.0f, 0.0f, kHostageRunSpeed};
  c->AddState(Constants::RunningAnimation, running);
  // The upper layer's rest state has no curves: layer 0's arms show through.
  c->AddState(Constants::FighterIdleAnimation, std::make_shared<Clip>(Constants::FighterIdleAnimation, 1.0f, true), 1);
  c->AddState(Constants::FighterSprayAnimation, Spray(), 1);
  c->AddState(Constants::AxeAnimation, Axe(), 1);
  c->AddState(Constants::PickUpperAnimation, PickUpper(), 1);
  c->AddExitTransition(Constants::AxeAnimation, Constants::FighterIdleAnimation);
  c->AddExitTransition(Constants::PickUpperAnimation, Constants::FighterIdleAnimation);
  return c;
}

// A hinged door: its "Leaf" child swings 100 degrees open about the hinge and back.
std::shared_ptr<fr::AnimatorController> Door() {
  auto swing = [](const char* name, float from, float to) {
    auto clip = std::make_shared<Clip>(name, kDoorSwingSeconds, false);
    clip->AddKey("Leaf", Property::Rotation, 0.0f, {0.0f, from, 0.0f});
    clip->AddKey("Leaf", Property::Rotation, kDoorSwingSeconds, {0.0f, to, 0.0f});
    return clip;
  };
  auto c = std::make_shared<fr::AnimatorController>();
  auto closed = std::make_shared<Clip>("Closed", 1.0f, true);
  closed->AddKey("Leaf", Property::Rotation, 0.0f, {0.0f, 0.0f, 0.0f});
  c->AddState("Closed", closed);
  c->AddState(Constants::OpenDoorAnimation, swing(Constants::OpenDoorAnimation, 0.0f, -kDoorOpenDegrees));
  c->AddState(Constants::CloseDoorAnimation, swing(Constants::CloseDoorAnimation, -kDoorOpenDegrees, 0.0f));
  return c;
}

std::shared_ptr<fr::AnimatorController> Rotor() {
  auto clip = std::make_shared<Clip>("Spin", 0.25f, true);
  clip->AddKey("", Property::Rotation, 0.0f, {0.0f, 0.0f, 0.0f});
  clip->AddKey("", Property::Rotation, 0.25f, {0.0f, 360.0f, 0.0f});
  auto c = std::make_shared<fr::AnimatorController>();
  c->AddState("Spin", clip);
  return c;
}

}  // namespace

void RegisterCrewAnimations() {
  fr::AnimatorControllerLibrary::Shared().Add("Person", Person());
  fr::AnimatorControllerLibrary::Shared().Add("Rotor", Rotor());
  fr::AnimatorControllerLibrary::Shared().Add("Door", Door());
}

}  // namespace game
