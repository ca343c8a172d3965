// The window under a virtual display: the demo scene file drawn with its sun, point and spot
// lights, shadows, particles, lines, a second camera's rectangle and the UI, saved as a PNG at
// exit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "tests/app_window/Picture.h"
#include "tests/app_window/Spawn.h"

namespace {

using app_window::RunFirerig;
using app_window::TempDir;
using app_window::Xvfb;

constexpr const char* kScene = FIRERIG_SOURCE_DIR "/tests/app_window/window_scene.json";

using app_window::Picture;
using app_window::Rgb;

// Each thing of the scene shows where the main camera sees it, in its own colour.
void ExpectTheSceneInItsColours(const Picture& picture) {
  struct Probe {
    const char* what;
    int x, y;
    bool (*matches)(const Rgb&);
  };
  const Probe probes[] = {
      {"sky above the horizon", 200, 130, [](const Rgb& c) { return c.b > 170 && c.b > c.r + 20; }},
      {"lit grass", 1000, 420, [](const Rgb& c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40; }},
      {"red box", 640, 400, [](const Rgb& c) { return c.r > 80 && c.r > 2 * c.g && c.r > 2 * c.b; }},
      {"blue ball", 820, 350, [](const Rgb& c) { return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 40; }},
      {"orange fire particles", 405, 385, [](const Rgb& c) { return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 90; }},
      {"yellow hose line", 470, 538, [](const Rgb& c) { return c.r > 200 && c.g > 170 && c.b < 90; }},
      {"yellow start button", 100, 600, [](const Rgb& c) { return c.r > 150 && c.g > 130 && c.b < 100; }},
      {"drone camera's rectangle (grass seen from above)", 965, 45,
       [](const Rgb& c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40; }},
      {"sky left of the drone rectangle", 925, 45, [](const Rgb& c) { return c.b > 170 && c.b > c.r + 20; }},
      {"water gauge, radial fill", 1215, 600, [](const Rgb& c) { return c.b > 180 && c.b > c.r + 80; }},
      {"grass where the gauge is not filled", 1140, 580,
       [](const Rgb& c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40; }},
  };
  for (const Probe& p : probes) {
    const Rgb c = picture.Mean(p.x, p.y, 3);
    EXPECT_TRUE(p.matches(c)) << p.what << " at " << p.x << "," << p.y << " is " << c;
  }
}

// Runs the scene for 30 frames at a fixed render scale and loads the last frame.
app_window::Run Shoot(const TempDir& home, double renderScale, Picture& picture, bool& loaded) {
  std::filesystem::create_directories(home.path() / "config" / "firerig");
  std::ofstream(home.path() / "config" / "firerig" / "settings.json") << "{\"render.scale\": " << renderScale << "}";
  const std::string shot = (home.path() / "shot.png").string();
  app_window::Run run = RunFirerig(home.path(), Xvfb(home.path()),
                                   std::string("--frames 30 --width 1280 --height 720 --scene-file '") + kScene +
                                       "' --screenshot-at-exit '" + shot + "'");
  loaded = picture.Load(shot);
  return run;
}

// Pixels of a rectangle whose right neighbour differs in luma by more than `jump`: hard edges.
int HardEdges(const Picture& picture, int x0, int y0, int x1, int y1, float jump) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (std::abs(picture.At(x, y).Luma() - picture.At(x + 1, y).Luma()) > jump) ++n;
  return n;
}

class WindowScreenshotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new TempDir("window");
    picture_ = new Picture;
    run_ = new app_window::Run(Shoot(*home_, 1.0, *picture_, loaded_));
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete run_;
    delete home_;
  }
  static TempDir* home_;
  static app_window::Run* run_;
  static Picture* picture_;
  static bool loaded_;
};

TempDir* WindowScreenshotTest::home_ = nullptr;
app_window::Run* WindowScreenshotTest::run_ = nullptr;
Picture* WindowScreenshotTest::picture_ = nullptr;
bool WindowScreenshotTest::loaded_ = false;

TEST_F(WindowScreenshotTest, RunsAndSavesTheLastFrame) {
  ASSERT_EQ(run_->exitCode, 0) << run_->output;
  EXPECT_NE(run_->output.find("Screenshot saved to "), std::string::npos) << run_->output;
  EXPECT_NE(run_->output.find("Window closed after 30 frames; median draw time "), std::string::npos) << run_->output;
  ASSERT_TRUE(loaded_);
  EXPECT_EQ(picture_->width(), 1280);
  EXPECT_EQ(picture_->height(), 720);
}

TEST_F(WindowScreenshotTest, IsNotBlank) {
  ASSERT_TRUE(loaded_) << run_->output;
  std::set<uint32_t> colours;
  int64_t empty = 0;
  for (int y = 0; y < picture_->height(); ++y)
    for (int x = 0; x < picture_->width(); ++x) {
      const Rgb c = picture_->At(x, y);
      colours.insert((static_cast<uint32_t>(c.r) >> 3) << 10 | (static_cast<uint32_t>(c.g) >> 3) << 5 |
                     (static_cast<uint32_t>(c.b) >> 3));
      // The colour where no camera draws (GlRenderer::kEmptyColor).
      if (std::abs(c.r - 23) < 3 && std::abs(c.g - 28) < 3 && std::abs(c.b - 38) < 3) ++empty;
    }
  EXPECT_GT(colours.size(), 200u);
  EXPECT_LT(empty, static_cast<int64_t>(picture_->width()) * picture_->height() / 100);
}

TEST_F(WindowScreenshotTest, ShowsTheSceneInItsColours) {
  ASSERT_TRUE(loaded_) << run_->output;
  ExpectTheSceneInItsColours(*picture_);
}

