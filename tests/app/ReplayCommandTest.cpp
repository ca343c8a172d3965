// --replay on the command line: a headless mission run leaves its recording in the state folder
// (the newest 20 kept), the recording replays to the same end, an edited end is reported as a
// difference, and files that are not recordings end with exit 2 and a reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Drives the game binary from the shell to record a mission, replay it and feed it broken
// recordings. The fixture points the XDG state, data and config folders into one temporary folder,
// so recordings land in a place the test can list and the user's own files stay out of it. RunGame
// returns the exit code with standard and error output merged. The codes tell the cases apart: 0
// for a matching replay, 1 for one that differs and 2 for input that cannot be replayed.
struct Result {
  int exitCode;
  std::string out;
};

Result RunGame(const std::string& env, const std::string& args) {
  const std::string cmd = env + " " + std::string(FIRERIG_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ReplayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("firerig-replay-cli-" + std::to_string(::getpid()));
    // Clears what an aborted earlier run with the same process id may have left; stray recordings
    // would upset the file counts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    env = "XDG_STATE_HOME=" + (dir / "state").string() + " XDG_DATA_HOME=" + (dir / "data").string() +
          " XDG_CONFIG_HOME=" + (dir / "config").string();
    replays = dir / "state" / "firerig" / "replays";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::vector<std::filesystem::path> Replays() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code form gives an empty list when the folder does not exist, where the plain form
    // would throw.
    for (const auto& e : std::filesystem::directory_iterator(replays, ec)) files.push_back(e.path());
    // Names begin with a date and time, so sorting by path puts the oldest recording first.
    std::sort(files.begin(), files.end());
    return files;
  }

  std::filesystem::path dir, replays;
  std::string env;
};

TEST_F(ReplayCommandTest, AHeadlessMissionIsRecordedAndReplaysToItsEnd) {
  // Older recordings beyond the newest 20 go when a new one is written.
  std::filesystem::create_directories(replays);
  // 25 old files and the new recording make 26. Keeping 20 drops 000 to 005, so 006 becomes the
  // oldest left.
  for (int i = 0; i < 25; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "20000101-000000-%03d-Gameplay1.json", i);
    std::ofstream(replays / name) << "{}";
  }
  const Result run = RunGame(env, "--headless --scene Gameplay1 --mode 1 --level 1 --seed 5 --frames 400");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto files = Replays();
  // Fatal on a wrong count, because front() and back() below need a list that is not empty.
  ASSERT_EQ(files.size(), 20u);
  // The new recording sorts last, since the made-up files carry a date in the year 2000.
  const std::filesystem::path recording = files.back();
  EXPECT_EQ(files.front().filename(), "20000101-000000-006-Gameplay1.json");
  EXPECT_NE(run.out.find("Replay saved to " + recording.string()), std::string::npos) << run.out;

  const Result replay = RunGame(env, "--replay " + recording.string());
  EXPECT_EQ(replay.exitCode, 0) << replay.out;
  EXPECT_NE(replay.out.find("replay: matches the recording (left, 0 coins, 6.65 s)"), std::string::npos) << replay.out;

  // A recording whose end says otherwise is reported with what differs.
  std::ifstream in(recording);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find("\"coins\":0");
  ASSERT_NE(at, std::string::npos);
  // 9 is the length of "coins":0 with its quotes. The rest of the recording stays as it was, so
  // the replay still earns 0 and coins is what differs.
  text.replace(at, 9, "\"coins\":75");
  std::ofstream(dir / "edited.json") << text;
  const Result edited = RunGame(env, "--replay " + (dir / "edited.json").string());
  EXPECT_EQ(edited.exitCode, 1) << edited.out;
  EXPECT_NE(edited.out.find("replay: differs from the recording\ncoins: recorded 75, replayed 0\n"), std::string::npos)
      << edited.out;
}

TEST_F(ReplayCommandTest, WhatIsNotARecordingEndsWithExitTwoAndAReason) {
  std::ofstream(dir / "text.json") << "not json at all";
  // 50000 open brackets test the nesting limit: the reader has to give up with a message, not run
  // out of stack.
  std::ofstream(dir / "deep.json") << std::string(50000, '[');
  struct Case {
    std::string args;
    const char* says;
  };
  // The first three cases are bad files, the last two bad flag combinations. x.json is never
  // created, yet the clash with --autoplay is what gets reported.
  const Case cases[] = {
      {"--replay " + (dir / "missing.json").string(), "missing.json cannot be read"},
      {"--replay " + (dir / "text.json").string(), "text.json is not JSON"},
      {"--replay " + (dir / "deep.json").string(), "deep.json is nested deeper than a replay"},
      {"--window", "--window goes with --replay FILE"},
      {"--replay x.json --autoplay", "--replay plays on its own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = RunGame(env, c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

}  // namespace
