#pragma once
// Autopilot: plays the current fire mission the way a player does, one frame at a time. Each frame
// it reads what a player would see (which panel is up, which crew role is active, the shown
// objective: checkpoint, parking point, destination, pickup, fire) and answers with player input
// only: clicks and touches on the on-screen controls (UiHands), the gamepad and keys (PlayerPad)
// and the look of the on-foot camera. It never calls a mission operation and never moves an
// object itself.
//
// What it does, by what is up:
// - intro: presses the skip button; briefing: presses the start button;
// - driving (truck, ambulance, remote truck on its way): follows the checkpoints, then drives to
//   the parking point, the destination or the final destination and stops there (AutoDriver);
// - fire fighter, axe and hose: walks to the pickup and the destination (AutoWalker), swings the
//   axe at the door, turns to the fire and sprays until it is out (AimSearch on the stream);
// - ladder: follows the ladder tutorial's drags, then aims the turntable, the boom and the
//   sliders at the fire and runs the water cannon; remote truck: turns its shower and sprays;
//   drone: flies to the fire and sprays;
// - level complete: stops there (or, with continueAfterWin, goes on through the panels).
//
// In a robot mission (RoboModeManager instead of GameManager) it drives the truck or the sports
// car to the shown transformer point and presses the switch button that comes up; as the robot
// it turns to the nearest enemy, holds the fire key and side-steps while it shoots, picks up the
// shown refugee and carries it to its drop-off, sprays the fires with the robot's extinguisher
// and walks onto the points that fold it back into a vehicle or complete the level. The armed
// car drives at each enemy and holds its gun's button while the enemy lies dead ahead; the
// water truck stops short of the fire, facing it, and sprays; drone and ladder play as above.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/automation/AimSearch.h"
#include "game/automation/AutoDriver.h"
#include "game/automation/AutoFlyer.h"
#include "game/automation/AutoWalker.h"
#include "game/automation/PlayerPad.h"
#include "game/automation/UiHands.h"

namespace fr {
class DroneController;
class FirstPersonController;
class GameObject;
class VehicleController;
class World;
}  // namespace fr

namespace game {

class ColliderVolume;
class GameManager;
class MissionScan;
class ParticleCollision;
class RoboModeManager;

class Autopilot {
 public:
  enum class Outcome { Playing, Won, Failed, NoMission };

  explicit Autopilot(fr::World& world);
  // Lets go of every key, axis and touch it holds.
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Off (default): it stops acting once the level-complete panel is up. On: it goes on through the
  // level-complete and rate-us panels (next level), for runs that wait for another scene.
  bool continueAfterWin = false;

  // Reads the mission and sets the player's inputs for the coming frame; each new objective is
  // logged as "Autopilot <seconds> s: <objective> (<activity>)".
  void Think(double dt);
  // Think, then one world frame of `dt` seconds.
  void Frame(double dt);

  Outcome outcome() const { return outcome_; }
  // The objective it works on and what it is doing, e.g. "parking point Parking" / "driving".
  const std::string& objective() const { return objective_; }
  const std::string& activity() const { return activity_; }
  // "stuck at <objective> (<activity>)": the objective and activity of the last moment of play
  // (the end panels do not replace them).
  std::string StuckReport() const;

  // The level-complete panel of the running fire or robot mission is up.
  static bool LevelWon(fr::World& world);
  // The level-fail panel of the running fire or robot mission is up.
  static bool LevelFailed(fr::World& world);

