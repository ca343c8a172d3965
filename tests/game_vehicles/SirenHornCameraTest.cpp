// Truck attachments, siren, horn and the camera switch of the fire mission controller.
#include <gtest/gtest.h>

#include "tests/game_vehicles/VehiclesTestScene.h"

namespace game::vehiclestest {
namespace {

using SirenHornCameraTest = VehiclesTest;

// Each case gives the hose's connection kinds and the index expected from them. With two-way at
// places 0 and 2 the answer is 0, so the search must stop at the first match; with none, or with
// no connections, it falls back to 0.
TEST_F(SirenHornCameraTest, AttachmentsComeFromTheTruckAndTheFirstTwoWayConnectionIsRemembered) {
  struct Case {
    const char* what;
    std::vector<fr::RopeConnectionType> kinds;
    int index;
  };
  using K = fr::RopeConnectionType;
  const std::vector<Case> cases = {
      {"two-way second", {K::PinRopeToTransform, K::TwoWayCouplingBetweenRigidbodyAndRope}, 1},
      {"two-way first and third",
       {K::TwoWayCouplingBetweenRigidbodyAndRope, K::PullRigidbodyToRope, K::TwoWayCouplingBetweenRigidbodyAndRope},
       0},
      {"two-way last", {K::PinRopeToTransform, K::PullRigidbodyToRope, K::TwoWayCouplingBetweenRigidbodyAndRope}, 2},
      {"none two-way", {K::PinRopeToTransform, K::PinTransformToRope}, 0},
      {"no connections", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneOptions options;
    options.connections = c.kinds;
    GameManager& g = Load(options);
    // A stale value outside all the lists, so an expected 0 must have been written by AssignAdOns
    // and cannot be a default.
    g.ConnectionIndex = 7;
    g.AssignAdOns();
    EXPECT_EQ(g.LadderCam.Get(), ladderCam.Get());
    EXPECT_EQ(g.WaterParticles.Get(), waterJet.Get());
    EXPECT_EQ(g.WaterPipe.Get(), hose.Get());
    ASSERT_EQ(g.ConnectionPoints.size(), c.kinds.size());
    // The points keep the hierarchy order, which makes the index valid for both lists.
    for (size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(g.ConnectionPoints[i].Get(), Connection(i));
    EXPECT_EQ(g.ConnectionIndex, c.index);
  }
}

TEST_F(SirenHornCameraTest, VehicleWithoutAttachmentsGivesNoLadderCameraOrHose) {
  GameManager& g = Load();
  // The attachments are removed before AssignAdOns runs for the first time in this test, so the
  // empty results show what a vehicle without the component yields.
  world.Destroy(truck->GetComponent<FakeTruckAdOns>());
  world.Step(kFrame);
  g.AssignAdOns();
  EXPECT_FALSE(g.LadderCam);
  EXPECT_FALSE(g.WaterPipe);
  EXPECT_TRUE(g.ConnectionPoints.empty());
}

TEST_F(SirenHornCameraTest, FirstSirenPressAfterTheDrivePhaseStartedTurnsTheSirenOff) {
  GameManager& g = Load();
  DriveOff();
  // The drive phase switched the siren on.
  ASSERT_TRUE(g.SirenPlaying);
  EXPECT_EQ(sirenButton->sprite(), "siren_on");
  EXPECT_TRUE(Sound(&SoundManager::SirenSound)->isPlaying());
  EXPECT_TRUE(sound->IsSirenSoundPlaying);
  EXPECT_TRUE(AdOns().lightsOn);

  // PlaySiren is a toggle: after the drive phase has turned the siren on, the first press turns it
  // off and the second on again. Flag, sprite, sound and lights have to change together.
  g.PlaySiren();
  EXPECT_FALSE(g.SirenPlaying);
  EXPECT_EQ(sirenButton->sprite(), "siren_off");
  EXPECT_FALSE(Sound(&SoundManager::SirenSound)->isPlaying());
  EXPECT_FALSE(sound->IsSirenSoundPlaying);
  EXPECT_FALSE(AdOns().lightsOn);

  g.PlaySiren();
  EXPECT_TRUE(g.SirenPlaying);
  EXPECT_TRUE(Sound(&SoundManager::SirenSound)->isPlaying());
  EXPECT_TRUE(AdOns().lightsOn);
}

// The drive phase toggles the siren and does not set it, so a siren already on ends up off.
TEST_F(SirenHornCameraTest, SirenSwitchedOnBeforeTheDrivePhaseIsSwitchedOffByIt) {
  GameManager& g = Load();
  g.AssignAdOns();
  g.BtnSkipCutScene();
  g.PlaySiren();
  g.OneTimeAStart();
  EXPECT_FALSE(g.SirenPlaying);
  EXPECT_FALSE(Sound(&SoundManager::SirenSound)->isPlaying());
  // A second toggle would turn the siren back on; that it stays off shows the call has no further
  // effect.
  g.OneTimeAStart();  // the drive phase starts once
  EXPECT_FALSE(g.SirenPlaying);
}

TEST_F(SirenHornCameraTest, SirenButtonHandlerSetsTheSirenAndTheButtonWhateverTheyWere) {
  GameManager& g = Load();
  struct Case {
    bool before;
    bool enable;
  };
  // All four pairs of old and new state, including the two that change nothing, because the
  // handler sets a state where PlaySiren flips it.
  for (Case c : {Case{false, true}, Case{true, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.enable));
    // This first call brings siren and button into the starting state; the checks below belong to
    // the second.
    g.SirenButtonHandler(c.before);
    g.SirenButtonHandler(c.enable);
    EXPECT_EQ(g.SirenPlaying, c.enable);
    EXPECT_EQ(sirenButton->gameObject().activeSelf(), c.enable);
    EXPECT_EQ(sirenButton->sprite(), c.enable ? "siren_on" : "siren_off");
    EXPECT_EQ(Sound(&SoundManager::SirenSound)->isPlaying(), c.enable);
    EXPECT_EQ(sound->IsSirenSoundPlaying, c.enable);
    EXPECT_EQ(AdOns().lightsOn, c.enable);
  }
}

TEST_F(SirenHornCameraTest, SirenOfAVehicleWithoutAttachmentsPlaysWithoutLights) {
  GameManager& g = Load();
  fr::GameObject* car = world.CreateObject("SportsCar");
  // The selected vehicle now has no attachments component, while the truck with its lights is
  // still in the scene.
  g.SelectedCharacter = car;
  fr::LogCapture log;
  g.PlaySiren();
  EXPECT_TRUE(g.SirenPlaying);
  EXPECT_TRUE(Sound(&SoundManager::SirenSound)->isPlaying());
  // Counts calls, since lightsOn would read false both when the lights were never touched and when
  // they were switched off.
  EXPECT_EQ(AdOns().lightCalls, 0);
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
}

TEST_F(SirenHornCameraTest, HornPlaysAndStopsTheCurrentHorn) {
  GameManager& g = Load();
  // Picks the second of the two horns, so playing horn 0 regardless of the index would fail.
  sound->CurrentHornIndex = 1;
  g.PlayHorn(true);
  EXPECT_FALSE(sound->HornSound[0]->isPlaying());
  EXPECT_TRUE(sound->HornSound[1]->isPlaying());
  g.PlayHorn(false);
  EXPECT_FALSE(sound->HornSound[1]->isPlaying());

  // A current horn out of range is not there to stop.
  sound->HornSound[0]->Play();
  // The scene has two horns, so index 5 matches neither. Stopping must then do nothing, and horn
  // 0, started by the test itself, plays on.
  sound->CurrentHornIndex = 5;
  g.PlayHorn(false);
  EXPECT_TRUE(sound->HornSound[0]->isPlaying());
}

TEST_F(SirenHornCameraTest, CameraButtonSwitchesBetweenVehicleAndLadderCamera) {
  GameManager& g = Load();
  g.AssignAdOns();
  g.BtnSkipCutScene();
  ASSERT_TRUE(camera->activeSelf());
  g.btnChangeCamera();
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(ladderCam->activeSelf());
  g.btnChangeCamera();
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_FALSE(ladderCam->activeSelf());

  // Called while the vehicle camera is on: the view camera replaces both cameras and does not
  // toggle between them.
  g.SetLadderViewCam(dronePoint);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(ladderCam->activeSelf());
}

}  // namespace
}  // namespace game::vehiclestest
