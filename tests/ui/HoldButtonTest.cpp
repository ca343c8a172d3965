// Hold buttons: with the player's hold setting on, a toggling action runs from press to release;
// with it off (and for every other button) a click toggles as before.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/data/Settings.h"

namespace fr::test {
namespace {

TEST(HoldButtonTest, HoldSettingTurnsPressAndReleaseIntoTheTwoToggles) {
  struct Case {
    bool holdToUse;
    bool setting;
    glm::vec2 releaseAt;
    int afterDown, afterUp;
  };
  const Case cases[] = {
      {true, true, {50, 50}, 1, 2},    // held and let go on the button: on, then off, no third toggle
      {true, true, {500, 500}, 1, 2},  // let go elsewhere: still off
      {true, false, {50, 50}, 0, 1},   // setting off: the click toggles
      {false, true, {50, 50}, 0, 1},   // an ordinary button ignores the setting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.holdToUse << c.setting << c.releaseAt.x);
    UiTestScene scene;
    Settings::Of(scene.world).Set(Button::kHoldSetting, c.setting);
    int toggles = 0;
    scene.CountingButton("Spray", nullptr, 0, 0, 200, 100, &toggles)->holdToUse = c.holdToUse;
    scene.ui.PointerDown(0, {50, 50});
    EXPECT_EQ(toggles, c.afterDown);
    scene.ui.PointerUp(0, c.releaseAt);
    EXPECT_EQ(toggles, c.afterUp);
    scene.world.Step(1.0 / 60.0);
    scene.ui.PointerDown(0, {50, 50});  // the next press starts again
    scene.ui.PointerUp(0, {50, 50});
    EXPECT_EQ(toggles, c.afterUp + (c.holdToUse && c.setting ? 2 : 1));
  }
}

}  // namespace
}  // namespace fr::test
