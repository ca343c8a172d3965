// What a player must see of fire and water, checked in pictures drawn under a virtual display:
// a stream scene (a nozzle spraying towards a fire in front of a textured wall) and the real
// level in the hose, ladder and remote-truck roles, each drawn at the end of a scenario.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::Picture;
using app_window::Rgb;

// Flame: bright red-orange to yellow. Water: pale blue, bluer than red. Smoke: dark and grey.
bool Flame(const Rgb& c) { return c.r > 220 && c.g > 100 && c.b < 150 && c.r > c.b + 90; }
bool Water(const Rgb& c) { return c.b > 200 && c.g > 170 && c.b > c.r + 8; }
bool Smoke(const Rgb& c) { return c.Luma() < 90 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20; }

struct Box {
  int x0, y0, x1, y1;
};

// Pixels in the box that match, and their mean position.
struct Found {
  int count = 0;
  float x = 0, y = 0;
};
Found Count(const Picture& p, Box b, bool (*matches)(const Rgb&)) {
  Found f;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      if (matches(p.At(x, y))) {
        ++f.count;
        f.x += static_cast<float>(x);
        f.y += static_cast<float>(y);
      }
  if (f.count > 0) f.x /= static_cast<float>(f.count), f.y /= static_cast<float>(f.count);
  return f;
}

// One picture per run, made at first use and shared by the tests.
struct Shot {
  app_window::TempDir home{"look"};
  app_window::Run run;
  Picture picture;
  bool loaded = false;
  explicit Shot(const std::string& args) {
    const std::string file = (home.path() / "shot.png").string();
    run = app_window::RunFirerig(home.path(), app_window::Xvfb(home.path()),
                                 args + " --width 1280 --height 720 --screenshot-at-exit '" + file + "'");
    loaded = picture.Load(file);
  }
};

const Shot& StreamScene() {
  static const Shot shot(std::string("--frames 60 --scene-file '") + FIRERIG_SOURCE_DIR +
                         "/tests/app_window/stream_scene.json'");
  return shot;
}

// A picture of the state a scenario of this folder ends in.
const Shot& ScenarioShot(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Shot>> shots;  // one run per scenario and process
  std::unique_ptr<Shot>& shot = shots[name];
  if (!shot)
    shot = std::make_unique<Shot>(std::string("--scenario '") + FIRERIG_SOURCE_DIR + "/tests/app_window/" + name + ".json'");
  return *shot;
}

TEST(LookScreenshotTest, FlamesBurnAboveTheFireWithDarkSmokeRisingOverThem) {
  const Shot& shot = StreamScene();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  // The fire stands at about (910, 395) on the screen.
  const Found flames = Count(shot.picture, {840, 280, 1000, 420}, Flame);
  EXPECT_GT(flames.count, 1500) << "flame-coloured pixels above the fire";
  const Found smoke = Count(shot.picture, {820, 40, 1040, 280}, Smoke);
  EXPECT_GT(smoke.count, 15000) << "dark smoke above the flames";
  EXPECT_LT(smoke.y, flames.y - 60) << "the smoke rises over the flames";
}

TEST(LookScreenshotTest, TheWaterArcsFromTheNozzleToTheFire) {
  const Shot& shot = StreamScene();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  // Every stretch of the way from the nozzle (about x 290) to the fire's glow (from about x 820;
  // the flames drawn over it tint the last drops) shows water.
  for (int x = 300; x < 820; x += 40) {
    const Found w = Count(shot.picture, {x, 260, x + 40, 420}, Water);
    EXPECT_GT(w.count, 150) << "water between x " << x << " and " << x + 40;
  }
}

TEST(LookScreenshotTest, TheWallShowsItsWindowGridAndTheSkyItsGradient) {
  const Shot& shot = StreamScene();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  const Found dark = Count(shot.picture, {300, 40, 800, 250}, [](const Rgb& c) { return c.Luma() < 60; });
  const Found wall = Count(shot.picture, {300, 40, 800, 250}, [](const Rgb& c) { return c.r > 110 && c.r > c.b + 25; });
  EXPECT_GT(dark.count, 8000) << "window panes";
  EXPECT_GT(wall.count, 30000) << "brick-red wall between them";
  // Right of the wall: a deeper blue high up than at the horizon.
  const Rgb high = shot.picture.Mean(1200, 20), low = shot.picture.Mean(1200, 290);
  EXPECT_GT(high.b - high.r, low.b - low.r + 15) << "high " << high << ", horizon " << low;
}

// In each role's own camera the water shows in the middle of the screen next to the burning fire.
TEST(LookScreenshotTest, EveryRoleSeesItsWaterAndTheFire) {
  struct View {
    const char* scenario;
    Box water, fire;  // where the stream and the fire stand on the screen (below the fire panel)
    int waterPixels, flamePixels;
  };
  const View views[] = {
      {"look_hose", {300, 190, 1000, 520}, {300, 190, 1000, 520}, 1200, 8000},
      {"look_ladder", {450, 320, 700, 450}, {450, 190, 700, 320}, 400, 600},
      {"look_remote_truck", {580, 240, 700, 380}, {850, 240, 1050, 380}, 500, 600},
  };
  for (const View& v : views) {
    const Shot& shot = ScenarioShot(v.scenario);
    ASSERT_EQ(shot.run.exitCode, 0) << v.scenario << ": " << shot.run.output;
    ASSERT_TRUE(shot.loaded) << v.scenario << ": " << shot.run.output;
    EXPECT_NE(shot.run.output.find("\"passed\":true"), std::string::npos) << shot.run.output;
    const Found water = Count(shot.picture, v.water, Water), flames = Count(shot.picture, v.fire, Flame);
    EXPECT_GT(water.count, v.waterPixels) << v.scenario << ": water pixels";
    EXPECT_GT(flames.count, v.flamePixels) << v.scenario << ": flame pixels";
  }
}

}  // namespace
