// The robot mode's models, each drawn by its own orthographic camera into one cell of the screen
// (tests/app_window/robo_looks_scene.json, the transformations held half-way): every model loads
// without errors, fills a good share of its cell, and shows the colours a player knows it by.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::Picture;
using app_window::Rgb;

// Runs the game once on a virtual display, saves a screenshot of a scene laid out as a grid, and
// judges each model by counting pixels. The first call of Shot() starts that run and keeps its
// output and picture for both tests. Count() walks one cell and applies a colour predicate to each
// pixel; the table in the last test says which predicates each cell must satisfy and how often.
// Both tests assert that the picture loaded before anything reads pixels, because Picture does no
// checks of its own.
constexpr const char* kScene = FIRERIG_SOURCE_DIR "/tests/app_window/robo_looks_scene.json";
// Four columns of 320 make the 1280 pixels of width, and three rows of 240 the 720 of height.
// These sizes must agree with the --width and --height passed to the run and with the camera cells
// in the scene file.
constexpr int kColumns = 4, kCellW = 320, kCellH = 240;

using Match = std::function<bool(const Rgb&)>;

// Thresholds rather than an exact magenta, so slightly altered background pixels still count as
// background.
bool Background(const Rgb& c) { return c.r > 225 && c.g < 40 && c.b > 225; }
bool FireRed(const Rgb& c) { return c.r > 150 && c.g < 80 && c.b < 80; }
bool White(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Visor(const Rgb& c) { return c.b > 200 && c.g > 170 && c.r < 170; }
bool Yellow(const Rgb& c) { return c.r > 190 && c.g > 160 && c.b < 90; }
// Green may trail red by at most 8 while both stand clear of blue: (100, 105, 60) matches. Brown
// needs red more than 20 above green, so no pixel counts as both.
bool Olive(const Rgb& c) { return c.g >= c.r - 8 && c.r > c.b + 15 && c.g > c.b + 20 && c.g < 190 && c.g > 40; }
bool Orange(const Rgb& c) { return c.r > 220 && c.g > 80 && c.g < 200 && c.b < 110; }
bool PaleBlue(const Rgb& c) { return c.b > 220 && c.g > 200 && c.r > 150 && c.b > c.r + 10; }
// The predicates are not exclusive: (160, 220, 240) passes Visor, PaleBlue and Blue alike. Counts
// for different colours in one cell may therefore share pixels and should not be added up.
bool Blue(const Rgb& c) { return c.b > c.r + 60 && c.b > 150; }
bool Rose(const Rgb& c) { return c.r > 180 && c.g < 110 && c.b < 130 && c.b > 50; }
bool Brown(const Rgb& c) { return c.r > 80 && c.r < 160 && c.g > 50 && c.g < 110 && c.b < 90 && c.r > c.g + 20; }

struct LooksShot {
  // Declared first, so the folder exists before the run writes into it and is removed last.
  app_window::TempDir home{"robo-looks"};
  app_window::Run run;
  Picture picture;
  bool loaded = false;
  LooksShot() {
    const std::string shot = (home.path() / "looks.png").string();
    run = app_window::RunFirerig(home.path(), app_window::Xvfb(home.path()),
                                 std::string("--frames 20 --width 1280 --height 720 --scene-file '") + kScene +
                                     "' --screenshot-at-exit '" + shot + "'");
    // Tried even after a failed run; a missing file just leaves loaded false, and the tests then
    // print the run's output.
    loaded = picture.Load(shot);
  }
  // Pixels of the cell that match.
  int Count(int cell, const Match& match) const {
    // Cells are numbered row by row from the top left: cell 6 is column 2, row 1, and starts at
    // (640, 240).
    const int x0 = (cell % kColumns) * kCellW, y0 = (cell / kColumns) * kCellH;
    int n = 0;
    for (int y = y0; y < y0 + kCellH; ++y)
      for (int x = x0; x < x0 + kCellW; ++x) n += match(picture.At(x, y)) ? 1 : 0;
    return n;
  }
};

const LooksShot& Shot() {
  // Built on first use, so either test can run alone and running both still starts the game only
  // once.
  static const LooksShot shot;
  return shot;
}

TEST(RoboLookScreenshotTest, LoadsEveryModelWithoutErrors) {
  const LooksShot& shot = Shot();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  for (const std::string& line : app_window::UnexpectedErrors(shot.run.output)) ADD_FAILURE() << line;
}

TEST(RoboLookScreenshotTest, EachModelFillsItsCellInItsOwnColours) {
  const LooksShot& shot = Shot();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  struct Colour {
    const char* what;
    bool (*match)(const Rgb&);
    int atLeast;  // pixels of the cell's 76800
  };
  struct Cell {
    const char* model;
    // The lower bound catches a model that is missing or far too small, the upper one a model that
    // floods its cell. Both are exclusive.
    int minCover, maxCover;  // pixels that are not the magenta background
    std::vector<Colour> colours;
  };
  // The position in this table is the cell number, so the rows must keep the order of the cameras'
  // cells. Twelve rows fill the 4 by 3 grid; a thirteenth would make Count() read below the
  // picture.
  const Cell cells[] = {
      {"robot", 12000, 40000, {{"red paint", FireRed, 5000}, {"white trim", White, 800}, {"visor", Visor, 100}}},
      {"fire truck half-way", 10000, 45000, {{"red paint", FireRed, 1500}, {"white stripe", White, 300}}},
      {"sports car half-way", 10000, 45000, {{"yellow paint", Yellow, 2500}, {"the robot's red", FireRed, 1000}}},
      {"water truck half-way", 8000, 45000, {{"red paint", FireRed, 4000}}},
      {"soldier", 5000, 30000, {{"olive uniform", Olive, 3000}, {"red armband and goggles", FireRed, 15}}},
      {"armed vehicle", 12000, 50000, {{"olive armour", Olive, 8000}, {"red stripe", FireRed, 300}}},
      {"enemy projectile", 3000, 30000, {{"glowing orange", Orange, 2500}}},
      {"robot projectile", 3000, 30000, {{"pale blue water", PaleBlue, 2500}}},
      {"refugee", 4000, 30000, {{"blue shirt", Blue, 2000}}},
      {"refugee woman", 4000, 30000, {{"rose dress", Rose, 2500}}},
      {"refugee child", 3000, 30000, {{"yellow shirt", Yellow, 1500}}},
      {"refugee elder", 4000, 30000, {{"brown cardigan", Brown, 2000}}},
  };
  for (int i = 0; i < static_cast<int>(std::size(cells)); ++i) {
    const Cell& cell = cells[i];
    SCOPED_TRACE(cell.model);
    // Cover is everything that is not background, whatever its colour, so it also includes shades
    // that no predicate of the cell matches.
    const int cover = shot.Count(i, [](const Rgb& c) { return !Background(c); });
    EXPECT_GT(cover, cell.minCover) << "drawn pixels";
    EXPECT_LT(cover, cell.maxCover) << "drawn pixels";
    for (const Colour& colour : cell.colours) EXPECT_GT(shot.Count(i, colour.match), colour.atLeast) << colour.what;
  }
}

}  // namespace
