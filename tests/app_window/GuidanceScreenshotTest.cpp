// Guidance in the window under a virtual display: career level 1's drive phase with the
// autopilot at the wheel shows the checkpoint arrow over the truck, the minimap as a picture of
// the city with the player's arrow in its middle and the markers over the objectives; with the
// on-road route switched on remotely the route ribbon lies on the road ahead of the truck and on
// the minimap; and a
// fire behind the camera gets an edge arrow with its distance at the side it lies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::Picture;
using app_window::Rgb;

constexpr const char* kScene = FIRERIG_SOURCE_DIR "/tests/app_window/guidance_scene.json";
// Frames of 1/60 s the autopilot plays before the picture: the truck is driving to checkpoint 1.
constexpr int kDriveFrames = 240;

struct Shot {
  app_window::TempDir home{"guidance"};
  app_window::Run run;
  Picture picture;
  bool loaded = false;
  // `remote`: remote values the run fetches (a JSON object), or empty for the defaults.
  Shot(const std::string& args, const std::string& remote) {
    // The scene at full scale, so its pixels do not depend on how fast the machine draws.
    std::filesystem::create_directories(home.path() / "config" / "firerig");
    std::ofstream settings(home.path() / "config" / "firerig" / "settings.json");
    settings << "{\"render.scale\": 1";
    if (!remote.empty()) {
      std::ofstream(home.path() / "remote.json") << remote;
      settings << ", \"remote_config.source\": \"" << (home.path() / "remote.json").string() << "\"";
    }
    settings << "}";
    settings.close();
    const std::string shot = (home.path() / "shot.png").string();
    run = app_window::RunFirerig(home.path(), app_window::Xvfb(home.path()),
                                 args + " --width 1280 --height 720 --screenshot-at-exit '" + shot + "'");
    loaded = picture.Load(shot);
  }
  int Count(int x0, int y0, int x1, int y1, bool (*matches)(const Rgb&)) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += matches(picture.At(x, y)) ? 1 : 0;
    return n;
  }
};

std::string Level1(int frames) {
  return "--scene Gameplay1 --mode 1 --level 1 --watch-autoplay --frames " + std::to_string(frames);
}

const Shot& Drive() {
  static const Shot shot(Level1(kDriveFrames), "");
  return shot;
}
const Shot& DriveWithRoute() {
  static const Shot shot(Level1(kDriveFrames), "{\"KEL4_CanShowOnRoadNav\": true}");
  return shot;
}
const Shot& FireBehind() {
  static const Shot shot(std::string("--frames 20 --scene-file '") + kScene + "'", "");
  return shot;
}

// The arrow's lit green; the checkpoint's see-through green is darker.
bool ArrowGreen(const Rgb& c) { return c.g > 200 && c.r < 150 && c.b < 190 && c.g - c.r > 90; }
// The truck's map colour and the white outline of the player's arrow.
bool PlayerRed(const Rgb& c) { return c.r > 200 && c.g < 110 && c.b < 100; }
bool White(const Rgb& c) { return c.r > 225 && c.g > 225 && c.b > 225; }
// The map's rim: a two-pixel white line whose smoothed edge pixels land a little below white.
bool RimWhite(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool RouteCyan(const Rgb& c) { return c.b > 170 && c.g > 150 && c.r < 130; }
bool Magenta(const Rgb& c) { return c.r > 200 && c.b > 200 && c.g < 80; }
bool Green(const Rgb& c) { return c.g > 200 && c.r < 120 && c.b < 150; }

void ExpectNoErrors(const app_window::Run& run) {
  for (const std::string& line : app_window::UnexpectedErrors(run.output)) ADD_FAILURE() << line;
}

// One test per window run: each test is a process of its own under CTest.
TEST(GuidanceScreenshotTest, TheDrivePhaseShowsTheArrowOverTheTruckAndTheMinimapAsAMap) {
  const Shot& shot = Drive();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  ExpectNoErrors(shot.run);
  EXPECT_NE(shot.run.output.find("checkpoint 1 of 3"), std::string::npos) << shot.run.output;
  // The arrow over the truck, in the middle of the picture's upper half.
  EXPECT_GT(shot.Count(520, 120, 760, 280, ArrowGreen), 800);
  // The map sits at (200, 370) with a radius of 120 pixels; the player's arrow in its middle.
  EXPECT_GT(shot.Count(186, 350, 214, 392, PlayerRed), 80);
  EXPECT_GT(shot.Count(186, 350, 214, 392, White), 15);
  // Roads, blocks and buildings: many colours inside the circle, a white rim around it.
  std::set<int> colours;
  for (int y = 300; y < 440; ++y)
    for (int x = 130; x < 270; ++x) {
      const Rgb c = shot.picture.At(x, y);
      colours.insert(static_cast<int>(c.r) / 16 * 256 + static_cast<int>(c.g) / 16 * 16 + static_cast<int>(c.b) / 16);
    }
  EXPECT_GT(colours.size(), 25u);
  EXPECT_GT(shot.Count(76, 360, 86, 380, RimWhite), 10);   // the rim's left side
  EXPECT_GT(shot.Count(314, 360, 324, 380, RimWhite), 10); // and its right side
  // The on-road route is off by default: the road behind the truck is bare, and so is the map.
  EXPECT_LT(shot.Count(500, 500, 780, 640, RouteCyan), 100);
  EXPECT_LT(shot.Count(190, 270, 220, 345, RouteCyan), 5);
}

TEST(GuidanceScreenshotTest, TheOnRoadRouteLiesOnTheRoadAheadOfTheTruck) {
  const Shot& shot = DriveWithRoute();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  ExpectNoErrors(shot.run);
  EXPECT_NE(shot.run.output.find("KEL4_CanShowOnRoadNav Value:true"), std::string::npos) << shot.run.output;
  // Below the truck towards the camera and ahead of it up the road.
  EXPECT_GT(shot.Count(500, 500, 780, 640, RouteCyan), 5000);
  EXPECT_GT(shot.Count(600, 180, 760, 300, RouteCyan), 300);
  // The minimap draws it too, from the player's arrow up the road.
  EXPECT_GT(shot.Count(190, 270, 220, 345, RouteCyan), 40);
}

TEST(GuidanceScreenshotTest, AFireBehindTheCameraGetsAnEdgeArrowOnItsSide) {
  const Shot& shot = FireBehind();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  ExpectNoErrors(shot.run);
  // Behind and to the left: the arrow stands at the left edge, a little below the middle (the
  // camera looks down a little, so behind it a fire at its own height lies below its up axis).
  EXPECT_GT(shot.Count(0, 400, 100, 560, Magenta), 250);
  EXPECT_EQ(shot.Count(100, 0, 1280, 720, Magenta), 0);
  EXPECT_EQ(shot.Count(0, 0, 100, 400, Magenta), 0);
  // Its distance text sits inside of it: white text on a dark label.
  EXPECT_GT(shot.Count(55, 455, 130, 500, White), 40);
  // The checkpoint ahead is on screen: its box brackets are drawn around it, not at an edge.
  EXPECT_GT(shot.Count(560, 300, 720, 460, Green), 60);
}

}  // namespace
