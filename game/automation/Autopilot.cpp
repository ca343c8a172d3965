/*
 * Each Think call advances the clock, looks up the running mission and sends the frame down one
 * branch: the robot mission, no mission, a frozen game, or the fire mission's panels and then its
 * crew role. Whatever the branch does to the player's inputs happens between Open and Close of the
 * pad and the hands. Frame calls Think before it steps the world, so the step runs with the inputs
 * just chosen. The branches share the clock, the press times and the objective and activity texts,
 * and a change of mission wipes the helpers and timers before play goes on.
 */
#include "game/automation/Autopilot.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/RewardPopup.h"
#include "game/automation/MissionScan.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/TimeManager.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {
namespace {

bool Shown(const fr::Ref<fr::GameObject>& o) { return o && o->activeInHierarchy(); }

// Seconds a player takes to read a panel before pressing its button.
constexpr double kReadingTime = 0.4;

}  // namespace

// The world is held by reference, here and in the helpers that take it, so it must outlive the
// autopilot.
Autopilot::Autopilot(fr::World& world)
    : world_(world), pad_(world), hands_(world), driver_(world), walker_(world) {}

Autopilot::~Autopilot() {
  hands_.LiftAll();
  pad_.ReleaseAll();
}

// Either controller may be absent, so each is tested for null before its panel is read. A panel
// counts only when it is active in the hierarchy: one that is active itself under a hidden parent
// does not.
bool Autopilot::LevelWon(fr::World&) {
  GameManager* gm = GameManager::Instance.Get();
  RoboModeManager* rm = RoboModeManager::Instance.Get();
  return (gm && Shown(gm->LevelCompletePanel)) || (rm && Shown(rm->LevelCompletePanel));
}

bool Autopilot::LevelFailed(fr::World&) {
  GameManager* gm = GameManager::Instance.Get();
  RoboModeManager* rm = RoboModeManager::Instance.Get();
  return (gm && Shown(gm->LevelFailPanel)) || (rm && Shown(rm->LevelFailPanel));
}

std::string Autopilot::StuckReport() const { return "stuck at " + objective_ + " (" + activity_ + ")"; }

void Autopilot::Frame(double dt) {
  Think(dt);
  world_.Step(dt);
}

// The clock, the objective and the activity are left alone: log stamps keep counting across
// missions, and the texts stay until a handler sets new ones. Clearing the press times lets the
// first press in the new mission through at once.
void Autopilot::StartOver() {
  hands_.LiftAll();
  pad_.ReleaseAll();
  driver_.Reset();
  walker_.Reset();
  aim_.SetChannels({});
  aimRole_.clear();
  passed_.clear();
  pressedAt_.clear();
  fire_.Reset();
  enemy_.Reset();
  standOffFire_.Reset();
  standOffReached_ = false;
  dodgeClock_ = 0.0;
  faced_ = false;
  // A negative time makes ReadPanels start a new reading time, even when the next panel has the
  // same name as the last.
  panelSince_ = -1.0;
  // This also takes back NoMission, since a mission that appears where there was none runs
  // StartOver.
  outcome_ = Outcome::Playing;
}

