// The eight fire trucks of the garage, each drawn side-on by its own orthographic camera into one
// cell of the screen (tests/app_window/trucks_scene.json, the trucks held still as the garage
// shows them): every truck is drawn, and no two trucks have the same outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::Picture;
using app_window::Rgb;

constexpr const char* kScene = FIRERIG_SOURCE_DIR "/tests/app_window/trucks_scene.json";
constexpr int kColumns = 4, kRows = 2, kCellW = 320, kCellH = 360;

struct TrucksShot {
  app_window::TempDir home{"trucks"};
  app_window::Run run;
  Picture picture;
  bool loaded = false;
  TrucksShot() {
    const std::string shot = (home.path() / "trucks.png").string();
    run = app_window::RunFirerig(home.path(), app_window::Xvfb(home.path()),
                                 std::string("--frames 20 --width 1280 --height 720 --scene-file '") + kScene +
                                     "' --screenshot-at-exit '" + shot + "'");
    loaded = picture.Load(shot);
  }
  // The cell's pixels that are not the magenta background: the truck's outline.
  std::vector<bool> Outline(int truck) const {
    const int x0 = (truck % kColumns) * kCellW, y0 = (truck / kColumns) * kCellH;
    std::vector<bool> mask(static_cast<size_t>(kCellW) * kCellH);
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x) {
        const Rgb c = picture.At(x0 + x, y0 + y);
        const bool background = c.r > 225 && c.g < 40 && c.b > 225;
        mask[static_cast<size_t>(y) * kCellW + x] = !background;
      }
    return mask;
  }
};

const TrucksShot& Shot() {
  static const TrucksShot shot;
  return shot;
}

TEST(TruckOutlineScreenshotTest, LoadsEveryTruckWithoutErrors) {
  const TrucksShot& shot = Shot();
  ASSERT_EQ(shot.run.exitCode, 0) << shot.run.output;
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  for (const std::string& line : app_window::UnexpectedErrors(shot.run.output)) ADD_FAILURE() << line;
}

TEST(TruckOutlineScreenshotTest, EachTruckIsDrawnWithWheelsCabAndLadder) {
  const TrucksShot& shot = Shot();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  for (int t = 0; t < kColumns * kRows; ++t) {
    SCOPED_TRACE(t);
    const std::vector<bool> mask = shot.Outline(t);
    const auto covered = std::count(mask.begin(), mask.end(), true);
    // A truck of about nine metres in a view ten metres wide: a good share of its cell, not all.
    EXPECT_GT(covered, kCellW * kCellH / 8);
    EXPECT_LT(covered, kCellW * kCellH / 2);
    // Its outline is taller than a plain box: the ladder rides above the body, the wheels below.
    int top = kCellH, bottom = 0;
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        if (mask[static_cast<size_t>(y) * kCellW + x]) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GT(bottom - top, 90) << "outline from row " << top << " to " << bottom;
  }
}

TEST(TruckOutlineScreenshotTest, NoTwoTrucksShareAnOutline) {
  const TrucksShot& shot = Shot();
  ASSERT_TRUE(shot.loaded) << shot.run.output;
  std::vector<std::vector<bool>> outlines;
  for (int t = 0; t < kColumns * kRows; ++t) outlines.push_back(shot.Outline(t));
  for (size_t a = 0; a < outlines.size(); ++a)
    for (size_t b = a + 1; b < outlines.size(); ++b) {
      int differ = 0, either = 0;
      for (size_t i = 0; i < outlines[a].size(); ++i) {
        differ += outlines[a][i] != outlines[b][i] ? 1 : 0;
        either += outlines[a][i] || outlines[b][i] ? 1 : 0;
      }
      // At least 4 % of the two outlines' union is covered by only one of them.
      EXPECT_GT(differ * 25, either) << "trucks " << a << " and " << b << ": " << differ << " of " << either
                                     << " pixels differ";
    }
}

}  // namespace
