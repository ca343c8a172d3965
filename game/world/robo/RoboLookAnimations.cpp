/*
 * Builds three animator controllers from keys written in code and adds them to the shared library.
 * Gait and Stand take parameters and serve several states, Shoot, Fall, Carried and Wave each make
 * one fixed clip, and Empty makes a clip without keys. Robot, Soldier and Refugee then place these
 * clips as states on layer 0 for the whole body or layer 1 for the upper body, and join states by
 * bools or by exit transitions. The bone paths at the top tie the keys to a model.
 */
#include "game/world/robo/RoboLookAnimations.h"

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

// These paths must match the bone names of the model. Arms and head hang below Torso and Hips, so
// a lean or a bob carries them along; the legs hang directly from Rig and stay out of both.
constexpr const char* kRig = "Rig";
constexpr const char* kHips = "Rig/Hips";
constexpr const char* kTorso = "Rig/Hips/Torso";
constexpr const char* kHead = "Rig/Hips/Torso/Head";
constexpr const char* kArmL = "Rig/Hips/Torso/ArmL";
constexpr const char* kArmR = "Rig/Hips/Torso/ArmR";
constexpr const char* kLegL = "Rig/LegL";
constexpr const char* kLegR = "Rig/LegR";
// Base height in every Hips position key; a bob is added to it, so a bob of 0.03 gives 0.98.
constexpr float kHipHeight = 0.95f;

// Arm poses as Euler degrees (X pitch: negative raises a hanging arm forward; Z spreads it).
struct Arms {
  glm::vec3 left{0.0f}, right{0.0f};
};

// A gait cycle: legs swing +-legSwing out of phase and the hips bob twice a cycle. The arms
// either swing against the legs by armSwing or, with `hold`, keep that pose (a rifle carried).
std::shared_ptr<Clip> Gait(const std::string& name, float cycle, float legSwing, float armSwing, float lean, float bob,
                           const Arms* hold = nullptr) {
  auto clip = std::make_shared<Clip>(name, cycle, true);
  for (int i = 0; i <= 4; ++i) {
    const float t = cycle * static_cast<float>(i) / 4.0f;
    // The phase runs -1, 0, 1, 0, -1 over the five keys. With legSwing 26 the left leg goes -26,
    // 0, 26, 0, -26 degrees and the right leg mirrors it. First and last key are equal, so the
    // loop closes without a jump.
    const float phase = i == 0 || i == 4 ? -1.0f : (i == 2 ? 1.0f : 0.0f);
    clip->AddKey(kLegL, Property::Rotation, t, {legSwing * phase, 0, 0});
    clip->AddKey(kLegR, Property::Rotation, t, {-legSwing * phase, 0, 0});
    clip->AddKey(kArmL, Property::Rotation, t, hold ? hold->left : glm::vec3(-armSwing * phase, 0, -5));
    clip->AddKey(kArmR, Property::Rotation, t, hold ? hold->right : glm::vec3(armSwing * phase, 0, 5));
    // The hips rise on keys 1 and 3, when both legs pass through upright, which gives two bobs a
    // cycle.
    clip->AddKey(kHips, Property::Position, t, {0.0f, kHipHeight + ((i % 2 == 1) ? bob : 0.0f), 0.0f});
    clip->AddKey(kTorso, Property::Rotation, t, {lean, 0, 0});
    clip->AddKey(kRig, Property::Rotation, t, {0, 0, 0});
  }
  return clip;
}

// Standing and breathing, the arms in `arms`, the head looking round by `look` degrees.
std::shared_ptr<Clip> Stand(const std::string& name, const Arms& arms, float look) {
  auto clip = std::make_shared<Clip>(name, 2.0f, true);
  for (float t : {0.0f, 1.0f, 2.0f}) {
    // Comparing floats with == holds here because t is taken from the same literals in the list
    // above.
    const float breath = t == 1.0f ? 2.0f : 0.0f;
    clip->AddKey(kLegL, Property::Rotation, t, {0, 0, 0});
    clip->AddKey(kLegR, Property::Rotation, t, {0, 0, 0});
    clip->AddKey(kArmL, Property::Rotation, t, arms.left + glm::vec3(0, 0, -breath));
    clip->AddKey(kArmR, Property::Rotation, t, arms.right + glm::vec3(0, 0, breath));
    clip->AddKey(kHips, Property::Position, t, {0.0f, kHipHeight, 0.0f});
    clip->AddKey(kTorso, Property::Rotation, t, {breath, 0, 0});
    clip->AddKey(kHead, Property::Rotation, t, {0, t == 1.0f ? look : -look, 0});
    // Fall leaves Rig tipped by 86 degrees; this key stands the figure up again when the state
    // goes back to Idle.
    clip->AddKey(kRig, Property::Rotation, t, {0, 0, 0});
  }
  return clip;
}

// The rifle held at the ready, pointing ahead and down.
const Arms kLowReady{{-55, 0, 28}, {-48, 0, -6}};
// Used for running: the arms are 15 and 14 degrees further forward than in kLowReady.
const Arms kHighPort{{-70, 0, 30}, {-62, 0, -8}};

