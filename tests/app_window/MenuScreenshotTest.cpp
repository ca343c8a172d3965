// The main menu in the window under a virtual display: the title, the coin balance, the buttons
// in their colours and the keyboard focus on PLAY, with nothing logged as an error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::Picture;
using app_window::Rgb;

// One window run on the main menu, made at the first use and shared by the tests below.
struct MenuShot {
  // Declared first, so the folder exists before the run writes into it and is removed after the
  // other members are gone.
  app_window::TempDir home{"menu"};
  app_window::Run run;
  Picture picture;
  bool loaded = false;
  // Only records the outcome: gtest's fatal assertions cannot be used in a constructor, so each
  // test checks loaded, and the first one the exit code. The quotes keep the scene name, which has
  // a space, in one argument.
  MenuShot() {
    const std::string shot = (home.path() / "menu.png").string();
    run = app_window::RunFirerig(home.path(), app_window::Xvfb(home.path()),
                                 "--frames 30 --width 1280 --height 720 --scene 'Main Menu' --screenshot-at-exit '" +
                                     shot + "'");
    loaded = picture.Load(shot);
  }
  // Pixels in the rect (left, top, right, bottom) that match.
  int Count(int x0, int y0, int x1, int y1, bool (*matches)(const Rgb&)) const {
    // The right and bottom edges are excluded, so a rect covers (x1 - x0) * (y1 - y0) pixels.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += matches(picture.At(x, y)) ? 1 : 0;
    return n;
  }
};

// The static local starts the window on the first call and keeps the result, a failed one
// included, for the rest of the process.
const MenuShot& Shot() {
  static const MenuShot shot;
  return shot;
}

bool Yellow(const Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool White(const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; }

// A picture can come out right although something was logged, so the output is searched as well,
// and each unexpected line is reported as its own failure.
TEST(MenuScreenshotTest, OpensWithoutErrors) {
  const MenuShot& shot = Shot();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  for (const std::string& line : app_window::UnexpectedErrors(shot.run.output)) ADD_FAILURE() << line;
}

TEST(MenuScreenshotTest, ShowsTheButtonsInTheirColoursAndTheFocusOnPlay) {
  const MenuShot& shot = Shot();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  struct Probe {
    const char* what;
    int x, y;
    bool (*matches)(const Rgb&);
  };
  // Single pixels, tested by how the channels compare rather than by exact colours. The points at
  // x 446 work as a pair: yellow beside PLAY and not yellow beside GARAGE shows that the frame
  // marks the focused button alone. The lambdas capture nothing, which lets them convert to the
  // plain function pointer.
  const Probe probes[] = {
      {"orange PLAY button", 500, 320, [](const Rgb& c) { return c.r > 170 && c.g > 50 && c.g < 130 && c.b < 60; }},
      {"blue GARAGE button", 500, 410, [](const Rgb& c) { return c.b > 150 && c.b > c.r + 80; }},
      {"green free-coins button", 480, 505, [](const Rgb& c) { return c.g > 90 && c.g > c.r + 30 && c.g > c.b + 30; }},
      {"red QUIT button", 60, 330, [](const Rgb& c) { return c.r > 110 && c.r > 2 * c.g; }},
      {"grey SETTINGS button above it", 60, 128, [](const Rgb& c) { return c.b >= c.r && c.Luma() > 35 && c.Luma() < 110; }},
      {"dark blue background", 640, 560, [](const Rgb& c) { return c.b > c.r && c.Luma() < 60; }},
      {"focus frame left of PLAY", 446, 300, Yellow},
      {"focus frame above PLAY", 640, 254, Yellow},
      {"no focus frame around GARAGE", 446, 400, [](const Rgb& c) { return !Yellow(c); }},
      {"gold coin", 1056, 54, Yellow},
  };
  for (const Probe& p : probes) {
    const Rgb c = shot.picture.At(p.x, p.y);
    // Not fatal, so one run lists every probe that is off, with the colour found there.
    EXPECT_TRUE(p.matches(c)) << p.what << " at " << p.x << "," << p.y << " is " << c;
  }
}

TEST(MenuScreenshotTest, DrawsTheTitleTheBalanceAndTheLabels) {
  const MenuShot& shot = Shot();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  // Text is judged by the number of pixels in its colour, not read: the title needs over 1500 of
  // the 280 * 60 = 16800 in its rect.
  EXPECT_GT(shot.Count(500, 55, 780, 115, Yellow), 1500) << "the FIRERIG title";
  EXPECT_GT(shot.Count(1080, 38, 1140, 70, Yellow), 150) << "the coin balance";
  EXPECT_GT(shot.Count(590, 285, 690, 320, White), 200) << "PLAY";
  EXPECT_GT(shot.Count(420, 650, 570, 675, White), 150) << "MORE GAMES";
  // The limit of 10 allows a few stray bright pixels among 144000, far fewer than a label would
  // add.
  EXPECT_LT(shot.Count(880, 200, 1240, 600, White), 10) << "nothing beside the column";
}

}  // namespace