void Autopilot::Think(double dt) {
  clock_ += dt;
  frameDt_ = dt;
  pad_.Open();
  hands_.Open();
  GameManager* gm = GameManager::Instance.Get();
  // A change to null counts as well, so leaving a mission lets go of the held touches and axes
  // before anything else happens.
  if (gm != mission_.Get()) {
    StartOver();
    mission_ = gm;
  }
  // The fire mission wins: while its controller exists the robot controller is treated as absent,
  // so the two never play in the same frame.
  RoboModeManager* rm = gm ? nullptr : RoboModeManager::Instance.Get();
  if (rm != robotMission_.Get()) {
    StartOver();
    robotMission_ = rm;
  }
  // A frozen robot mission falls through to the time-scale branch below, which both kinds of
  // mission share for adverts and reward popups.
  if (rm && world_.time().timeScale > 0.0f) {
    Robot(*rm, dt);
  } else if (!gm && !rm) {
    outcome_ = Outcome::NoMission;
    objective_ = world_.activeSceneName().empty() ? "no scene yet" : "scene " + world_.activeSceneName();
    activity_ = "waiting for a fire mission";
  } else if (world_.time().timeScale <= 0.0f) {
    // Frozen: an advert plays (it ends by itself) or a reward popup waits to be closed.
    RewardPopup* popup = RewardPopup::Instance.Get();
    if (popup && Shown(popup->PopupPanel)) {
      // The popup is closed through the control bound to its own handler, searched for under the
      // popup panel. Its reading time runs on the caller's dt and not on the scaled game time, so
      // it passes while the game is frozen.
      fr::GameObject* close = UiHands::FindBound(world_, "HidePopup", popup->PopupPanel.Get());
      if (panelWhat_ != "the reward popup") {
        panelSince_ = clock_;
        panelWhat_ = "the reward popup";
      }
      activity_ = "reading the reward popup";
      if (close && clock_ - panelSince_ >= kReadingTime && Press(close, 1.0)) activity_ = "closed the reward popup";
    } else {
      activity_ = "waiting while the game is frozen by an advert";
    }
  } else if (gm && !HandlePanels(*gm)) {
    // The active crew role, as the mission holds it.
    switch (gm->Crew().role) {
      case CrewRole::Drone:
        Drone(CrewOf(*gm), dt);
        break;
      case CrewRole::RemoteTruck: {
        fr::VehicleController* rc = gm->RCTruck ? gm->RCTruck->GetComponent<fr::VehicleController>() : nullptr;
        if (rc)
          DriveRemoteTruck(*gm, *rc, dt);
        else
          activity_ = "looking for the remote truck's controls";
        break;
      }
      case CrewRole::Ladder:
        Ladder(CrewOf(*gm), dt);
        break;
      case CrewRole::Hose:
        Hose(*gm, dt);
        break;
      case CrewRole::FireFighter:
        FireFighter(*gm, dt);
        break;
      case CrewRole::Truck:
      case CrewRole::Ambulance: {
        // The shown ambulance comes before the selected character, whichever of the two roles is
        // active.
        fr::GameObject* vehicle = Shown(gm->Ambulance) ? gm->Ambulance.Get() : gm->SelectedCharacter.Get();
        fr::VehicleController* vc = vehicle ? vehicle->GetComponent<fr::VehicleController>() : nullptr;
        // A vehicle that is found but inactive is not driven; the frame then waits as if there
        // were none.
        if (vc && vehicle->activeInHierarchy()) {
          Drive(*gm, *vc, dt);
        } else {
          objective_ = "the mission";
          activity_ = "waiting for a vehicle";
        }
        break;
      }
    }
  }
  // Every branch above comes back here, also when a handler returned early, so each Open is
  // matched by its Close.
  hands_.Close();
  pad_.Close();
  // Only a new objective writes a line; a change of activity alone does not. The logged text
  // starts empty, so the first objective is logged too.
  if (objective_ != loggedObjective_) {
    loggedObjective_ = objective_;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.1f s", clock_);
    fr::Log::Info("Autopilot " + std::string(stamp) + ": " + objective_ + " (" + activity_ + ")");
  }
}

bool Autopilot::HandlePanels(GameManager& gm) {
  Panels panels = PanelsOf(gm);
  if (fr::GameObject* level = gm.ActiveLevelObject())
    if (TimeManager* timer = level->GetComponentInChildren<TimeManager>(true); timer && Shown(timer->RewardPanel))
      panels.timeRanOut = true;
  return ReadPanels(panels);
}