std::shared_ptr<Clip> Shoot() {
  auto clip = std::make_shared<Clip>("Shoot", 0.3f, true);
  for (float t : {0.0f, 0.05f, 0.3f}) {
    // The recoil peaks after 0.05 s and takes the other 0.25 s to settle: the right arm goes from
    // -88 to -96 degrees and back. Legs, hips and torso have no keys here, so this clip leaves
    // them to layer 0.
    const float kick = t == 0.05f ? 8.0f : 0.0f;
    clip->AddKey(kArmR, Property::Rotation, t, {-88.0f - kick, 0, -4});
    clip->AddKey(kArmL, Property::Rotation, t, {-92.0f - kick, 0, 24});
    clip->AddKey(kHead, Property::Rotation, t, {4, 0, 0});
  }
  return clip;
}

// Shot: thrown backwards onto the ground, arms flung up, one leg kicked.
std::shared_ptr<Clip> Fall() {
  auto clip = std::make_shared<Clip>("Fall", 0.8f, false);
  clip->AddKey(kRig, Property::Rotation, 0.0f, {0, 0, 0});
  // A slow start before the drop: 10 degrees in the first 0.25 s, then the other 76 in 0.55 s.
  clip->AddKey(kRig, Property::Rotation, 0.25f, {-10, 0, 0});
  clip->AddKey(kRig, Property::Rotation, 0.8f, {-86, 0, 0});
  clip->AddKey(kRig, Property::Position, 0.0f, {0, 0, 0});
  clip->AddKey(kRig, Property::Position, 0.8f, {0, 0.15f, 0});
  // The arms start from the low ready pose, the one Idle and Walk hold, so the fall begins close
  // to where the rifle was.
  clip->AddKey(kArmL, Property::Rotation, 0.0f, kLowReady.left);
  clip->AddKey(kArmL, Property::Rotation, 0.8f, {-160, 0, 40});
  clip->AddKey(kArmR, Property::Rotation, 0.0f, kLowReady.right);
  clip->AddKey(kArmR, Property::Rotation, 0.8f, {-150, 0, -40});
  clip->AddKey(kLegL, Property::Rotation, 0.0f, {0, 0, 0});
  clip->AddKey(kLegL, Property::Rotation, 0.8f, {-35, 0, 0});
  clip->AddKey(kLegR, Property::Rotation, 0.8f, {5, 0, 0});
  clip->AddKey(kHead, Property::Rotation, 0.8f, {-25, 0, 0});
  return clip;
}

// Held by the robot: sitting in its arm, legs forward, arms round its neck, swaying a little.
std::shared_ptr<Clip> Carried() {
  auto clip = std::make_shared<Clip>("Carried", 1.6f, true);
  for (float t : {0.0f, 0.8f, 1.6f}) {
    // Equal values at both ends close the loop; the torso rolls from -4 to 4 degrees and back in
    // 1.6 s.
    const float sway = t == 0.8f ? 4.0f : -4.0f;
    clip->AddKey(kLegL, Property::Rotation, t, {-80, 0, -4});
    clip->AddKey(kLegR, Property::Rotation, t, {-76, 0, 4});
    clip->AddKey(kArmL, Property::Rotation, t, {-110, 0, 30});
    clip->AddKey(kArmR, Property::Rotation, t, {-110, 0, -30});
    clip->AddKey(kHips, Property::Position, t, {0.0f, kHipHeight, 0.0f});
    clip->AddKey(kTorso, Property::Rotation, t, {-5, 0, sway});
    clip->AddKey(kRig, Property::Rotation, t, {0, 0, 0});
  }
  return clip;
}

std::shared_ptr<Clip> Wave() {
  auto clip = std::make_shared<Clip>("Wave", 0.8f, true);
  for (float t : {0.0f, 0.4f, 0.8f}) {
    // Added to 150, this swings the raised right arm between 160 and 120 degrees of spread.
    const float side = t == 0.4f ? -30.0f : 10.0f;
    clip->AddKey(kArmR, Property::Rotation, t, {-10, 0, 150 + side});
    clip->AddKey(kArmL, Property::Rotation, t, {-20, 0, -10});
    clip->AddKey(kHead, Property::Rotation, t, {-8, 0, 0});
  }
  return clip;
}

// With no keys the clip moves no bone; it gives a state its name, length and looping. On layer 1
// of the soldier and refugee it is the resting state.
std::shared_ptr<Clip> Empty(const std::string& name, float length = 1.0f, bool loop = true) {
  return std::make_shared<Clip>(name, length, loop);
}

