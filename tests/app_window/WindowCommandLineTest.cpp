// The window's flags and failures: help, a missing display, bad scene files and screenshot paths.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app_window/Spawn.h"

namespace {

using app_window::RunFirerig;
using app_window::TempDir;
using app_window::Xvfb;

TEST(WindowCommandLineTest, HelpListsTheWindowFlagsAndKeys) {
  TempDir home("window-help");
  const app_window::Run help = RunFirerig(home.path(), "", "--help");
  EXPECT_EQ(help.exitCode, 0);
  // F1 and F12 are keys, the rest are flags with their value names. A failure prints the text that
  // was not found.
  for (const char* text : {"--scene-file FILE", "--screenshot-at-exit FILE", "--width W", "--fullscreen", "--no-vsync",
                           "--frame-cap N", "F1", "F12"})
    EXPECT_NE(help.output.find(text), std::string::npos) << text;
}

TEST(WindowCommandLineTest, WithoutADisplayItSaysToRunHeadless) {
  TempDir home("window-nodisplay");
  // The second argument is put in front of the program's command. Here it removes both display
  // variables, so the run finds neither an X11 nor a Wayland display even when the tests are
  // started from a desktop.
  const app_window::Run run = RunFirerig(home.path(), "env -u DISPLAY -u WAYLAND_DISPLAY", "--frames 5");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("run with --headless to play without a window"), std::string::npos) << run.output;
}

// Mistakes on the command line end with exit code 2, unlike a failure during the run, which gives
// 1 in the screenshot test below.
TEST(WindowCommandLineTest, RefusesFlagsThatCannotWork) {
  TempDir home("window-flags");
  struct Case {
    std::string args;
    std::string message;
  };
  // The frame counts keep a run short should a flag be accepted by mistake. The autoplay flag is
  // tried both with and without --headless, and the last two cases end right where a value should
  // follow.
  const Case cases[] = {
      {"--scene-file " + (home.path() / "missing.json").string() + " --frames 1",
       "firerig: scene file " + (home.path() / "missing.json").string() + " does not exist"},
      {"--headless --frames 1 --screenshot-at-exit shot.png", "--screenshot-at-exit needs the window"},
      {"--headless --frames 1 --watch-autoplay", "--watch-autoplay needs the window"},
      {"--autoplay --frames 1 --watch-autoplay", "--watch-autoplay needs the window"},
      {"--screenshot-at-exit", "missing value after --screenshot-at-exit"},
      {"--scene-file", "missing value after --scene-file"},
  };
  for (const Case& c : cases) {
    const app_window::Run run = RunFirerig(home.path(), "", c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
  }
}

TEST(WindowCommandLineTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  TempDir home("window-badshot");
  // A regular file stands where the screenshot's folder would have to be, so creating that folder
  // fails whatever rights the user has. The temporary stream closes at the end of the statement,
  // so the file is on disk before the program starts.
  std::ofstream(home.path() / "file.txt") << "not a folder";
  const std::string shot = (home.path() / "file.txt" / "shot.png").string();
  // The path is in single quotes because the arguments pass through a shell.
  const app_window::Run run = RunFirerig(home.path(), Xvfb(home.path()), "--frames 2 --screenshot-at-exit '" + shot + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Screenshot not saved: cannot create " + (home.path() / "file.txt").string()),
            std::string::npos)
      << run.output;
  // No partly written picture may stay behind under the temporary name either.
  EXPECT_FALSE(std::filesystem::exists(shot + ".part"));
}

TEST(WindowCommandLineTest, AMalformedSceneFileIsReportedAndTheWindowStillRuns) {
  TempDir home("window-badscene");
  const auto scene = home.path() / "broken.json";
  // The JSON breaks off inside its first object. Unlike a scene file that does not exist, which is
  // refused with exit code 2, a broken one is reported by its path and the run goes on to exit
  // code 0 and a saved screenshot.
  std::ofstream(scene) << R"({"objects": [ {"name": "Cam", )";
  const std::string shot = (home.path() / "shot.png").string();
  const app_window::Run run =
      RunFirerig(home.path(), Xvfb(home.path()), "--frames 3 --scene-file '" + scene.string() + "' --screenshot-at-exit '" + shot + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(scene.string()), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