// The order of the tests is the priority when several panels are up: the end of the mission comes
// before the intro, the briefing and the fade. Each early return keeps the later tests from
// replacing the objective.
bool Autopilot::ReadPanels(const Panels& panels) {
  auto shown = [](fr::GameObject* o) { return o && o->activeInHierarchy(); };
  // Called every frame while a panel is up. A new name starts the reading time, and later frames
  // press once it has passed. A panel first seen at 10.0 s is pressed in the first frame from 10.4
  // s on and, if it stays up, again about 1 s after that press.
  auto readAndPress = [&](fr::GameObject* control, const std::string& what) {
    if (panelSince_ < 0.0 || panelWhat_ != what) {
      panelSince_ = clock_;
      panelWhat_ = what;
    }
    activity_ = "reading " + what;
    if (clock_ - panelSince_ < kReadingTime) return;
    if (control && Press(control, 1.0)) {
      activity_ = "pressed the button of " + what;
    } else if (!control) {
      activity_ = "looking for the button of " + what;
    }
  };

  // The end panels keep the objective and activity of the last moment of play, for the report.
  if (shown(panels.fail)) {
    outcome_ = Outcome::Failed;
    return true;
  }
  if (shown(panels.complete)) {
    outcome_ = Outcome::Won;
    if (continueAfterWin) {
      objective_ = "the level-complete panel";
      // A hidden next-level button is passed over for the control that leads on to the rate-us
      // panel.
      fr::GameObject* next = shown(panels.nextLevel) ? panels.nextLevel : nullptr;
      if (!next) next = UiHands::FindBound(world_, "ShowRateUsPanel", panels.complete);
      readAndPress(next, "the level-complete panel");
    }
    return true;
  }
  // The rate-us panel follows the level-complete panel, after the mission ended.
  if (shown(panels.rateUs)) {
    objective_ = "the rate-us panel";
    fr::GameObject* close = UiHands::FindBound(world_, "NoThanks", panels.rateUs);
    if (!close) close = UiHands::FindBound(world_, "ShowSurpriseLevelScreen", panels.rateUs);
    readAndPress(close, "the rate-us panel");
    return true;
  }
  if (panels.ended) return true;  // the end panel follows after the mission's delay
  if (panels.timeRanOut) {
    // The level's time ran out; the offer of extra time is left to the player who watches it. The
    // objective and activity stay those of the last moment of play, for the report.
    return true;
  }
  if (shown(panels.skipCutScene)) {
    objective_ = "the intro";
    fr::GameObject* skip = UiHands::FindBound(world_, "BtnSkipCutScene", panels.skipCutScene);
    if (!skip) skip = UiHands::Pressable(*panels.skipCutScene);
    readAndPress(skip, "the intro");
    return true;
  }
  if (shown(panels.instructions)) {
    objective_ = "the briefing";
    fr::GameObject* start = panels.startButton;
    if (!start || !start->activeInHierarchy()) start = UiHands::Pressable(*panels.instructions);
    readAndPress(start, "the briefing");
    return true;
  }
  // No panel that needs reading is up, so the next one gets its full reading time. The fade is
  // tested after this because it is waited out, not read.
  panelSince_ = -1.0;
  panelWhat_.clear();
  if (shown(panels.fade)) {
    objective_ = "the role switch";
    activity_ = "waiting for the fade";
    return true;
  }
  return false;
}

// The interval counts from the last click that arrived. A click that fails is not recorded, so it
// is tried again in the next frame instead of waiting the interval out.
bool Autopilot::Press(fr::GameObject* control, double interval) {
  if (!control) return false;
  fr::GameObject* target = UiHands::Pressable(*control);
  if (!target) target = control;
  // Index and generation fill the two halves of the key: index 5 with generation 2 gives
  // 0x0000000500000002. An object with the same index but another generation therefore does not
  // inherit the old press time.
  const uint64_t key = (static_cast<uint64_t>(target->Id().index) << 32) | target->Id().generation;
  auto it = pressedAt_.find(key);
  if (it != pressedAt_.end() && clock_ - it->second < interval) return false;
  if (!hands_.Click(*target)) return false;
  pressedAt_[key] = clock_;
  return true;
}

}  // namespace game