std::shared_ptr<fr::AnimatorController> Robot() {
  auto c = std::make_shared<fr::AnimatorController>("Robot");
  c->AddState("Idle", Empty("Idle"));
  // The length matters although nothing is posed: this state lasts 0.8 s before its exit
  // transition leads back to "Idle". "Death" has no exit transition.
  c->AddState(Constants::PickAnimation, Empty(Constants::PickAnimation, 0.8f, false));
  c->AddState(Constants::DeathAnimation, Empty(Constants::DeathAnimation, 1.4f, false));
  c->AddState(Constants::FighterIdleAnimation, Empty(Constants::FighterIdleAnimation), 1);
  c->AddState(Constants::PickUpperAnimation, Empty(Constants::PickUpperAnimation), 1);
  c->AddState(Constants::StopUpperAnimation, Empty(Constants::StopUpperAnimation, 0.3f, false), 1);
  c->AddState(Constants::FighterSprayAnimation, Empty(Constants::FighterSprayAnimation), 1);
  c->AddTrigger("GetHit");
  c->AddExitTransition(Constants::PickAnimation, "Idle");
  c->AddExitTransition(Constants::StopUpperAnimation, Constants::FighterIdleAnimation);
  return c;
}

std::shared_ptr<fr::AnimatorController> Soldier() {
  auto c = std::make_shared<fr::AnimatorController>("Soldier");
  c->AddState("Idle", Stand("Idle", kLowReady, 12.0f));
  // With a hold pose given, the armSwing argument of 0 is not used. Gait copies the pose into keys
  // and does not keep the pointer.
  c->AddState("Walk", Gait("Walk", 1.0f, 26.0f, 0.0f, 4.0f, 0.03f, &kLowReady));
  c->AddState("Run", Gait("Run", 0.6f, 46.0f, 0.0f, 16.0f, 0.06f, &kHighPort));
  c->AddState("Fall", Fall());
  c->AddState(Constants::FighterIdleAnimation, Empty(Constants::FighterIdleAnimation), 1);
  c->AddState("Shoot", Shoot(), 1);
  c->AddBool("isRunning").AddBool("isDead").AddBool("isShooting");
  c->AddBoolTransition("Idle", "Run", "isRunning", true);
  c->AddBoolTransition("Walk", "Run", "isRunning", true);
  // Leaving "Run" leads to "Idle", even when the run began from "Walk". No transition here enters
  // "Walk".
  c->AddBoolTransition("Run", "Idle", "isRunning", false);
  // An empty source name means any state. "Fall" is on layer 0 and the upper idle on layer 1, so
  // isDead drives one such transition for each layer.
  c->AddBoolTransition("", "Fall", "isDead", true);
  c->AddBoolTransition("Fall", "Idle", "isDead", false);
  // A fallen soldier lowers its rifle for good, whatever isShooting still says.
  using Condition = fr::AnimatorController::Condition;
  // Without the isDead condition, a dead soldier with isShooting still set would go back and forth
  // between the two upper states.
  c->AddTransition({Constants::FighterIdleAnimation, "Shoot",
                    {{"isShooting", Condition::Kind::IsTrue}, {"isDead", Condition::Kind::IsFalse}}});
  c->AddBoolTransition("Shoot", Constants::FighterIdleAnimation, "isShooting", false);
  c->AddBoolTransition("", Constants::FighterIdleAnimation, "isDead", true);
  return c;
}

std::shared_ptr<fr::AnimatorController> Refugee() {
  auto c = std::make_shared<fr::AnimatorController>("Refugee");
  const Arms hugging{{-18, 0, 14}, {-18, 0, -14}};
  c->AddState("Idle", Stand("Idle", hugging, 25.0f));
  c->AddState("Walk", Gait("Walk", 1.1f, 24.0f, 20.0f, 3.0f, 0.03f));
  // Same motion as "Walk" under a second state name, so code can tell following from walking; a
  // change to one gait should be made in both lines.
  c->AddState("Follow", Gait("Follow", 1.1f, 24.0f, 20.0f, 3.0f, 0.03f));
  c->AddState("Run", Gait("Run", 0.65f, 42.0f, 40.0f, 12.0f, 0.05f));
  c->AddState("Carried", Carried());
  c->AddState(Constants::FighterIdleAnimation, Empty(Constants::FighterIdleAnimation), 1);
  c->AddState("Wave", Wave(), 1);
  c->AddBool("isRunning").AddBool("isCarried").AddBool("isWaving");
  c->AddBoolTransition("Idle", "Run", "isRunning", true);
  c->AddBoolTransition("Walk", "Run", "isRunning", true);
  c->AddBoolTransition("Follow", "Run", "isRunning", true);
  c->AddBoolTransition("Run", "Idle", "isRunning", false);
  // Being carried overrides any layer 0 state, running included. If isRunning is still set on
  // release, the figure passes through "Idle" into "Run".
  c->AddBoolTransition("", "Carried", "isCarried", true);
  c->AddBoolTransition("Carried", "Idle", "isCarried", false);
  c->AddBoolTransition(Constants::FighterIdleAnimation, "Wave", "isWaving", true);
  c->AddBoolTransition("Wave", Constants::FighterIdleAnimation, "isWaving", false);
  return c;
}

}  // namespace

// Each library name repeats the name given to its controller; keep the two the same.
void RegisterRoboLookAnimations() {
  auto& library = fr::AnimatorControllerLibrary::Shared();
  library.Add("Robot", Robot());
  library.Add("Soldier", Soldier());
  library.Add("Refugee", Refugee());
}

}  // namespace game
