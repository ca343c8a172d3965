// The ladder role and its water cannon.
#include <gtest/gtest.h>

#include "engine/device/Cursor.h"
#include "tests/game_vehicles/VehiclesTestScene.h"

namespace game::vehiclestest {
namespace {

// The cases start from a driving truck, because entering the ladder role needs the attachments
// that DriveOff takes from it.
class LadderTest : public VehiclesTest {
 protected:
  // The parking point's hand-over of the ladder role.
  void ParkForLadder() {
    DriveOff();
    // This call leaves both the vehicle and the ladder camera off (see the camera button test);
    // the role entry after it turns the ladder camera on.
    gm->SetLadderViewCam(dronePoint);
    gm->EnableLadderConrols();
  }
};

TEST_F(LadderTest, LadderRoleTakesOverFromTheTruckAndTheBriefingStartShowsTheLadderCanvas) {
  GameManager& g = Load();
  ParkForLadder();
  // Locked between the two hand-overs, so the free cursor checked below must come from the second
  // one.
  fr::Cursor::Of(world).Lock(true);
  g.EnableLadderConrols();  // a second hand-over keeps one start-button listener
  EXPECT_FALSE(fr::Cursor::Of(world).locked());
  EXPECT_TRUE(briefing->activeSelf());
  EXPECT_EQ(instructionText->text(), "USE THE LADDER");
  EXPECT_TRUE(TruckKinematic());
  EXPECT_FALSE(driveButtons->activeSelf());
  EXPECT_FALSE(miniMapRoot->activeSelf());
  EXPECT_TRUE(ladderCam->activeSelf());
  EXPECT_FALSE(camera->activeSelf());
  // Despite its name, this flag reads the ladder role.
  EXPECT_TRUE(g.TruckControlsUsed());
  // The canvas waits for the start button; the role entry alone must not show it.
  EXPECT_FALSE(ladderCanvas->activeSelf());
  EXPECT_EQ(startButton->onClick.listenerCount(), 1u);

  startButton->onClick.Invoke();
  EXPECT_TRUE(ladderCanvas->activeSelf());
}

TEST_F(LadderTest, WithoutBriefingTheFadeShowsTheLadderCanvasWhenItEnds) {
  UseFadeInsteadOfBriefing();
  GameManager& g = Load();
  ParkForLadder();
  EXPECT_FALSE(briefing->activeSelf());
  EXPECT_TRUE(fade->activeSelf());
  // 1.9 s and then 2.1 s bracket a fade of about 2 s: the canvas is still hidden before its end
  // and shown after it.
  world.RunFor(1.9);
  EXPECT_FALSE(ladderCanvas->activeSelf());
  world.RunFor(0.2);
  EXPECT_TRUE(ladderCanvas->activeSelf());
  EXPECT_FALSE(fade->activeSelf());
  // The pending action is empty once the fade has run it, so it cannot fire again for a later
  // fade.
  EXPECT_FALSE(g.FadeAction);
}

TEST_F(LadderTest, SprayWaterTogglesTheCannon) {
  GameManager& g = Load();
  ParkForLadder();
  // Switched on by hand to give the second toggle something to hide; the first toggle must leave
  // it alone.
  hitFx->SetActive(true);
  g.SprayWater();
  EXPECT_TRUE(g.WaterPlaying);
  EXPECT_TRUE(waterJet->activeSelf());
  EXPECT_EQ(ladderWaterButton->sprite(), "water_pressed");
  EXPECT_TRUE(Sound(&SoundManager::WaterSound)->isPlaying());
  EXPECT_TRUE(sound->IsWaterSoundPlaying);
  EXPECT_TRUE(hitFx->activeSelf());

  g.SprayWater();
  EXPECT_FALSE(g.WaterPlaying);
  EXPECT_FALSE(waterJet->activeSelf());
  EXPECT_EQ(ladderWaterButton->sprite(), "water_released");
  EXPECT_FALSE(Sound(&SoundManager::WaterSound)->isPlaying());
  EXPECT_FALSE(sound->IsWaterSoundPlaying);
  EXPECT_FALSE(hitFx->activeSelf());
}

// The pressed form leaves WaterPlaying false. The toggle after it therefore still sees a stopped
// cannon and takes its switch-on path, so jet, sprite and sound stay on and the flag catches up.
TEST_F(LadderTest, PressedFormStartsTheJetWithoutTheFlagAndAToggleThenKeepsItRunning) {
  GameManager& g = Load();
  ParkForLadder();
  g.SprayWaterPressed();
  EXPECT_FALSE(g.WaterPlaying);
  EXPECT_TRUE(waterJet->activeSelf());
  EXPECT_EQ(ladderWaterButton->sprite(), "water_pressed");
  EXPECT_TRUE(Sound(&SoundManager::WaterSound)->isPlaying());

  g.SprayWater();
  EXPECT_TRUE(g.WaterPlaying);
  EXPECT_TRUE(waterJet->activeSelf());
  EXPECT_EQ(ladderWaterButton->sprite(), "water_pressed");
  EXPECT_TRUE(Sound(&SoundManager::WaterSound)->isPlaying());
}

TEST_F(LadderTest, PressedFormWhileTheCannonRunsChangesNothing) {
  GameManager& g = Load();
  ParkForLadder();
  g.SprayWater();
  // Half a second of a 2 s clip gives a play position that is neither zero nor wrapped, so a
  // restart would show as a jump back.
  world.RunFor(0.5);
  const double played = Sound(&SoundManager::WaterSound)->time();
  ASSERT_GT(played, 0.0);
  // A sprite name the controller does not use: if the pressed form set the sprite again, this
  // marker would be lost.
  ladderWaterButton->SetSprite("designer look");
  g.SprayWaterPressed();
  EXPECT_TRUE(g.WaterPlaying);
  EXPECT_TRUE(waterJet->activeSelf());
  EXPECT_EQ(ladderWaterButton->sprite(), "designer look");
  EXPECT_DOUBLE_EQ(Sound(&SoundManager::WaterSound)->time(), played);  // not restarted
}

TEST_F(LadderTest, LadderExitReturnsTheTruckAndRemovesTheStartButtonListener) {
  GameManager& g = Load();
  ParkForLadder();
  startButton->onClick.Invoke();
  // Everything the exit has to hide is visible first, so each EXPECT_FALSE below proves a change
  // and not a leftover default.
  fireBG->SetActive(true);
  g.FireSlider->gameObject().SetActive(true);
  hitFx->SetActive(true);
  g.SprayWater();

  // Runs the whole chain of exits, of which just the ladder's finds its role active; hence exactly
  // one reset of the truck controls below.
  NonFinalFireOut();
  EXPECT_FALSE(g.TruckControlsUsed());
  EXPECT_FALSE(g.WaterPlaying);
  EXPECT_FALSE(Sound(&SoundManager::WaterSound)->isPlaying());
  EXPECT_FALSE(sound->IsWaterSoundPlaying);
  EXPECT_EQ(AdOns().resets, 1);
  EXPECT_FALSE(waterJet->activeSelf());
  EXPECT_FALSE(hitFx->activeSelf());
  EXPECT_FALSE(TruckKinematic());
  EXPECT_FALSE(fireBG->activeSelf());
  EXPECT_FALSE(g.FireSlider->gameObject().activeSelf());
  EXPECT_TRUE(driveButtons->activeSelf());
  EXPECT_FALSE(ladderCanvas->activeSelf());
  EXPECT_TRUE(miniMapRoot->activeSelf());
  EXPECT_FALSE(ladderCam->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_EQ(startButton->onClick.listenerCount(), 0u);

  // Fires the button itself and not just the count, to show that no handler still reaches the
  // canvas.
  startButton->onClick.Invoke();  // a later briefing start no longer shows the ladder canvas
  EXPECT_FALSE(ladderCanvas->activeSelf());
}

TEST_F(LadderTest, LadderExitWithoutAttachmentsOrSliderSkipsThem) {
  SceneOptions options;
  options.fireSlider = false;
  GameManager& g = Load(options);
  ParkForLadder();
  world.Destroy(truck->GetComponent<FakeTruckAdOns>());
  // A frame is run after Destroy so that the component is gone before the exit looks for it.
  world.Step(kFrame);
  // Capturing starts after the scene is changed, so the error check covers the exit alone.
  fr::LogCapture log;
  g.DisableLadderConrols();
  EXPECT_FALSE(g.TruckControlsUsed());
  EXPECT_TRUE(driveButtons->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
}

}  // namespace
}  // namespace game::vehiclestest
