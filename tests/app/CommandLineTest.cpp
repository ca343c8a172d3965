// The firerig command line: help, version, bad flags and the two tools.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Result {
  int exitCode;
  std::string out;
};

Result RunFirerig(const std::string& args) {
  std::string cmd = std::string(FIRERIG_BINARY) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CommandLineTest, HelpVersionAndBadFlags) {
  Result help = RunFirerig("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag : {"--headless", "--frames", "--seconds", "--seed", "--data-dir", "--scenario", "--width",
                           "--height", "--fullscreen", "--no-vsync", "--frame-cap", "prefs", "remote-config"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  Result version = RunFirerig("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("firerig ", 0), 0u);
  EXPECT_EQ(RunFirerig("--bogus").exitCode, 2);
  EXPECT_EQ(RunFirerig("--frames many").exitCode, 2);
  EXPECT_EQ(RunFirerig("--headless").exitCode, 2);  // a headless run needs a limit
}

TEST(CommandLineTest, ToolsWorkOnTheDataFolder) {
  auto dir = std::filesystem::temp_directory_path() / ("firerig-cli-test-" + std::to_string(::getpid()));
  std::string dd = " --data-dir " + dir.string();
  EXPECT_EQ(RunFirerig("prefs" + dd + " set Coins int 120").exitCode, 0);
  Result got = RunFirerig("prefs" + dd + " get Coins");
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.out, "120\n");
  EXPECT_EQ(RunFirerig("prefs" + dd + " get Nothing").exitCode, 1);
  Result remote = RunFirerig("remote-config" + dd);
  EXPECT_EQ(remote.exitCode, 0);
  EXPECT_EQ(remote.out.rfind("MainMenuInterstitial=true (default)\n", 0), 0u);
  EXPECT_NE(remote.out.find("KEL4_TruckSpeed=200 (default)\n"), std::string::npos);
  EXPECT_EQ(RunFirerig("--headless --frames 30" + dd).exitCode, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
