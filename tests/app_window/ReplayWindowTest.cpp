// A mission played in the window is recorded with the window's uneven frame times; the recording
// replays to the same end headless and in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app_window/Spawn.h"

namespace {

using app_window::RunFirerig;
using app_window::TempDir;
using app_window::Xvfb;

TEST(ReplayWindowTest, AWindowRecordingReplaysHeadlessAndInTheWindow) {
  TempDir home("window-replay");
  const app_window::Run played = RunFirerig(home.path(), Xvfb(home.path()), "--scene Gameplay1 --mode 1 --level 1 --frames 90");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(home.path() / "state" / "firerig" / "replays", ec))
    files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u) << played.output;
  const std::string file = "'" + files.front().string() + "'";
  const app_window::Run headless = RunFirerig(home.path(), "", "--replay " + file);
  EXPECT_EQ(headless.exitCode, 0) << headless.output;
  EXPECT_NE(headless.output.find("replay: matches the recording (left, 0 coins, "), std::string::npos) << headless.output;
  const app_window::Run window = RunFirerig(home.path(), Xvfb(home.path()), "--replay " + file + " --window");
  EXPECT_EQ(window.exitCode, 0) << window.output;
  EXPECT_NE(window.output.find("replay: matches the recording (left, 0 coins, "), std::string::npos) << window.output;
  // Showing a recording records nothing new.
  files.clear();
  for (const auto& e : std::filesystem::directory_iterator(home.path() / "state" / "firerig" / "replays", ec))
    files.push_back(e.path());
  EXPECT_EQ(files.size(), 1u);
}

}  // namespace
