// The ambulance and the spraying drone.
#include <gtest/gtest.h>

#include <functional>

#include "engine/device/Cursor.h"
#include "engine/physics/Collider.h"
#include "tests/game_vehicles/VehiclesTestScene.h"

namespace game::vehiclestest {
namespace {

using AmbulanceDroneTest = VehiclesTest;

// Hands control from the truck to the ambulance or the drone and back through GameManager, and
// checks that vehicle, camera, minimap, on-screen controls, sound and instruction text change
// together. The tests load a scene and drive off before the first switch, and an exit follows the
// matching start, since it undoes what that start changed. Flags and objects are often set by hand
// beforehand, so that a later check for "off" proves the switch cleared them. The last test covers
// the names by which scenes reach these fields and operations.
TEST_F(AmbulanceDroneTest, AmbulanceTakesOverAndItsExitReturnsTheCameraToTheTruck) {
  GameManager& g = Load();
  DriveOff();
  fireBG->SetActive(true);
  g.EnableAmbulanceControls(ambulanceSpawn);
  EXPECT_EQ(MiniMapPlayer(), ambulance.Get());
  EXPECT_FALSE(truck->activeSelf());
  // The truck's camera stays in use and only gets a new target, whereas the drone brings a camera
  // of its own.
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(ambulance->activeSelf());
  EXPECT_NEAR(glm::distance(ambulance->transform().position(), ambulanceSpawn->transform().position()), 0.0f, 1e-4f);
  EXPECT_EQ(instructionText->text(), "DRIVE THE AMBULANCE");
  EXPECT_FALSE(fireBG->activeSelf());
  EXPECT_EQ(CameraTarget(), ambulance.Get());

  world.RunFor(0.5);
  // The first argument is where the truck reappears, the second the object that is switched on as
  // the next goal.
  g.DisableAmbulanceControls(truckReturn, finalDestination);
  EXPECT_EQ(MiniMapPlayer(), truck.Get());
  EXPECT_FALSE(ambulance->activeSelf());
  EXPECT_TRUE(truck->activeSelf());
  EXPECT_NEAR(glm::distance(truck->transform().position(), truckReturn->transform().position()), 0.0f, 1e-4f);
  EXPECT_TRUE(finalDestination->activeSelf());
  EXPECT_EQ(instructionText->text(), "BACK TO THE TRUCK");
  EXPECT_TRUE(briefing->activeSelf());
  EXPECT_EQ(CameraTarget(), truck.Get());
  // The chase camera sits behind the truck, not at the ambulance.
  world.Step(kFrame);
  const glm::vec3 cam = camera->transform().position();
  // After one frame the camera must already be nearer the truck; the ambulance object, though
  // inactive, still has a position to compare with.
  EXPECT_LT(glm::distance(cam, truck->transform().position()), glm::distance(cam, ambulance->transform().position()));
}

TEST_F(AmbulanceDroneTest, DroneTakesOverFromTheTruck) {
  GameManager& g = Load();
  DriveOff();
  // Spray and cursor lock are switched on first, because the takeover has to end both.
  g.SprayPlaying = true;
  fr::Cursor::Of(world).Lock(true);
  g.EnableDrone(dronePoint);
  EXPECT_EQ(MiniMapPlayer(), drone.Get());
  EXPECT_FALSE(miniMapRoot->activeSelf());
  EXPECT_TRUE(droneCamera->activeSelf());
  EXPECT_TRUE(droneCanvas->activeSelf());
  EXPECT_FALSE(g.SprayPlaying);
  EXPECT_FALSE(fr::Cursor::Of(world).locked());
  EXPECT_EQ(instructionText->text(), "FLY THE DRONE");
  // The truck's body is held kinematic during the flight, and the drone's exit has to release it
  // again.
  EXPECT_TRUE(TruckKinematic());
  EXPECT_NEAR(droneCamera->GetComponent<fr::FreeLookCamera>()->lookAngle(), 90.0f, 1e-3f);
  EXPECT_FALSE(rccCanvas->activeSelf());
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(drone->activeSelf());
  EXPECT_NEAR(glm::distance(drone->transform().position(), dronePoint->transform().position()), 0.0f, 1e-4f);
  EXPECT_TRUE(g.DroneUsed());
  EXPECT_FALSE(g.SirenPlaying);
  EXPECT_FALSE(sirenButton->gameObject().activeSelf());
  // The victory object is moved under the drone, one unit above its origin, and stays hidden for
  // now.
  EXPECT_EQ(victory->transform().parent(), &drone->transform());
  EXPECT_EQ(victory->transform().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(victory->activeSelf());
  // The drone camera follows this mission's drone.
  world.Step(kFrame);
  EXPECT_EQ(droneCamera->GetComponent<fr::FreeLookCamera>()->target.Get(), drone.Get());
}

TEST_F(AmbulanceDroneTest, DroneCameraPrefersTheRobotControllersDrone) {
  Load();
  fr::GameObject* roboObject = world.CreateObject("RoboModeManager");
  auto* robo = roboObject->AddComponent<FakeRoboController>();
  fr::GameObject* roboDrone = world.CreateObject("RoboDrone");
  robo->Drone = roboDrone;
  // The controller must have its drone and be registered before EnableDrone, which picks the
  // camera's target during the call: the check below runs without stepping a frame.
  MissionController::Register(MissionController::Kind::Robot, robo);
  DriveOff();
  gm->EnableDrone(dronePoint);
  EXPECT_EQ(droneCamera->GetComponent<fr::FreeLookCamera>()->target.Get(), roboDrone);
}

TEST_F(AmbulanceDroneTest, DroneSprayToggles) {
  GameManager& g = Load();
  DriveOff();
  g.EnableDrone(dronePoint);
  // This collider sits on the particle object and must switch with the particles, sound and flags,
  // so that the spray has no volume while it is off.
  fr::Collider* volume = droneSpray->gameObject().GetComponent<fr::Collider>();
  g.SprayDroneExtinguisher();
  EXPECT_TRUE(g.SprayPlaying);
  EXPECT_TRUE(droneSpray->isPlaying());
  EXPECT_TRUE(volume->enabled());
  EXPECT_TRUE(Sound(&SoundManager::ExtinguisherSound)->isPlaying());
  EXPECT_TRUE(sound->IsExtinguisherSoundPlaying);

  // Shown by hand, so the second call has to hide it as it stops the spray.
  hitFx->SetActive(true);
  g.SprayDroneExtinguisher();
  EXPECT_FALSE(g.SprayPlaying);
  EXPECT_FALSE(droneSpray->isPlaying());
  EXPECT_FALSE(volume->enabled());
  EXPECT_FALSE(Sound(&SoundManager::ExtinguisherSound)->isPlaying());
  EXPECT_FALSE(sound->IsExtinguisherSoundPlaying);
  EXPECT_FALSE(hitFx->activeSelf());
}

TEST_F(AmbulanceDroneTest, DroneExitAfterSprayingReturnsControlCameraAndSirenToTheTruck) {
  GameManager& g = Load();
  DriveOff();
  g.EnableDrone(dronePoint);
  // The spray is left running on purpose: the exit has to stop it, as the last checks show.
  g.SprayDroneExtinguisher();
  fireBG->SetActive(true);
  g.FireSlider->gameObject().SetActive(true);
  hitFx->SetActive(true);
  world.RunFor(0.5);

  // The exit is reached through the fire going out, not by calling DisableDrone directly.
  NonFinalFireOut();
  EXPECT_FALSE(g.DroneUsed());
  EXPECT_FALSE(drone->activeSelf());
  EXPECT_FALSE(droneCamera->activeSelf());
  EXPECT_FALSE(droneCanvas->activeSelf());
  EXPECT_FALSE(hitFx->activeSelf());
  EXPECT_TRUE(miniMapRoot->activeSelf());
  EXPECT_EQ(MiniMapPlayer(), truck.Get());
  EXPECT_FALSE(TruckKinematic());
  EXPECT_FALSE(fireBG->activeSelf());
  EXPECT_FALSE(g.FireSlider->gameObject().activeSelf());
  EXPECT_TRUE(rccCanvas->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_EQ(CameraTarget(), truck.Get());
  EXPECT_TRUE(g.SirenPlaying);
  EXPECT_TRUE(sirenButton->gameObject().activeSelf());
  EXPECT_TRUE(Sound(&SoundManager::SirenSound)->isPlaying());
  // The spray does not outlive the drone.
  EXPECT_FALSE(g.SprayPlaying);
  EXPECT_FALSE(Sound(&SoundManager::ExtinguisherSound)->isPlaying());
  EXPECT_FALSE(sound->IsExtinguisherSoundPlaying);
}

TEST_F(AmbulanceDroneTest, DroneExitWithoutFireSliderLogsItAndStillReturnsControl) {
  SceneOptions options;
  options.fireSlider = false;
  GameManager& g = Load(options);
  DriveOff();
  g.EnableDrone(dronePoint);
  // Created after the drone's start, so only messages from the exit are captured.
  fr::LogCapture log;
  // The missing slider must cost no more than the message: the checks below cover steps that still
  // have to happen, from hiding the drone to restarting the siren.
  g.DisableDrone();
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "FireSlider Not Assigned in GameManager"));
  EXPECT_FALSE(drone->activeSelf());
  EXPECT_TRUE(rccCanvas->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(g.SirenPlaying);
}

TEST_F(AmbulanceDroneTest, MissingMinimapIsLoggedForEachRoleSwitch) {
  SceneOptions options;
  options.miniMap = false;
  GameManager& g = Load(options);
  DriveOff();
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  // The order is part of the test: each step starts from the state the one before it left, drone
  // out and back, then ambulance out and back.
  const std::vector<Case> cases = {
      {"drone start", [&] { g.EnableDrone(dronePoint); }},
      {"drone exit", [&] { g.DisableDrone(); }},
      {"ambulance start", [&] { g.EnableAmbulanceControls(ambulanceSpawn); }},
      {"ambulance exit", [&] { g.DisableAmbulanceControls(truckReturn, finalDestination); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each step makes the count of 1 apply to that step alone, so both a missing
    // and a repeated message fail.
    fr::LogCapture log;
    c.step();
    EXPECT_EQ(log.Count(fr::LogLevel::Error, "Minimap Not Assigned"), 1);
  }
  // Without a minimap the four switches must still end with the truck in control and the final
  // destination shown.
  EXPECT_TRUE(truck->activeSelf());
  EXPECT_TRUE(finalDestination->activeSelf());
  EXPECT_EQ(CameraTarget(), truck.Get());
}

TEST_F(AmbulanceDroneTest, FieldTableNamesEveryFieldAndOperation) {
  const fr::ComponentType* type = fr::TypeRegistry::Get().Find("GameManager");
  ASSERT_NE(type, nullptr);
  // Names are looked up as text, so a field renamed in code but not here shows up as a failure.
  // The check is not fatal, and one run lists all the missing names.
  for (const char* field :
       {"LadderCam", "WaterParticles", "WaterPipe", "ConnectionPoints", "ConnectionIndex", "RCCControlButtons",
        "LadderWaterButton", "LadderControlsPointer", "RCTruck", "RCTruckPipePoint", "RCTruckControls",
        "RCTruckWater", "RCTruckWaterButton", "RCTruckNavigator", "Ambulance", "Drone", "DroneCanvas", "DroneCamera",
        "DroneSprayParticles", "SirenButton", "SirenOnSprite", "SirenOffSprite", "TruckControlsInstruction",
        "RCTruckEnableInstruction", "AmbulanceEnableInstruction", "AmbulanceDisableInstruction", "DroneInstruction",
        "WaterPlaying", "SirenPlaying"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
  for (const char* op :
       {"AssignAdOns", "PlaySiren", "SirenButtonHandler", "PlayHorn", "btnChangeCamera", "SetLadderViewCam",
        "EnableLadderConrols", "EnableLadderCanvas", "DisableLadderConrols", "SprayWater", "SprayWaterPressed",
        "EnableRCTruckControls", "SprayRCTruckWater", "DisableRCTruckControls", "EnableAmbulanceControls",
        "EnableDrone", "SprayDroneExtinguisher", "DisableDrone"})
    EXPECT_NE(type->FindOp(op), nullptr) << op;

  // Bound operations run by name, as a scene button or a trigger calls them.
  GameManager& g = Load();
  std::string error;
  // The argument travels wrapped in a Value, a bool here and an object for EnableDrone below. The
  // flags checked after each call show that the operation really ran with it.
  ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(g, "SirenButtonHandler", fr::Value(true), error)) << error;
  EXPECT_TRUE(g.SirenPlaying);
  ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(g, "EnableDrone", fr::Value(dronePoint), error)) << error;
  EXPECT_TRUE(g.DroneUsed());
}

}  // namespace
}  // namespace game::vehiclestest
