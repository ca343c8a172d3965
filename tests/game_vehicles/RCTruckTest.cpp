// The remote-controlled water truck.
#include <gtest/gtest.h>

#include "tests/game_vehicles/VehiclesTestScene.h"

namespace game::vehiclestest {
namespace {

using K = fr::RopeConnectionType;

// The cases enter the role from a driving truck and leave it either through the full chain of
// fire-out exits or by the role's own exit.
class RCTruckTest : public VehiclesTest {
 protected:
  // The parking point's hand-over of the remote truck.
  void ParkForRCTruck() {
    DriveOff();
    gm->EnableRCTruckControls(rcSpawn);
  }
  // What the remote truck's destination does on arrival.
  void ArriveAtSpraySpot() {
    // Sets by hand the state the exit must undo: drive buttons hidden and water controls shown.
    // Without it the checks after the exit would pass on the values the scene starts with.
    driveButtons->SetActive(false);
    rcControls->SetActive(true);
  }
};

TEST_F(RCTruckTest, RemoteTruckTakesOverFromTheTruck) {
  // Set before Load so the controller starts with the first level; the remote truck is expected to
  // be parented to that level's object below.
  Constants::CurrentLevel = 0;
  GameManager& g = Load();
  ParkForRCTruck();
  EXPECT_EQ(MiniMapPlayer(), rcTruck.Get());
  EXPECT_FALSE(miniMapRoot->activeSelf());
  EXPECT_TRUE(rcTruck->activeSelf());
  EXPECT_NEAR(glm::distance(rcTruck->transform().position(), rcSpawn->transform().position()), 0.0f, 1e-4f);
  // 30 degrees is the yaw Build gives RCSpawn, so rotation is taken from the start point as well
  // as position.
  EXPECT_NEAR(rcTruck->transform().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_TRUE(briefing->activeSelf());
  EXPECT_EQ(instructionText->text(), "DRIVE THE REMOTE TRUCK");
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_EQ(CameraTarget(), rcTruck.Get());
  EXPECT_TRUE(hose->activeSelf());
  // The fire truck is parked by making its body kinematic while another vehicle is driven.
  EXPECT_TRUE(TruckKinematic());
  EXPECT_EQ(rcTruck->transform().parent(), &level0->transform());
  EXPECT_FALSE(g.WaterPlaying);
  EXPECT_FALSE(g.SirenPlaying);
  // The siren is switched off together with its button, so it cannot be turned on again during
  // this role.
  EXPECT_FALSE(sirenButton->gameObject().activeSelf());
  EXPECT_FALSE(Sound(&SoundManager::SirenSound)->isPlaying());
  EXPECT_TRUE(g.RCTruckControlsUsed());
}

// A route here means that the controller's RCTruckNavigator is set. With one, the controls and the
// fire display stay hidden on entry; without one, there is no arrival to wait for.
TEST_F(RCTruckTest, WithoutARouteTheWaterControlsAndFireDisplayShowAtOnce) {
  struct Case {
    bool route;
    bool controlsAndDisplay;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.route ? "with route" : "without route");
    SceneOptions options;
    options.rcNavigator = c.route;
    // Each pass builds a fresh scene, so nothing shown in the first case carries over into the
    // second.
    GameManager& g = Load(options);
    ParkForRCTruck();
    EXPECT_EQ(rcControls->activeSelf(), c.controlsAndDisplay);
    EXPECT_EQ(fireBG->activeSelf(), c.controlsAndDisplay);
    EXPECT_EQ(g.FireSlider->gameObject().activeSelf(), c.controlsAndDisplay);
  }
}

// The connection used is the one ConnectionIndex remembers: the first two-way one, or 0 if there
// is none. For {pin, two-way, two-way} the index is 1, so just the second connection gets the
// remote truck's PipePoint.
TEST_F(RCTruckTest, HoseIsAttachedToTheRemoteTruckAtTheRememberedConnection) {
  struct Case {
    const char* what;
    std::vector<K> kinds;
    std::vector<bool> attached;
  };
  const K two = K::TwoWayCouplingBetweenRigidbodyAndRope;
  const std::vector<Case> cases = {
      {"no two-way connection: connection 0", {K::PinRopeToTransform, K::PullRigidbodyToRope}, {true, false}},
      {"first two-way is the second", {K::PinRopeToTransform, two, two}, {false, true, false}},
      {"first is two-way", {two, K::PullRigidbodyToRope, two}, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneOptions options;
    options.connections = c.kinds;
    Load(options);
    fr::GameObject* designerBody = world.CreateObject("DesignerBody");
    fr::RigidBody* body = designerBody->AddComponent<fr::RigidBody>();
    // All connections start with the same other body, so one that must stay untouched can be told
    // from one that was overwritten or cleared.
    for (size_t i = 0; i < c.kinds.size(); ++i) Connection(i)->rigidbody = body;
    ParkForRCTruck();
    for (size_t i = 0; i < c.kinds.size(); ++i)
      EXPECT_EQ(Connection(i)->rigidbody.Get(), c.attached[i] ? pipePoint.Get() : body) << "connection " << i;
  }
}

TEST_F(RCTruckTest, RemoteTruckWaterToggles) {
  GameManager& g = Load();
  ParkForRCTruck();
  // Shown by hand: switching the water off must hide the hit effect too.
  hitFx->SetActive(true);
  g.SprayRCTruckWater();
  // The remote truck shares the WaterPlaying flag and the water sound with the ladder cannon but
  // has its own jet and button image.
  EXPECT_TRUE(g.WaterPlaying);
  EXPECT_TRUE(rcWater->activeSelf());
  EXPECT_EQ(rcWaterButton->sprite(), "water_pressed");
  EXPECT_TRUE(Sound(&SoundManager::WaterSound)->isPlaying());
  EXPECT_TRUE(sound->IsWaterSoundPlaying);

  g.SprayRCTruckWater();
  EXPECT_FALSE(g.WaterPlaying);
  EXPECT_FALSE(rcWater->activeSelf());
  EXPECT_EQ(rcWaterButton->sprite(), "water_released");
  EXPECT_FALSE(Sound(&SoundManager::WaterSound)->isPlaying());
  EXPECT_FALSE(sound->IsWaterSoundPlaying);
  EXPECT_FALSE(hitFx->activeSelf());
}

TEST_F(RCTruckTest, NonFinalFireBringsTheTruckAndItsDriveButtonsBack) {
  GameManager& g = Load();
  ParkForRCTruck();
  // Hides the drive buttons first, so finding them active after the fire is out proves that the
  // exit restored them.
  ArriveAtSpraySpot();
  g.SprayRCTruckWater();
  hitFx->SetActive(true);

  NonFinalFireOut();
  EXPECT_FALSE(g.RCTruckControlsUsed());
  EXPECT_FALSE(g.WaterPlaying);
  EXPECT_FALSE(Sound(&SoundManager::WaterSound)->isPlaying());
  EXPECT_FALSE(sound->IsWaterSoundPlaying);
  EXPECT_TRUE(driveButtons->activeSelf());
  EXPECT_TRUE(miniMapRoot->activeSelf());
  EXPECT_EQ(MiniMapPlayer(), truck.Get());
  EXPECT_EQ(CameraTarget(), truck.Get());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_FALSE(hose->activeSelf());
  EXPECT_FALSE(rcTruck->activeSelf());
  EXPECT_FALSE(TruckKinematic());
  EXPECT_FALSE(rcControls->activeSelf());
  EXPECT_FALSE(fireBG->activeSelf());
  EXPECT_FALSE(hitFx->activeSelf());
  EXPECT_FALSE(rcWater->activeSelf());
  // The truck's camera focus framed the chase camera again.
  EXPECT_EQ(focus->calls, 1);
  // 11 and 4.5 are the defaults of FakeCameraFocus, passed on through GameManager::AdjustCamera,
  // so the numbers prove the whole path from truck to camera.
  EXPECT_FLOAT_EQ(camera->GetComponent<fr::VehicleCamera>()->distance, 11.0f);
  EXPECT_FLOAT_EQ(camera->GetComponent<fr::VehicleCamera>()->height, 4.5f);
  // Siren back on.
  EXPECT_TRUE(g.SirenPlaying);
  EXPECT_TRUE(sirenButton->gameObject().activeSelf());
  EXPECT_TRUE(Sound(&SoundManager::SirenSound)->isPlaying());
}

TEST_F(RCTruckTest, MissingMinimapIsLoggedAndTheRestGoesOn) {
  SceneOptions options;
  options.miniMap = false;
  GameManager& g = Load(options);
  DriveOff();
  // Begins after DriveOff, so only the lines logged by the role switch are counted.
  fr::LogCapture log;
  g.EnableRCTruckControls(rcSpawn);
  EXPECT_TRUE(g.RCTruckControlsUsed());
  EXPECT_EQ(CameraTarget(), rcTruck.Get());
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "Minimap Not Assigned"), 1);
  // Cleared between entry and exit, so each must log the missing minimap exactly once on its own.
  log.Clear();
  g.DisableRCTruckControls();
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "Minimap Not Assigned"), 1);
  EXPECT_FALSE(g.RCTruckControlsUsed());
  // The camera must return to the truck even though the minimap step before or after it could not
  // be done.
  EXPECT_EQ(CameraTarget(), truck.Get());
}

TEST_F(RCTruckTest, ExitsOfRolesThatAreNotActiveChangeNothing) {
  GameManager& g = Load();
  DriveOff();
  // Buttons, camera and siren are put into the opposite of what a role exit leaves behind, so an
  // exit that ran without its role being active would show up.
  driveButtons->SetActive(false);
  camera->SetActive(false);
  g.SirenButtonHandler(false);
  NonFinalFireOut();
  EXPECT_FALSE(driveButtons->activeSelf());
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(g.SirenPlaying);
  EXPECT_EQ(AdOns().resets, 0);
  EXPECT_EQ(focus->calls, 0);
}

}  // namespace
}  // namespace game::vehiclestest
