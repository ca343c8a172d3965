// The garage and the level selection in the window under a virtual display: the truck on its
// turntable with the buttons of an owned and of a locked truck, the mode panel with its locked
// modes, and the level row of career mode with the open, watch-video and locked cards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::Picture;
using app_window::Rgb;

// One window run of a scene after saving the given integer preferences.
struct ScreenShot {
  // Comes first because the constructor builds its paths from it: the saved preferences, the
  // virtual display and the screenshot live below this folder.
  app_window::TempDir home;
  app_window::Run run;
  Picture picture;
  // Stays false until the PNG has been read, so tests assert it before they look at pixels.
  bool loaded = false;
  // Saves the preferences with the game's own prefs tool, then runs the scene for 30 frames at
  // 1280x720 on a virtual display and loads the picture taken at exit. The preferences have to be
  // written first, as the scene starts from them.
  ScreenShot(const std::string& name, const std::string& args, std::initializer_list<std::pair<const char*, int>> prefs)
      : home(name) {
    for (const auto& [key, value] : prefs) {
      // The quotes matter: keys such as Purchased Character0 contain a space.
      const std::string cmd = "'" + std::string(FIRERIG_BINARY) + "' prefs --data-dir '" + (home.path() / "data").string() +
                              "' set '" + key + "' int " + std::to_string(value) + " >/dev/null 2>&1";
      // Has to be EXPECT: the ASSERT macros return from the function, which a constructor does not
      // allow.
      EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    const std::string shot = (home.path() / (name + ".png")).string();
    run = app_window::RunFirerig(home.path(), app_window::Xvfb(home.path()),
                                 "--frames 30 --width 1280 --height 720 " + args + " --screenshot-at-exit '" + shot + "'");
    loaded = picture.Load(shot);
  }
  // Counts matching pixels in a rectangle whose right and bottom edges are left out: 540,35 to
  // 740,80 covers 200 * 45 = 9000 pixels. Used for text, where a single probe could land between
  // two strokes.
  int Count(int x0, int y0, int x1, int y1, bool (*matches)(const Rgb&)) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += matches(picture.At(x, y)) ? 1 : 0;
    return n;
  }
  // Every error line but the expected ones (see app_window::UnexpectedErrors).
  void ExpectNoErrors() const {
    // Adds one failure per line and carries on, so a run reports its unexpected errors together
    // with the pixel checks.
    for (const std::string& line : app_window::UnexpectedErrors(run.output)) ADD_FAILURE() << line;
  }
};

// One pixel to test, in coordinates of the 1280x720 picture. matches is a plain function pointer,
// so lambdas given here must not capture.
struct Probe {
  const char* what;
  int x, y;
  bool (*matches)(const Rgb&);
};

void ExpectProbes(const ScreenShot& shot, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    const Rgb c = shot.picture.At(p.x, p.y);
    // Prints the colour found, which helps to tell a moved layout from a changed shade.
    EXPECT_TRUE(p.matches(c)) << p.what << " at " << p.x << "," << p.y << " is " << c;
  }
}

