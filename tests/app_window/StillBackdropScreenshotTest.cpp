// A panel with a StillBackdrop behind it, shown from the first frame (tests/app_window/
// still_scene.json): the window draws the first frame it kept, darkened, instead of the cameras,
// so the falling ball stays where it started and the sky and the box are dimmed; the panel
// itself is drawn over the still at full brightness.
#include <gtest/gtest.h>

#include <string>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::Picture;
using app_window::Rgb;

constexpr const char* kScene = FIRERIG_SOURCE_DIR "/tests/app_window/still_scene.json";

struct StillShot {
  app_window::TempDir home{"still"};
  app_window::Run run;
  Picture picture;
  bool loaded = false;
  StillShot() {
    const std::string shot = (home.path() / "still.png").string();
    run = app_window::RunFirerig(home.path(), app_window::Xvfb(home.path()),
                                 std::string("--frames 90 --width 1280 --height 720 --scene-file '") + kScene +
                                     "' --screenshot-at-exit '" + shot + "'");
    loaded = picture.Load(shot);
  }
};

const StillShot& Shot() {
  static const StillShot shot;
  return shot;
}

TEST(StillBackdropScreenshotTest, ShowsTheKeptFrameDimmedBehindThePanel) {
  const StillShot& shot = Shot();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  for (const std::string& line : app_window::UnexpectedErrors(shot.run.output)) ADD_FAILURE() << line;
  struct Probe {
    const char* what;
    int x, y;
    bool (*matches)(const Rgb&);
  };
  const Probe probes[] = {
      // The sky gradient drawn live is bright (blue above 170); the still keeps under half of it.
      {"dimmed sky", 300, 150, [](const Rgb& c) { return c.b > 40 && c.b < 120 && c.b > c.r; }},
      {"dimmed red box", 440, 410, [](const Rgb& c) { return c.r > 30 && c.r < 110 && c.r > 2 * c.g; }},
      // Ninety frames after the first the ball has long fallen; the still shows it up high.
      {"ball where it started", 850, 50, [](const Rgb& c) { return c.b > 50 && c.b > c.r + 25 && c.b < 140; }},
      {"the panel over the still, full bright", 640, 620, [](const Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 90; }},
  };
  for (const Probe& p : probes) {
    const Rgb c = shot.picture.Mean(p.x, p.y, 3);
    EXPECT_TRUE(p.matches(c)) << p.what << " at " << p.x << "," << p.y << " is " << c;
  }
}

}  // namespace
