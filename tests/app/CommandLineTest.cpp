// The firerig command line: help, version, bad flags and the two tools.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Starts the built game binary through the shell and checks exit codes and printed text, as a user
// would see them. RunFirerig joins environment, arguments and redirection into one command, reads
// the pipe to its end and returns output and exit code. Tests that need files work in a temporary
// folder named after the process id, so test processes running at the same time do not share data,
// and remove it at the end.
struct Result {
  int exitCode;
  std::string out;
};

// Runs the binary with `env` assignments in front; `withErrors` reads its error output too.
Result RunFirerig(const std::string& args, const std::string& env = "", bool withErrors = false) {
  // Assignments must stand before the binary for the shell to put them in its environment. popen
  // reads standard output alone, so error text has to be merged in or thrown away here.
  std::string cmd = env + (env.empty() ? "" : " ") + std::string(FIRERIG_BINARY) + " " + args +
                    (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  // A process ended by a signal has no exit code; -1 matches none of the codes expected below.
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
  // rfind with position 0 can match at the start alone, so this tests for a prefix.
  EXPECT_EQ(version.out.rfind("firerig ", 0), 0u);
  EXPECT_EQ(RunFirerig("--bogus").exitCode, 2);
  EXPECT_EQ(RunFirerig("--frames many").exitCode, 2);
  EXPECT_EQ(RunFirerig("--headless").exitCode, 2);  // a headless run needs a limit
}

TEST(CommandLineTest, ToolsWorkOnTheDataFolder) {
  auto dir = std::filesystem::temp_directory_path() / ("firerig-cli-test-" + std::to_string(::getpid()));
  // Begins with a space so that it can be joined straight onto a command.
  std::string dd = " --data-dir " + dir.string();
  EXPECT_EQ(RunFirerig("prefs" + dd + " set Coins int 120").exitCode, 0);
  Result got = RunFirerig("prefs" + dd + " get Coins");
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.out, "120\n");
  // A key that was never set gives 1, apart from the 2 that bad flags give.
  EXPECT_EQ(RunFirerig("prefs" + dd + " get Nothing").exitCode, 1);
  Result remote = RunFirerig("remote-config" + dd);
  EXPECT_EQ(remote.exitCode, 0);
  EXPECT_EQ(remote.out.rfind("MainMenuInterstitial=true (default)\n", 0), 0u);
  EXPECT_NE(remote.out.find("KEL4_TruckSpeed=200 (default)\n"), std::string::npos);
  EXPECT_EQ(RunFirerig("--headless --frames 30" + dd).exitCode, 0);
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, AWrongContentRootOrClockExitsNamingTheProblem) {
  auto dir = std::filesystem::temp_directory_path() / ("firerig-cli-root-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "config" / "firerig");
  std::ofstream(dir / "a-file") << "x";
  const std::pair<std::string, std::string> roots[] = {
      {(dir / "missing").string(), "does not exist"},
      {(dir / "a-file").string(), "is not a folder"},
  };
  // Points the settings lookup at the test's own folder, so the user's real settings play no part.
  const std::string env = "XDG_CONFIG_HOME=" + (dir / "config").string() + " XDG_STATE_HOME=" + (dir / "state").string();
  for (const auto& [root, problem] : roots) {
    SCOPED_TRACE(root);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the game starts.
    std::ofstream(dir / "config" / "firerig" / "settings.json", std::ios::trunc)
        << "{\"contentRoot\": \"" << root << "\"}";
    Result r = RunFirerig("--headless --frames 2 --data-dir " + (dir / "data").string(), env, true);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("firerig: content folder " + root + " " + problem + " (setting contentRoot)"),
              std::string::npos)
        << r.out;
  }
  // Otherwise the last bad contentRoot would still be in force and could end the run before the
  // clock is judged.
  std::filesystem::remove(dir / "config" / "firerig" / "settings.json");
  Result clock = RunFirerig("--headless --frames 2 --clock 2300-01-01 --data-dir " + (dir / "data").string(), env, true);
  EXPECT_EQ(clock.exitCode, 2);
  EXPECT_NE(clock.out.find("firerig: bad --clock value 2300-01-01 (year outside 1678-2261)"), std::string::npos)
      << clock.out;
  std::filesystem::remove_all(dir);
}

}  // namespace