TEST_F(WindowScreenshotTest, TheBoxCastsASoftShadowOnTheGrass) {
  ASSERT_TRUE(loaded_) << run_->output;
  const Rgb lit = picture_->Mean(1000, 420);
  const Rgb shadow = picture_->Mean(545, 415);
  EXPECT_GT(shadow.g, shadow.r) << "the shadow is on grass: " << shadow;
  EXPECT_LT(shadow.Luma(), lit.Luma() * 0.6f) << "lit " << lit << ", shadow " << shadow;
  // Soft edge: along a row through the shadow's edge the brightness passes through middle values.
  int between = 0;
  for (int x = 500; x < 560; ++x) {
    const float l = picture_->At(x, 440).Luma();
    if (l > shadow.Luma() * 1.15f && l < lit.Luma() * 0.9f) ++between;
  }
  EXPECT_GE(between, 4) << "pixels between lit and shadowed";
}

// The magenta point light brightens the grass around it, fading with distance; the blue spot
// light lights a pool with an edge, and nothing beside it.
TEST_F(WindowScreenshotTest, PointAndSpotLightsLightTheGrassTheyReach) {
  ASSERT_TRUE(loaded_) << run_->output;
  const Rgb grass = picture_->Mean(1000, 420);
  const Rgb glow = picture_->Mean(250, 495), glowEdge = picture_->Mean(110, 495);
  EXPECT_GT(glow.r, grass.r + 50) << "glow " << glow << ", grass " << grass;
  EXPECT_GT(glow.b, grass.b + 50) << "glow " << glow << ", grass " << grass;
  EXPECT_LT(glowEdge.r, glow.r - 20) << "fading: " << glowEdge << " vs " << glow;
  const Rgb pool = picture_->Mean(1017, 488), beside = picture_->Mean(1150, 488);
  EXPECT_GT(pool.b, grass.b + 80) << "pool " << pool << ", grass " << grass;
  EXPECT_NEAR(beside.b, grass.b, 12) << "beside the pool " << beside << ", grass " << grass;
}

TEST_F(WindowScreenshotTest, DrawsTheUiTexts) {
  ASSERT_TRUE(loaded_) << run_->output;
  // The title's white letters on the sky, and the dark label on the button.
  int white = 0, dark = 0;
  for (int y = 25; y < 75; ++y)
    for (int x = 420; x < 860; ++x) {
      const Rgb c = picture_->At(x, y);
      if (c.r > 235 && c.g > 235 && c.b > 235) ++white;
    }
  for (int y = 610; y < 660; ++y)
    for (int x = 130; x < 250; ++x) {
      const Rgb c = picture_->At(x, y);
      if (c.Luma() < 70) ++dark;
    }
  EXPECT_GT(white, 500);
  EXPECT_GT(dark, 300);
}

// The same scene with the 3D scene drawn at half the window's width and height: the scene is
// all there, stretched to the window, and the UI is as sharp as at full scale.
class HalfScaleScreenshotTest : public WindowScreenshotTest {
 protected:
  static void SetUpTestSuite() {
    WindowScreenshotTest::SetUpTestSuite();
    halfHome_ = new TempDir("window-half");
    half_ = new Picture;
    halfRun_ = new app_window::Run(Shoot(*halfHome_, 0.5, *half_, halfLoaded_));
  }
  static void TearDownTestSuite() {
    delete half_;
    delete halfRun_;
    delete halfHome_;
    WindowScreenshotTest::TearDownTestSuite();
  }
  static TempDir* halfHome_;
  static app_window::Run* halfRun_;
  static Picture* half_;
  static bool halfLoaded_;
};

TempDir* HalfScaleScreenshotTest::halfHome_ = nullptr;
app_window::Run* HalfScaleScreenshotTest::halfRun_ = nullptr;
Picture* HalfScaleScreenshotTest::half_ = nullptr;
bool HalfScaleScreenshotTest::halfLoaded_ = false;

TEST_F(HalfScaleScreenshotTest, DrawsTheSceneStretchedToTheWindowAndKeepsTheUiSharp) {
  ASSERT_EQ(halfRun_->exitCode, 0) << halfRun_->output;
  EXPECT_NE(halfRun_->output.find("Render scale: 0.50"), std::string::npos) << halfRun_->output;
  EXPECT_NE(halfRun_->output.find("render scale at the end 0.50"), std::string::npos) << halfRun_->output;
  ASSERT_TRUE(halfLoaded_ && loaded_);
  ASSERT_EQ(half_->width(), 1280);
  ASSERT_EQ(half_->height(), 720);
  ExpectTheSceneInItsColours(*half_);
  // The title's letters (UI, window resolution) keep their hard edges; the scene's edges are
  // softened by the stretch, so the whole scene below the title has fewer of them.
  const int uiFull = HardEdges(*picture_, 420, 25, 860, 75, 25.0f);
  const int uiHalf = HardEdges(*half_, 420, 25, 860, 75, 25.0f);
  EXPECT_GT(uiFull, 500);
  EXPECT_GT(uiHalf, uiFull * 9 / 10) << "full " << uiFull << ", half " << uiHalf;
  const int sceneFull = HardEdges(*picture_, 300, 300, 900, 560, 40.0f);
  const int sceneHalf = HardEdges(*half_, 300, 300, 900, 560, 40.0f);
  EXPECT_GT(sceneFull, 200);
  EXPECT_LT(sceneHalf, sceneFull / 2) << "full " << sceneFull << ", half " << sceneHalf;
}

}  // namespace
