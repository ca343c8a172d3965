// The autopilot on the truck's ladder and water cannon, and on the drone.
#include <algorithm>
#include <cmath>

#include "engine/character/DroneController.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "game/automation/Autopilot.h"
#include "game/automation/ColliderVolume.h"
#include "game/automation/MissionScan.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/world/LadderJoystick.h"
#include "game/world/ParticleCollision.h"

namespace game {
namespace {

// Touch slots of the held controls.
constexpr int kStickSlot = 2;
// Sliders take slot 3, 4 and so on, one touch each, which keeps them clear of the stick in slot 2.
constexpr int kFirstSliderSlot = 3;

// The offset along a slider's direction that raises its value.
glm::vec2 RaiseOffset(const fr::Slider& slider) {
  // Up is positive y, so a slider that fills from top to bottom is raised by a downward drag, (0,
  // -1).
  switch (slider.direction()) {
    case fr::Slider::Direction::LeftToRight: return {1.0f, 0.0f};
    case fr::Slider::Direction::RightToLeft: return {-1.0f, 0.0f};
    case fr::Slider::Direction::BottomToTop: return {0.0f, 1.0f};
    case fr::Slider::Direction::TopToBottom: return {0.0f, -1.0f};
  }
  return {1.0f, 0.0f};
}

}  // namespace

// The result holds plain pointers, any of which may be null, and is built anew for each use; it
// should not be kept across frames. Buttons are components, so their game object is taken only
// after a null test.
Autopilot::CrewControls Autopilot::CrewOf(GameManager& gm) {
  CrewControls crew;
  crew.mission = &gm;
  crew.vehicle = gm.SelectedCharacter.Get();
  crew.ladderCanvas = gm.LadderCanvas.Get();
  crew.ladderWaterButton = gm.LadderWaterButton ? &gm.LadderWaterButton->gameObject() : nullptr;
  crew.ladderWater = gm.WaterParticles.Get();
  crew.waterPlaying = gm.WaterPlaying;
  crew.drone = gm.Drone.Get();
  crew.droneSpray = gm.DroneSprayParticles ? &gm.DroneSprayParticles->gameObject() : nullptr;
  crew.droneCanvas = gm.DroneCanvas.Get();
  crew.sprayPlaying = gm.SprayPlaying;
  crew.remoteControls = gm.RCTruckControls.Get();
  crew.remoteWaterButton = gm.RCTruckWaterButton ? &gm.RCTruckWaterButton->gameObject() : nullptr;
  crew.remoteWater = gm.RCTruckWater.Get();
  return crew;
}

// Works in stages, each of which ends the frame: wait for the controls, finish the tutorial, find
// a fire, then aim and spray.
void Autopilot::Ladder(const CrewControls& crew, double dt) {
  objective_ = "the ladder";
  if (!crew.ladderCanvas || !crew.ladderCanvas->activeInHierarchy()) {
    activity_ = "waiting for the ladder controls";
    return;
  }
  // The remote truck's joystick is the same type, so it is skipped by its flag and the first other
  // one is taken.
  LadderJoystick* stick = nullptr;
  for (LadderJoystick* j : crew.ladderCanvas->GetComponentsInChildren<LadderJoystick>(false))
    if (!j->IsRCTruckJoystick) {
      stick = j;
      break;
    }
  // First use: the tutorial's hints ask for the turntable to the right, then the boom up.
  const int tutorial = fr::PreferenceStore::Of(world_).GetInt(Constants::LadderTutorialKey, 0);
  // The stored stage decides the push: 0 turns right, 1 raises the boom, and from 2 on the ladder
  // is free to aim. A missing entry reads as 0, so a new player starts with the turntable.
  if (stick && tutorial < 2) {
    objective_ = "the ladder tutorial";
    // The hand still holds the stick but the stick has no drag. The touch is lifted and the frame
    // ends here, so the new touch begins in a later frame, apart from the lift.
    if (hands_.Holding(kStickSlot) && !stick->DragBegin) {
      hands_.Lift(kStickSlot);  // the tutorial let go of the stick; touch it again
      activity_ = "touching the ladder joystick again";
      return;
    }
    const glm::vec2 push = tutorial == 0 ? glm::vec2(0.95f, 0.0f) : glm::vec2(0.0f, 0.95f);
    hands_.Hold(kStickSlot, stick->gameObject(), push);
    activity_ = tutorial == 0 ? "turning the ladder to the right as the tutorial shows"
                              : "raising the boom as the tutorial shows";
    return;
  }
  MissionScan scan(world_, crew.mission);
  // Without a vehicle the nearest fire is measured from the world origin.
  glm::vec3 from = crew.vehicle ? crew.vehicle->transform().position() : glm::vec3(0.0f);
  ParticleCollision* fire = ChooseFire(scan, from);
  if (!fire) {
    activity_ = "no burning fire shown, waiting";
    return;
  }
  std::vector<AimSearch::Channel> channels;
  if (stick) {
    // The channel functions can be called in later frames, so they capture a Ref and test it each
    // time instead of trusting a plain pointer.
    fr::Ref<fr::GameObject> ref = &stick->gameObject();
    for (int axis = 0; axis < 2; ++axis)
      channels.push_back({axis == 0 ? "the turntable" : "the boom", [ref] { return ref && ref->activeInHierarchy(); },
                          [this, ref, axis](float d, bool fresh) {
                            if (!ref) return;
                            if (fresh) hands_.Lift(kStickSlot);
                            glm::vec2 push(0.0f);
                            // Both axes share one stick and one touch slot, so a push sets its own
                            // axis and leaves the other at zero: d = -1 on the turntable gives
                            // (-0.95, 0). A fresh push lifts the old touch first.
                            push[axis] = 0.95f * d;
                            hands_.Hold(kStickSlot, *ref, push);
                          }});
  }
  int slot = kFirstSliderSlot;
  for (fr::Slider* slider : crew.ladderCanvas->GetComponentsInChildren<fr::Slider>(false)) {
    fr::Ref<fr::Slider> ref = slider;
    // Copied for the capture, because slot goes on counting while each function must keep its own
    // number.
    const int mySlot = slot++;
    channels.push_back({"the slider " + slider->gameObject().name, [ref] { return ref && ref->isActiveAndEnabled(); },
                        [this, ref, mySlot](float d, bool fresh) {
                          if (!ref) return;
                          if (fresh) hands_.Lift(mySlot);
                          // The sign of d means raise or lower whatever way the slider lies: d = 1
                          // on a top-to-bottom slider drags to (0, -0.8).
                          hands_.Hold(mySlot, ref->gameObject(), RaiseOffset(*ref) * (0.8f * d));
                        }});
  }
  UseChannels("ladder", std::move(channels));
  fr::GameObject* button = crew.ladderWaterButton;
  // A missing or hidden button is replaced by the control bound to the spray handler, if there is
  // one; otherwise the hidden button is kept.
  if (!button || !button->activeInHierarchy()) {
    if (fr::GameObject* bound = UiHands::FindBound(world_, "SprayWater", crew.ladderCanvas)) button = bound;
  }
  // Either sign of running water is enough. The button toggles, so taking running water for
  // stopped would lead to a press that turns it off.
  const bool streaming = crew.waterPlaying || (crew.ladderWater && crew.ladderWater->activeInHierarchy());
  AimAndSpray(*fire, crew.ladderWater, button, streaming, dt);
}

// Far from the fire the drone flies to a spot beside it; near it, or once the spray hits, the same
// controls are nudged by the aim search.
void Autopilot::Drone(const CrewControls& crew, double dt) {
  objective_ = "the drone";
  fr::DroneController* drone = crew.drone ? crew.drone->GetComponentInChildren<fr::DroneController>(false) : nullptr;
  if (!drone) {
    activity_ = "looking for the drone's controller";
    return;
  }
  MissionScan scan(world_, crew.mission);
  const glm::vec3 position = drone->transform().position();
  ParticleCollision* fire = ChooseFire(scan, position);
  if (!fire) {
    activity_ = "no burning fire shown, waiting";
    return;
  }
  fr::GameObject* stream = crew.droneSpray;
  fr::GameObject* button = UiHands::FindBound(world_, "SprayDroneExtinguisher", crew.droneCanvas);
  const glm::vec3 fireCentre = MissionScan::TriggerCentre(fire->gameObject());
  // Fly up to a spot a little above the fire and short of it, facing it, then fine-tune.
  float reach = 3.0f;
  // The standing distance comes from the spray's own volume: a centre 4 m ahead with a horizontal
  // reach of 2 m gives 4 + 1 = 5 m. It is at least 2 m, and stays 3 m when there is no spray
  // volume to measure.
  if (stream)
    if (auto spray = ColliderVolume::OfObject(*stream, false))
      reach = std::max(2.0f, FlatDistance(spray->center, position) + spray->HorizontalReach() * 0.5f);
  // Without a stream the error is 0, which rules out the approach flight and goes straight to
  // aiming.
  const float error = stream ? AimError(*stream, *fire) : 0.0f;
  // The 3 m margin keeps the drone from switching back to flying for a small drift: with a reach
  // of 5 m it flies only beyond 8 m. A spray that is weakening the fire is left to go on from
  // where it is.
  if (error > 0.5f && FlatDistance(position, fireCentre) > reach + 3.0f && !Hitting(*fire)) {
    glm::vec3 back = FlatDirection(position - fireCentre);
    if (back == glm::vec3(0.0f)) back = glm::vec3(0, 0, -1);
    // The spot lies on the drone's side of the fire and 1.5 m above its centre. With back (1, 0,
    // 0), reach 3 and a fire at (10, 2, 0) it is (13, 3.5, 0).
    const glm::vec3 spot = fireCentre + back * reach + glm::vec3(0.0f, 1.5f, 0.0f);
    objective_ = "fire " + fire->gameObject().name;
    flyer_.Fly(*drone, spot, 1.5f, pad_);
    activity_ = "flying to the fire";
    return;
  }
  // These channels have no availability test and hold no touch, so they ignore the fresh flag.
  // Each one moves a single control by less than full deflection, for small corrections near the
  // fire.
  std::vector<AimSearch::Channel> channels;
  channels.push_back({"flying forwards", nullptr, [this](float d, bool) { flyer_.Nudge(0.4f * d, 0.0f, pad_); }});
  channels.push_back({"climbing", nullptr, [this](float d, bool) { flyer_.Nudge(0.0f, 0.5f * d, pad_); }});
  channels.push_back({"turning", nullptr, [this](float d, bool) { pad_.Axis("leftx", 0.4f * d); }});
  UseChannels("drone", std::move(channels));
  AimAndSpray(*fire, stream, button, crew.sprayPlaying, dt);
}

}  // namespace game
