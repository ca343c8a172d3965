// The autopilot in a robot mission: the vehicle to the transformer point, the switch buttons, and
// the walking robot that fights, carries refugees, sprays fires and walks onto its points.
#include <algorithm>
#include <cmath>

#include "engine/character/FirstPersonController.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "game/automation/Autopilot.h"
#include "game/automation/MissionScan.h"
#include "game/missions/fire/FinalDestination.h"
#include "game/missions/robo/RoboLevelCompleter.h"
#include "game/missions/robo/RoboModeManager.h"
#include "game/missions/robo/RoboModeParkingPoint.h"
#include "game/missions/robo/combat/EnemyAI.h"
#include "game/missions/robo/refugees/MiscObjectHandler.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"
#include "game/world/ParticleCollision.h"

namespace game {
namespace {

bool Shown(const fr::Ref<fr::GameObject>& o) { return o && o->activeInHierarchy(); }

// The shown components of type T in the scene (the robot mission's inactive levels hold none).
template <class T>
std::vector<T*> ShownInScene(fr::World& world) {
  std::vector<T*> out;
  for (fr::GameObject* root : world.RootObjects())
    for (T* c : root->GetComponentsInChildren<T>(false))
      if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

// Shown parking points not entered yet whose action the given form takes: the robot walks onto
// the robot-to-vehicle points, a vehicle drives onto the others.
std::vector<RoboModeParkingPoint*> OpenPoints(fr::World& world, bool robot) {
  std::vector<RoboModeParkingPoint*> out;
  for (RoboModeParkingPoint* p : ShownInScene<RoboModeParkingPoint>(world)) {
    const RoboActions a = p->ActionToPerform;
    const bool robotSide = a == RoboActions::SwitchRoboToRCTruck || a == RoboActions::SwitchRoboToFireTruck ||
                           a == RoboActions::SwitchRoboToSportsCar;
    if (!p->Vehicle && robotSide == robot) out.push_back(p);
  }
  return out;
}

bool AnyEntered(fr::World& world) {
  for (RoboModeParkingPoint* p : ShownInScene<RoboModeParkingPoint>(world))
    if (p->Vehicle) return true;
  return false;
}

// The distance the robot closes in to before it shoots.
constexpr float kFightRange = 22.0f;
// The robot's gun sits this far to the left of its centre line, its barrel parallel to it.
constexpr float kGunOffset = 0.9f;
// Seconds of each side-step while shooting, alternating right and left.
constexpr double kDodgeSeconds = 1.2;

// The nearest enemy still standing, or nullptr.
fr::GameObject* NearestEnemy(fr::World& world, const glm::vec3& from) {
  fr::GameObject* enemy = nullptr;
  float nearest = 0.0f;
  for (EnemyAI* e : ShownInScene<EnemyAI>(world)) {
    if (e->Health <= 0 || e->Cardestroyed) continue;
    const float d = glm::length(e->transform().position() - from);
    if (!enemy || d < nearest) {
      enemy = &e->gameObject();
      nearest = d;
    }
  }
  return enemy;
}

// Touch slot of the held vehicle-gun button.
constexpr int kGunSlot = 9;
// The vehicle gun fires when the enemy lies within this many degrees of the car's heading.
constexpr float kGunCone = 4.0f;

}  // namespace

void Autopilot::Robot(RoboModeManager& rm, double dt) {
  if (ReadPanels(PanelsOf(rm))) return;

  // A parking point offers its form change with a switch button.
  for (const fr::Ref<fr::GameObject>* button : {&rm.TransformToRoboButton, &rm.TransformToRCTruckButton,
                                                &rm.TransformToFireTruckButton, &rm.TransformToSportsCarButton})
    if (Shown(*button)) {
      objective_ = "the switch button " + (*button)->name;
      activity_ = Press(button->Get(), 1.0) ? "pressed the switch button" : "waiting to press the switch button";
      return;
    }

  const CrewControls crew = CrewOf(rm);
  if (rm.Tool() == RoboTool::Drone) return Drone(crew, dt);
  if (rm.Tool() == RoboTool::Ladder) return Ladder(crew, dt);
  switch (rm.Form()) {
    case RoboForm::Transforming:
      objective_ = "the transformation";
      activity_ = "watching the fold";
      break;
    case RoboForm::Robot:
      RobotOnFoot(rm, dt);
      break;
    case RoboForm::Vehicle:
      RobotVehicle(rm, dt);
      break;
    case RoboForm::RCTruck: {
      fr::VehicleController* truck = rm.RCTruck ? rm.RCTruck->GetComponent<fr::VehicleController>() : nullptr;
      if (truck && Shown(rm.RCTruckControls)) {
        RobotRemoteTruck(crew, *truck, dt);
      } else {
        objective_ = "the water truck";
        activity_ = "waiting for the water truck's controls";
      }
      break;
    }
    case RoboForm::Ambulance:
      objective_ = "the ambulance";
      activity_ = "cannot drive the ambulance of a robot mission";
      break;
  }
}

Autopilot::CrewControls Autopilot::CrewOf(RoboModeManager& rm) {
  CrewControls crew;
  crew.vehicle = rm.SelectedCharacter.Get();
  crew.ladderCanvas = rm.LadderCanvas.Get();
  crew.ladderWater = rm.WaterParticles.Get();
  crew.waterPlaying = rm.WaterPlaying;
  crew.drone = rm.Drone.Get();
  crew.droneSpray = rm.DroneSprayParticles ? &rm.DroneSprayParticles->gameObject() : nullptr;
  crew.droneCanvas = rm.DroneCanvas.Get();
  crew.sprayPlaying = rm.SprayPlaying;
  crew.remoteControls = rm.RCTruckControls.Get();
  crew.remoteWater = rm.RCTruckWater ? &rm.RCTruckWater->gameObject() : nullptr;
  return crew;
}

void Autopilot::RobotRemoteTruck(const CrewControls& crew, fr::VehicleController& truck, double dt) {
  MissionScan scan(world_, nullptr);
  const glm::vec3 position = truck.transform().position();
  ParticleCollision* fire = ChooseFire(scan, position);
  if (fire && crew.remoteWater && &fire->gameObject() != standOffFire_.Get()) {
    // Its water leaves straight ahead and cannot be turned: stop short of the fire, facing it,
    // rather than drive up to the fire itself (and over it).
    const glm::vec3 fireCentre = MissionScan::TriggerCentre(fire->gameObject());
    const float reach = std::max(2.0f, FlatDistance(MissionScan::TriggerCentre(*crew.remoteWater), position));
    glm::vec3 back = FlatDirection(position - fireCentre);
    if (back == glm::vec3(0.0f)) back = glm::vec3(0.0f, 0.0f, -1.0f);
    standOff_ = fireCentre + back * reach;
    standOffFire_ = &fire->gameObject();
    standOffReached_ = false;
  }
  if (fire && !standOffReached_) {
    objective_ = "fire " + fire->gameObject().name;
    KeepStreamOn(UiHands::FindBound(world_, "SprayRCTruckWater", crew.remoteControls), crew.waterPlaying);
    driver_.Drive(truck, standOff_, true, 1.0f, pad_, dt);
    activity_ = "driving the water truck short of the fire (" + driver_.activity() + ")";
    standOffReached_ = driver_.arrived() || Hitting(*fire);
    return;
  }
  // Held on the brakes while it sprays; driving up to the fire again overrides them.
  driver_.Halt(truck, pad_);
  SprayFromRemoteTruck(crew, truck, dt);
}

void Autopilot::RobotVehicle(RoboModeManager& rm, double dt) {
  fr::GameObject* car = rm.SelectedCharacter.Get();
  fr::VehicleController* vehicle = car && car->activeInHierarchy() ? car->GetComponent<fr::VehicleController>() : nullptr;
  if (!vehicle) {
    objective_ = "the robot mission's vehicle";
    activity_ = "waiting for a vehicle";
    return;
  }
  const glm::vec3 position = car->transform().position();
  if (AnyEntered(world_)) {
    objective_ = "the transformer point";
    driver_.Halt(*vehicle, pad_);
    activity_ = "parked, waiting for the hand-over";
    return;
  }
  fr::GameObject* gunButton = Shown(rm.SportsCarShootButton) ? rm.SportsCarShootButton.Get() : nullptr;
  if (fr::GameObject* enemy = gunButton ? NearestEnemy(world_, position) : nullptr) {
    // The armed car: drive at the enemy and hold the gun's button while it lies dead ahead.
    objective_ = "enemy " + enemy->name + " (the car's gun)";
    const glm::vec3 target = MissionScan::TriggerCentre(*enemy);
    driver_.Drive(*vehicle, target, true, 25.0f, pad_, dt);
    const glm::vec3 to = target - position;
    const glm::vec3 ahead = car->transform().forward();
    const float off = std::fabs(WrapDegrees(YawOf(to) - YawOf(ahead)));
    if (off <= kGunCone && glm::length(to) < 60.0f) {
      hands_.Hold(kGunSlot, *gunButton, glm::vec2(0.0f));
      activity_ = "shooting (" + driver_.activity() + ")";
    } else {
      activity_ = "turning the car to the enemy (" + driver_.activity() + ")";
    }
    return;
  }
  fr::GameObject* goal = nullptr;
  if (RoboModeParkingPoint* p = MissionScan::Nearest(OpenPoints(world_, false), position)) {
    goal = &p->gameObject();
    objective_ = "transformer point " + goal->name;
  } else if (FinalDestination* f = MissionScan::Nearest(ShownInScene<FinalDestination>(world_), position)) {
    goal = &f->gameObject();
    objective_ = "final destination " + goal->name;
  } else if (Shown(RoboModeManager::NavigationTarget)) {
    // A spot that hands a tool over when the vehicle drives onto it (the ladder's).
    goal = RoboModeManager::NavigationTarget.Get();
    objective_ = "the marked spot " + goal->name;
  }
  if (!goal) {
    objective_ = "the vehicle's next objective";
    driver_.Halt(*vehicle, pad_);
    activity_ = "no objective shown, waiting";
    return;
  }
  driver_.Drive(*vehicle, MissionScan::TriggerCentre(*goal), true, 1.0f, pad_, dt);
  activity_ = driver_.activity();
}

void Autopilot::RobotOnFoot(RoboModeManager& rm, double dt) {
  fr::GameObject* robot = rm.FireFighterPlayer.Get();
  fr::FirstPersonController* walker =
      robot && robot->activeInHierarchy() ? robot->GetComponent<fr::FirstPersonController>() : nullptr;
  if (!walker) {
    objective_ = "the robot";
    activity_ = "looking for the robot's controller";
    return;
  }
  const glm::vec3 position = walker->transform().position();

  // Enemies first: the nearest one still standing.
  if (fr::GameObject* enemy = NearestEnemy(world_, position)) {
    RobotFight(*walker, *enemy, dt);
    return;
  }
  enemy_.Reset();

  if (Shown(rm.PickButton)) {
    objective_ = "the refugee";
    activity_ = Press(rm.PickButton.Get(), 1.0) ? "picked up the refugee" : "lifting the refugee";
    return;
  }
  auto walkTo = [&](fr::GameObject& goal, const std::string& what) {
    objective_ = what;
    walker_.Walk(*walker, MissionScan::TriggerCentre(goal), 0.2f, pad_, dt);
    activity_ = walker_.activity();
  };
  if (MiscObjectHandler* drop = MissionScan::Nearest(ShownInScene<MiscObjectHandler>(world_), position))
    return walkTo(drop->gameObject(), "drop-off " + drop->gameObject().name);
  if (RefugeeCharacter* refugee = MissionScan::Nearest(ShownInScene<RefugeeCharacter>(world_), position))
    return walkTo(refugee->gameObject(), "refugee " + refugee->gameObject().name);

  MissionScan scan(world_, nullptr);
  if (!scan.Fires().empty() && Shown(rm.SprayButton)) {
    fr::GameObject* stream = rm.ExtinguisherParticles ? &rm.ExtinguisherParticles->gameObject() : nullptr;
    SprayOnFoot(nullptr, *walker, stream, rm.SprayButton.Get(), rm.SprayPlaying, dt);
    return;
  }
  if (RoboModeParkingPoint* p = MissionScan::Nearest(OpenPoints(world_, true), position))
    return walkTo(p->gameObject(), "transformer point " + p->gameObject().name);
  if (RoboLevelCompleter* safe = MissionScan::Nearest(ShownInScene<RoboLevelCompleter>(world_), position))
    return walkTo(safe->gameObject(), "safe place " + safe->gameObject().name);
  objective_ = "the robot's next objective";
  activity_ = scan.Fires().empty() ? "no objective shown, waiting" : "a fire burns but the spray is not offered";
}

void Autopilot::RobotFight(fr::FirstPersonController& walker, fr::GameObject& enemy, double dt) {
  if (enemy_.Get() != &enemy) {
    enemy_ = &enemy;
    dodgeClock_ = 0.0;
    walker_.Reset();
  }
  objective_ = "enemy " + enemy.name;
  const glm::vec3 position = walker.transform().position();
  const glm::vec3 target = MissionScan::TriggerCentre(enemy);
  if (FlatDistance(target, position) > kFightRange) {
    walker_.Walk(walker, target, kFightRange * 0.8f, pad_, dt);
    activity_ = "closing in (" + walker_.activity() + ")";
    return;
  }
  // The gun's line is parallel to the robot's and left of it: face a point as far right of the
  // enemy so the line passes through it.
  const glm::vec3 to = target - position;
  const glm::vec3 flat = glm::length(glm::vec2(to.x, to.z)) > 0.01f ? glm::normalize(glm::vec3(to.x, 0.0f, to.z))
                                                                      : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 right(flat.z, 0.0f, -flat.x);
  const bool facing = walker_.Face(walker, target + right * kGunOffset, false, 2.0f, dt);
  if (!facing) {
    activity_ = "turning to the enemy";
    return;
  }
  pad_.Key("V");
  // A target that keeps moving is harder to hit: side-step, alternating sides.
  dodgeClock_ += dt;
  const bool rightward = static_cast<int>(dodgeClock_ / kDodgeSeconds) % 2 == 0;
  walker_.Strafe(walker, rightward ? 0.6f : -0.6f, pad_);
  activity_ = "shooting and side-stepping";
}

}  // namespace game