bool Yellow(const Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool White(const Rgb& c) { return c.r > 220 && c.g > 220 && c.b > 220; }
// Green below 130 keeps this apart from Yellow, which needs more than 160.
bool Orange(const Rgb& c) { return c.r > 170 && c.g > 50 && c.g < 130 && c.b < 60; }
// Compares ratios so that shading matters less: 100,20,20 passes, while 100,30,20 fails because
// 100 is not above 4 * 30.
bool Red(const Rgb& c) { return c.r > 80 && c.r > 4 * c.g && c.r > 4 * c.b; }
// The two differences together keep red and blue less than 30 apart, in either direction. White
// pixels pass as well.
bool Grey(const Rgb& c) { return c.Luma() > 140 && c.r - c.b < 30 && c.b - c.r < 30; }

// The garage opens on the saved truck: 0 (owned, from the menu's first-run gift) or 2 (locked).
const ScreenShot& OwnedTruck() {
  // The static starts the game on the first call and keeps the picture for later ones. Failures
  // inside the constructor count against the test that called first.
  static const ScreenShot shot("garage_owned", "--scene 'Character Selection'", {{"Purchased Character0", 1}});
  return shot;
}
const ScreenShot& LockedTruck() {
  // Truck 2 is selected but has no purchase entry, which is what makes the garage show it as
  // locked.
  static const ScreenShot shot("garage_locked", "--scene 'Character Selection'",
                               {{"Purchased Character0", 1}, {"Selected Character", 2}});
  return shot;
}
const ScreenShot& ModePanel() {
  // No preferences are saved, so the panel appears as on a first start.
  static const ScreenShot shot("modes", "--scene 'Level Selection'", {});
  return shot;
}
const ScreenShot& CareerLevels() {
  // With --mode 1 the scene opens on the level row, where the run above shows the mode panel.
  static const ScreenShot shot("levels", "--scene 'Level Selection' --mode 1", {});
  return shot;
}

TEST(FrontendScreenshotTest, TheGarageShowsTheRedTruckOnItsTurntableWithSelectFocused) {
  const ScreenShot& shot = OwnedTruck();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  shot.ExpectNoErrors();
  // The point 400,152 is also probed for the locked truck. Here it must show the bluish
  // background, there the dark banner.
  ExpectProbes(shot, {
                         {"red truck body", 520, 300, Red},
                         {"red truck cab", 700, 330, Red},
                         {"lit turntable", 400, 500, Grey},
                         {"dark floor", 100, 500, [](const Rgb& c) { return c.Luma() < 110; }},
                         {"orange SELECT button", 560, 665, Orange},
                         {"focus frame above SELECT", 640, 598, Yellow},
                         {"focus frame left of SELECT", 487, 645, Yellow},
                         {"no lock banner", 400, 152, [](const Rgb& c) { return c.b > c.r + 20; }},
                     });
  EXPECT_GT(shot.Count(540, 35, 740, 80, Yellow), 800) << "the GARAGE title";
  EXPECT_GT(shot.Count(585, 632, 695, 660, White), 150) << "SELECT";
}

TEST(FrontendScreenshotTest, ALockedTruckShowsItsOwnPaintThePriceAndTheTrial) {
  const ScreenShot& shot = LockedTruck();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  shot.ExpectNoErrors();
  // 520,300 is the pixel that is red for the owned truck. Channels less than 15 apart rule out red
  // paint, so the truck must wear its own colour.
  ExpectProbes(shot, {
                         {"white truck body (grey in the shade)", 520, 300,
                          [](const Rgb& c) { return c.Luma() > 90 && c.r - c.b < 15 && c.b - c.r < 15; }},
                         {"green BUY button", 560, 670, [](const Rgb& c) { return c.g > 80 && c.g > c.r + 30; }},
                         {"blue FREE TRIAL button", 940, 670, [](const Rgb& c) { return c.b > 150 && c.b > c.r + 80; }},
                         {"dark lock banner", 400, 152, [](const Rgb& c) { return c.Luma() < 40; }},
                     });
  EXPECT_GT(shot.Count(600, 645, 680, 672, White), 60) << "the price 594";
  EXPECT_GT(shot.Count(420, 140, 860, 165, Yellow), 120) << "the lock banner's text";
}

TEST(FrontendScreenshotTest, TheModePanelShowsCareerOpenAndTheOtherModesLocked) {
  const ScreenShot& shot = ModePanel();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  shot.ExpectNoErrors();
  ExpectProbes(shot, {
                         {"orange career card", 260, 300, Orange},
                         {"dimmed challenge card", 560, 460, [](const Rgb& c) { return c.Luma() < 60; }},
                         {"dimmed robot card", 940, 460, [](const Rgb& c) { return c.Luma() < 60; }},
                         {"focus frame left of career", 96, 330, Yellow},
                         {"no poster over the cards", 640, 600, [](const Rgb& c) { return c.b > c.r; }},
                     });
  EXPECT_GT(shot.Count(470, 40, 810, 95, Yellow), 1500) << "SELECT MODE";
  // The two LOCKED boxes have the same size and lie 380 pixels apart, like the probes on the two
  // dimmed cards. A layout change has to move both pairs.
  EXPECT_GT(shot.Count(595, 318, 685, 340, White), 100) << "LOCKED on challenge";
  EXPECT_GT(shot.Count(975, 318, 1065, 340, White), 100) << "LOCKED on robot";
  EXPECT_GT(shot.Count(150, 240, 370, 275, White), 300) << "CAREER MODE";
}

TEST(FrontendScreenshotTest, CareerModeShowsLevelOneEnlargedLevelTwoByVideoAndTheRestLocked) {
  const ScreenShot& shot = CareerLevels();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  shot.ExpectNoErrors();
  // Level 2 is told from the locked cards by its green: at least 31 above red, where levels 3 and
  // 4 just have to be dark. The level 5 probe sits near the right edge of the 1280-pixel picture.
  ExpectProbes(shot, {
                         {"gold card of level 1", 120, 450, [](const Rgb& c) { return c.r > 200 && c.g > 120 && c.b < 90; }},
                         {"green watch-video card of level 2", 420, 540, [](const Rgb& c) { return c.g > 70 && c.g > c.r + 30; }},
                         {"dark locked card of level 3", 720, 540, [](const Rgb& c) { return c.Luma() < 50; }},
                         {"dark locked card of level 4", 1000, 540, [](const Rgb& c) { return c.Luma() < 50; }},
                         {"level 5 clipped by the row", 1225, 300, [](const Rgb& c) { return c.Luma() < 60; }},
                     });
  EXPECT_GT(shot.Count(465, 40, 815, 95, Yellow), 1500) << "CAREER MODE";
  EXPECT_GT(shot.Count(125, 280, 270, 320, White), 300) << "LEVEL 1";
  EXPECT_GT(shot.Count(395, 380, 575, 420, White), 200) << "WATCH A VIDEO";
}

}  // namespace