 private:
  // The panels a mission shows around its play, by what the autopilot does with them.
  struct Panels {
    fr::GameObject* fail = nullptr;
    fr::GameObject* complete = nullptr;
    fr::GameObject* nextLevel = nullptr;
    fr::GameObject* rateUs = nullptr;
    fr::GameObject* skipCutScene = nullptr;
    fr::GameObject* instructions = nullptr;
    fr::GameObject* startButton = nullptr;
    fr::GameObject* fade = nullptr;
    bool ended = false;        // the mission ended; its end panel follows
    bool timeRanOut = false;   // the level's extra-time offer is up
  };
  // The panels of a mission controller (fire or robot: both name them alike).
  template <class Mission>
  static Panels PanelsOf(const Mission& m) {
    Panels p;
    p.fail = m.LevelFailPanel.Get();
    p.complete = m.LevelCompletePanel.Get();
    p.nextLevel = m.NextLevelButton.Get();
    p.rateUs = m.RateUsPanel.Get();
    p.skipCutScene = m.SkipCutScenePanel.Get();
    p.instructions = m.InstructionsPanel.Get();
    p.startButton = m.StartGameButton ? &m.StartGameButton->gameObject() : nullptr;
    p.fade = m.FadeTransitionObject.Get();
    p.ended = m.MissionEnded();
    return p;
  }
  // Answers the shown panel; true when one was up (no play this frame).
  bool ReadPanels(const Panels& panels);
  // One role or screen of the mission; each sets objective_ and activity_.
  bool HandlePanels(GameManager& gm);
  // The robot mission: panels, switch buttons, then the form the player is in.
  void Robot(RoboModeManager& rm, double dt);
  // The truck or sports car of a robot mission to its shown point or destination.
  void RobotVehicle(RoboModeManager& rm, double dt);
  // The walking robot: enemies, refugees, fires and its points, in that order.
  void RobotOnFoot(RoboModeManager& rm, double dt);
  // Turns to the enemy, holds the fire key once it faces it and side-steps while it shoots.
  void RobotFight(fr::FirstPersonController& walker, fr::GameObject& enemy, double dt);
  void Drive(GameManager& gm, fr::VehicleController& vehicle, double dt);
  void DriveRemoteTruck(GameManager& gm, fr::VehicleController& truck, double dt);
  void FireFighter(GameManager& gm, double dt);
  void Hose(GameManager& gm, double dt);
  // The crew tools' controls of a mission controller, for the parts both controllers share.
  struct CrewControls {
    GameManager* mission = nullptr;      // the fire mission; null in a robot mission
    fr::GameObject* vehicle = nullptr;   // the truck whose ladder is used
    fr::GameObject* ladderCanvas = nullptr;
    fr::GameObject* ladderWaterButton = nullptr;
    fr::GameObject* ladderWater = nullptr;
    bool waterPlaying = false;           // the ladder's or the remote truck's water runs
    fr::GameObject* drone = nullptr;
    fr::GameObject* droneSpray = nullptr;
    fr::GameObject* droneCanvas = nullptr;
    bool sprayPlaying = false;           // the drone spray runs
    fr::GameObject* remoteControls = nullptr;
    fr::GameObject* remoteWaterButton = nullptr;
    fr::GameObject* remoteWater = nullptr;
  };
  static CrewControls CrewOf(GameManager& gm);
  static CrewControls CrewOf(RoboModeManager& rm);
  void Ladder(const CrewControls& crew, double dt);
  void Drone(const CrewControls& crew, double dt);
  // At the remote truck's spray spot: turns the shower, drives up when the water falls short and
  // runs the water.
  void SprayFromRemoteTruck(const CrewControls& crew, fr::VehicleController& truck, double dt);
  // The water truck of a robot mission: up to a spot short of the fire, facing it, then sprays.
  void RobotRemoteTruck(const CrewControls& crew, fr::VehicleController& truck, double dt);

  // Walks the on-foot player to the tools and destinations of the role; true while it walks.
  bool WalkToObjectives(GameManager& gm, fr::FirstPersonController& walker, bool hose, double dt);
  // Turns to the fire, closes in and sprays with the on-foot stream until it is out.
  void SprayOnFoot(GameManager* gm, fr::FirstPersonController& walker, fr::GameObject* stream,
                   fr::GameObject* button, bool streaming, double dt);
  // Aims with the given controls and keeps the stream running; `stream` is the water's object.
  void AimAndSpray(ParticleCollision& fire, fr::GameObject* stream, fr::GameObject* button, bool streaming,
                   double dt);

  // The fire to put out next: the current one while it burns, else the nearest to `from`.
  ParticleCollision* ChooseFire(MissionScan& scan, const glm::vec3& from);
  // How far the stream is from the fire (0 or less when they touch).
  static float AimError(fr::GameObject& stream, ParticleCollision& fire);
  // True while the fire has lost strength within the last moment.
  bool Hitting(ParticleCollision& fire);
  // Presses the control (its button or event trigger) unless it was pressed less than
  // `interval` seconds ago; true when the press reached it.
  bool Press(fr::GameObject* control, double interval = 0.6);
  // Switches a toggled stream on (button pressed when `running` is false), at most every 0.8 s.
  void KeepStreamOn(fr::GameObject* button, bool running);
  // Sets the aim controls when the role changed.
  void UseChannels(const std::string& role, std::vector<AimSearch::Channel> channels);
  // The mission changed (scene load, restart): starts every helper over.
  void StartOver();

  fr::World& world_;
  PlayerPad pad_;
  UiHands hands_;
  AutoDriver driver_;
  AutoWalker walker_;
  AutoFlyer flyer_;
  AimSearch aim_;
  std::string aimRole_;

  fr::Ref<GameManager> mission_;
  fr::Ref<RoboModeManager> robotMission_;
  Outcome outcome_ = Outcome::Playing;
  double clock_ = 0.0;          // seconds of frames since it started
  double panelSince_ = -1.0;    // when the panel being read was first seen up
  std::string panelWhat_;       // which panel that is
  std::vector<fr::Ref<fr::GameObject>> passed_;  // last checkpoints already driven through
  std::map<uint64_t, double> pressedAt_;  // by object id
  fr::Ref<ParticleCollision> fire_;
  float fireRate_ = 0.0f;
  double fireHitAt_ = -1e9;
  bool faced_ = false;          // the on-foot look was turned to the current fire
  double frameDt_ = 1.0 / 60.0;
  std::string objective_ = "the mission";
  std::string loggedObjective_;  // the objective last written to the log
  std::string activity_ = "starting";
  double dodgeClock_ = 0.0;      // seconds of shooting at the current enemy, for the side-steps
  fr::Ref<fr::GameObject> enemy_;  // the enemy the robot shoots at
  fr::Ref<fr::GameObject> standOffFire_;  // the fire the water truck's stand-off spot is for
  glm::vec3 standOff_{0.0f};
  bool standOffReached_ = false;
};

}  // namespace game
