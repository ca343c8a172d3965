// The autopilot behind the wheel: the truck along the checkpoints to the parking point or the
// final destination, the ambulance, and the remote truck on its way to its spray spot.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/automation/Autopilot.h"
#include "game/automation/MissionScan.h"
#include "game/missions/fire/CheckPoint.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/FinalDestination.h"
#include "game/missions/fire/FireFighterDestination.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/ParkingPoint.h"
#include "game/world/LadderJoystick.h"
#include "game/world/ParticleCollision.h"

namespace game {
namespace {

// "checkpoint 2 of 5 (Checkpoint2)".
std::string CheckpointName(const CheckPoint& point) {
  // The number counts from 1 in the order of the chain. A point without a chain, or not listed in
  // it, gets only its object name, as in "checkpoint (Checkpoint2)".
  std::string name = "checkpoint";
  if (game::Checkpoints* chain = point.Parent.Get())
    for (size_t i = 0; i < chain->Points.size(); ++i)
      if (chain->Points[i].Get() == &point.gameObject())
        name += " " + std::to_string(i + 1) + " of " + std::to_string(chain->Points.size());
  return name + " (" + point.gameObject().name + ")";
}

// The last point of its chain, which stays shown after the truck went through it.
bool IsLastOfChain(const CheckPoint& point) {
  game::Checkpoints* chain = point.Parent.Get();
  // The empty test must come before back(), which is undefined on an empty vector. A point without
  // a chain is never a last point.
  return chain && !chain->Points.empty() && chain->Points.back().Get() == &point.gameObject();
}

}  // namespace

// Goals are tried in a fixed order, and the first that applies ends the frame: a parking point
// already entered, a shown checkpoint, a parking point, a final destination. With none of them the
// vehicle is halted.
void Autopilot::Drive(GameManager& gm, fr::VehicleController& vehicle, double dt) {
  MissionScan scan(world_, &gm);
  fr::GameObject& car = vehicle.gameObject();
  const glm::vec3 position = car.transform().position();
  // Only the waiting text depends on this; both vehicles are driven alike.
  const bool ambulance = gm.Ambulance.Get() == &car;

  // Tested first so that a vehicle inside its parking point stays halted and does not set off for
  // another goal that is still shown.
  if (ParkingPoint* entered = scan.EnteredParkingPoint()) {
    objective_ = "parking point " + entered->gameObject().name;
    driver_.Halt(vehicle, pad_);
    activity_ = "parked, waiting for the hand-over";
    return;
  }

  // The shown checkpoint comes first; the last one stays shown once driven through.
  for (CheckPoint* point : scan.Checkpoints()) {
    fr::GameObject* o = &point->gameObject();
    // Without this list the last checkpoint, still shown behind the truck, would be chosen again
    // and the parking point never reached.
    if (std::any_of(passed_.begin(), passed_.end(), [&](const fr::Ref<fr::GameObject>& p) { return p.Get() == o; }))
      continue;
    // Only the last point of a chain is remembered here. The loop then goes on in the same frame,
    // so the truck heads for its next goal without an idle frame in between.
    if (IsLastOfChain(*point) && MissionScan::Inside(car, *o)) {
      passed_.push_back(o);
      continue;
    }
    objective_ = CheckpointName(*point);
    // False is passed here and true for the goals further down: a checkpoint is driven through, a
    // parking point or destination is stopped at.
    driver_.Drive(vehicle, MissionScan::TriggerCentre(*o), false, 1.0f, pad_, dt);
    activity_ = driver_.activity();
    return;
  }

  fr::GameObject* goal = nullptr;
  // A final destination is looked for only when no parking point is found, even if it is closer.
  if (ParkingPoint* p = MissionScan::Nearest(scan.ParkingPoints(), position)) {
    goal = &p->gameObject();
    objective_ = "parking point " + goal->name;
  } else if (FinalDestination* f = MissionScan::Nearest(scan.FinalDestinations(), position)) {
    goal = &f->gameObject();
    objective_ = "final destination " + goal->name;
  }
  if (!goal) {
    objective_ = ambulance ? "the ambulance's next objective" : "the truck's next objective";
    // Halting matters here: returning without it would leave the vehicle without braking input
    // while it waits.
    driver_.Halt(vehicle, pad_);
    activity_ = "no objective shown, waiting";
    return;
  }
  driver_.Drive(vehicle, MissionScan::TriggerCentre(*goal), true, 1.0f, pad_, dt);
  activity_ = driver_.activity();
}

// The shown controls mark the change from driving to spraying; until then the truck is on its way
// to its spot.
void Autopilot::DriveRemoteTruck(GameManager& gm, fr::VehicleController& truck, double dt) {
  MissionScan scan(world_, &gm);
  if (gm.RCTruckControls && gm.RCTruckControls->activeInHierarchy()) {
    SprayFromRemoteTruck(CrewOf(gm), truck, dt);
    return;
  }
  // On the way: its spray spot is the shown destination of the remote truck.
  FireFighterDestination* spot = nullptr;
  // The loop does not stop at a match, so with several matching destinations the last one is
  // taken.
  for (FireFighterDestination* d : scan.Destinations())
    if (d->Action == Actions::EnableRCTruck) spot = d;
  if (!spot) {
    objective_ = "the remote truck's spray spot";
    driver_.Halt(truck, pad_);
    activity_ = "no spray spot shown, waiting";
    return;
  }
  objective_ = "remote truck spot " + spot->gameObject().name;
  driver_.Drive(truck, MissionScan::TriggerCentre(spot->gameObject()), true, 0.8f, pad_, dt);
  activity_ = driver_.activity();
}

// Needs crew.remoteControls to be set, since its joysticks are searched at once; DriveRemoteTruck
// calls this only while those controls are shown. The shower is turned first, and the truck moves
// only when turning is not enough.
void Autopilot::SprayFromRemoteTruck(const CrewControls& crew, fr::VehicleController& truck, double dt) {
  MissionScan scan(world_, crew.mission);
  const glm::vec3 position = truck.transform().position();
  // At the spray spot: turn the shower with its joystick and run the water.
  ParticleCollision* fire = ChooseFire(scan, position);
  if (!fire) {
    objective_ = "the remote truck's fire";
    activity_ = "no burning fire shown, waiting";
    return;
  }
  fr::GameObject* stick = nullptr;
  // The remote truck's own joystick is preferred; the first one of another kind serves only until
  // such a one turns up.
  for (LadderJoystick* j : crew.remoteControls->GetComponentsInChildren<LadderJoystick>(false))
    if (j->IsRCTruckJoystick || !stick) stick = &j->gameObject();
  std::vector<AimSearch::Channel> channels;
  if (stick) {
    fr::Ref<fr::GameObject> ref = stick;
    // The shower is only turned sideways, so one channel with a horizontal push is enough. It uses
    // touch slot 1, apart from the ladder's slots.
    channels.push_back({"the shower joystick", [ref] { return ref && ref->activeInHierarchy(); },
                        [this, ref](float d, bool fresh) {
                          if (!ref) return;
                          if (fresh) hands_.Lift(1);
                          hands_.Hold(1, *ref, glm::vec2(0.9f * d, 0.0f));
                        }});
  }
  UseChannels("remote truck", std::move(channels));
  fr::GameObject* button = crew.remoteWaterButton;
  if (!button) button = UiHands::FindBound(world_, "SprayRCTruckWater", crew.remoteControls);
  // A truck that may still move and whose water does not reach the fire drives up to it.
  fr::RigidBody* body = truck.rigidbody();
  fr::GameObject* water = crew.remoteWater;
  // All of this must hold before the truck drives: a body that physics can move, water that
  // neither weakens the fire nor comes within 0.3 of it, and an aim search that has settled or has
  // nothing to turn. Otherwise the truck would set off while the shower is still swinging towards
  // the fire.
  if (body && !body->isKinematic() && water && !Hitting(*fire) && AimError(*water, *fire) > 0.3f &&
      (aim_.settled() || aim_.channelCount() == 0)) {
    objective_ = "fire " + fire->gameObject().name;
    const glm::vec3 fireCentre = MissionScan::TriggerCentre(fire->gameObject());
    // The flat distance from the truck to its water's centre tells how close it must get, with 1.5
    // m as the least. Water centred 4 m away makes the drive call use 4 + 1 = 5.
    const float reach = std::max(1.5f, FlatDistance(MissionScan::TriggerCentre(*water), truck.transform().position()));
    // The water runs during the approach, so a fire that starts to weaken is noticed and ends the
    // drive on a following frame.
    KeepStreamOn(button, crew.waterPlaying);
    driver_.Drive(truck, fireCentre, true, reach + 1.0f, pad_, dt);
    activity_ = "driving the remote truck up to the fire (" + driver_.activity() + ")";
    // An aim found from the old place does not fit the new one, so the search is reset on arrival.
    if (driver_.arrived()) aim_.Reset();
    return;
  }
  // Reached while the shower is still searching, once the water hits or is close enough, or when
  // the truck cannot be moved.
  AimAndSpray(*fire, water, button, crew.waterPlaying, dt);
}

}  // namespace game
