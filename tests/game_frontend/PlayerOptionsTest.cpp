// The options of the settings screen: what a hand-edited settings.json may hold, and how the
// screen's steps move through the values.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "game/frontend/settings/PlayerOptions.h"

namespace game {
namespace {

using nlohmann::json;

TEST(PlayerOptionsTest, BadValuesAreReportedAndReplacedByTheirDefaults) {
  struct Case {
    const char* key;
    json value;
    const char* error;  // nullptr: the value is kept
  };
  const Case cases[] = {
      {"window.mode", "fullscreen", nullptr},
      {"window.mode", "huge", "Setting window.mode: \"huge\" is not valid; the default Windowed is used"},
      {"window.vsync", 1, "Setting window.vsync: 1 is not valid; the default On is used"},
      {"ui.scale", 2, nullptr},  // a whole number for 2.0
      {"ui.scale", 3.0, "Setting ui.scale: 3.0 is not valid; the default 100 % is used"},
      {"audio.music_volume", -0.1, "Setting audio.music_volume: -0.1 is not valid; the default 100 % is used"},
      {"mouse.look_sensitivity", 7.5, nullptr},  // beyond the screen's steps, within what the camera takes
      {"render.scale", 0.75, nullptr},
      {"render.scale", "0.75", "Setting render.scale: \"0.75\" is not valid; the default Automatic is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
    fr::Settings settings;
    settings.Set(c.key, c.value);
    fr::LogCapture cap;
    PlayerOptions::CheckAll(settings);
    const PlayerOption& option = *PlayerOptions::Find(c.key);
    if (c.error) {
      EXPECT_EQ(cap.Texts(fr::LogLevel::Error), std::vector<std::string>{c.error});
      EXPECT_EQ(settings.Get(c.key), option.defaultValue);
    } else {
      EXPECT_TRUE(cap.Texts(fr::LogLevel::Error).empty());
      EXPECT_EQ(settings.Get(c.key), c.value);
    }
  }
}

TEST(PlayerOptionsTest, StepsGoRoundChoicesStopAtSliderEndsAndFlipToggles) {
  const PlayerOption& mode = *PlayerOptions::Find("window.mode");
  EXPECT_EQ(PlayerOptions::Step(mode, "fullscreen", 1), "windowed");
  EXPECT_EQ(PlayerOptions::Step(mode, "windowed", -1), "fullscreen");
  EXPECT_EQ(PlayerOptions::Step(mode, "bogus", 1), "borderless");  // from the default
  const PlayerOption& music = *PlayerOptions::Find("audio.music_volume");
  EXPECT_EQ(PlayerOptions::Step(music, 1.0, 1), 1.0);
  EXPECT_EQ(PlayerOptions::Step(music, 0.0, -1), 0.0);
  EXPECT_EQ(PlayerOptions::Step(music, 0.55, -1), 0.5);  // a hand-typed value joins the grid
  EXPECT_EQ(PlayerOptions::Display(music, 0.3), "30 %");
  const PlayerOption& look = *PlayerOptions::Find("mouse.look_sensitivity");
  EXPECT_EQ(PlayerOptions::Step(look, 7.5, 1), 4.0);  // beyond the screen's range: back onto it
  const PlayerOption& invert = *PlayerOptions::Find("mouse.invert_y");
  EXPECT_EQ(PlayerOptions::Step(invert, false, 1), true);
  EXPECT_EQ(PlayerOptions::Display(invert, true), "On");
}

}  // namespace
}  // namespace game
