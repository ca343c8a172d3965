// The scenario runner as a user meets it: the game binary, a scenario file, the summary and the exit code.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Writes a scenario to a file, runs the game binary on it without a window and checks the exit
// code together with the JSON summary from standard output. The tests follow the three outcomes: 0
// when the steps pass, 1 when a well-formed scenario fails while it runs, and 2 when the file is
// rejected as malformed. Step numbers in the summary and in messages count from 0. The exit code
// starts as -1, so an outcome that was never filled in matches none of these.
struct Outcome {
  int exitCode = -1;
  nlohmann::json summary;
};

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep the folders apart when tests run at the same time, be
    // it in one process or several.
    dir_ = std::filesystem::temp_directory_path() /
           ("firerig-runner-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Outcome Run(const std::string& scenarioText) {
    auto file = dir_ / "scenario.json";
    std::ofstream(file) << scenarioText;
    // Error output is dropped so that standard output holds the summary alone; log lines mixed
    // into it would break the parse.
    std::string cmd = std::string(FIRERIG_BINARY) + " --headless --scenario " + file.string() + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    int status = pclose(pipe);
    Outcome o;
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // With exceptions off, output that is not JSON gives a discarded value instead of throwing
    // here.
    o.summary = nlohmann::json::parse(out, nullptr, false);
    return o;
  }
  std::filesystem::path dir_;
};

TEST_F(ScenarioRunnerTest, PassingScenarioSeesPrefsClockAndRestart) {
  // null expects the preference to be absent. The last step checks that the coins are still 40
  // after the restart, and that the expected log line was written.
  Outcome o = Run(R"({
    "prefs": {"Coins": 40, "Name": "x", "Speed": 1.5},
    "clock": "2026-12-23T12:00:00Z",
    "steps": [
      {"run": 0.5},
      {"expect": {"coins": 40, "pref:Name": "x", "pref:Speed": 1.5, "pref:Missing": null,
                  "const:CurrentMode": 1, "timescale": 1}},
      {"expect_not": {"coins": 41}},
      {"clock": "+3600"},
      {"restart": true},
      {"frames": 3},
      {"expect": {"coins": 40, "log:RemoteConfig::Fetching data..."  : true}}
    ]})");
  EXPECT_EQ(o.exitCode, 0) << o.summary.dump();
  EXPECT_EQ(o.summary["passed"], true);
  // Counts the entries of "steps" that were carried out: run, expect, expect_not, clock, restart,
  // frames, expect.
  EXPECT_EQ(o.summary["steps"], 7);
  EXPECT_TRUE(o.summary["failed_step"].is_null());
}

TEST_F(ScenarioRunnerTest, FailedExpectationNamesExpectedAndFound) {
  Outcome o = Run(R"({"prefs": {"Coins": 5}, "steps": [{"frames": 1}, {"expect": {"coins": 6}}, {"frames": 1}]})");
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(o.summary["passed"], false);
  // Index 1 is the second step. "steps" is 2 because the failing step is counted and the third one
  // never runs.
  EXPECT_EQ(o.summary["failed_step"], 1);
  EXPECT_EQ(o.summary["steps"], 2);
  std::string message = o.summary["message"];
  EXPECT_NE(message.find("coins: expected 6, found 5"), std::string::npos) << message;
}

TEST_F(ScenarioRunnerTest, StepsThatCannotBeCarriedOutFail) {
  // These files have valid keys and value types; what they name does not exist in the game. That
  // shows up when the step runs, hence exit code 1 and not 2.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"steps": [{"call": "NoSuchType.Run"}]})", "no component type named NoSuchType"},
      {R"({"steps": [{"click": "#nowhere"}]})", "expected an object at #nowhere, found none"},
      {R"({"steps": [{"load": "NoSuchScene"}]})", "expected a scene named NoSuchScene, found none"},
      {R"({"steps": [{"expect": {"const:Nothing": 1}}]})", "Constants has no run-time field Nothing"},
  };
  for (auto& [text, expected] : cases) {
    Outcome o = Run(text);
    EXPECT_EQ(o.exitCode, 1) << text;
    std::string message = o.summary.value("message", "");
    EXPECT_NE(message.find(expected), std::string::npos) << message;
  }
}

TEST_F(ScenarioRunnerTest, AClockStepLeavingTheRepresentableYearsFailsTheStep) {
  // 1e300 is a finite number, so the file is accepted and the step fails when it is applied.
  // "+nan" and "+inf" are refused while reading, with exit code 2.
  Outcome o = Run(R"({"clock": "2026-01-01T00:00:00Z", "steps": [{"clock": "+1e300"}, {"frames": 1}]})");
  EXPECT_EQ(o.exitCode, 1) << o.summary.dump();
  EXPECT_EQ(o.summary["failed_step"], 0);
  const std::string message = o.summary.value("message", "");
  EXPECT_NE(message.find("expected the clock to stay within the years 1678-2261, +1e300 leaves them"), std::string::npos)
      << message;
}

TEST_F(ScenarioRunnerTest, ADeeplyNestedScenarioFileIsMalformed) {
  // The brackets are balanced, so the text is proper JSON apart from its depth: the 64-level limit
  // is what rejects it.
  Outcome o = Run("{\"steps\": [], \"comment\": " + std::string(300000, '[') + std::string(300000, ']') + "}");
  EXPECT_EQ(o.exitCode, 2);
  const std::string message = o.summary.value("message", "");
  EXPECT_NE(message.find("is not valid JSON (JSON nested deeper than 64 levels)"), std::string::npos) << message;
}

TEST_F(ScenarioRunnerTest, MalformedScenarioNamesStepAndKey) {
  // Each pair is a scenario and a part of the expected message. A part is enough because the
  // messages may hold more text around it. Several numbers sit just past a limit: 2147483648 is
  // one more than a 32-bit int holds, 9223372036854775808 one more than a 64-bit one, and levels 0
  // and 11 frame the range 1 to 10. 1e300 fits a double but not a float.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "is not valid JSON"},
      {R"({"steps": 3})", "\"steps\" must be an array"},
      {R"({"stepz": []})", "unknown top-level key \"stepz\""},
      {R"({"steps": [{"run": 1}, {"jump": 2}]})", "step 1: no step kind"},
      {R"({"steps": [{"run": 1, "seconds": 2}]})", "step 0: key \"seconds\" does not belong to a \"run\" step"},
      {R"({"steps": [{"hold": "W"}]})", "step 0: \"seconds\" must be a number >= 0"},
      {R"({"steps": [{"expect": {"colour": 1}}]})", "step 0: \"expect\" has an unknown expectation key \"colour\""},
      {R"({"steps": [{"clock": "+soon"}]})", "step 0: \"clock\" has a bad number of seconds"},
      {R"({"ads": {"rewarded": "maybe"}, "steps": []})", "\"rewarded\" must be \"watched\" or \"closed_early\""},
      {R"({"prefs": {"Coins": [1]}, "steps": []})", "key Coins: value must be an int, a float or a string"},
      {R"({"settings": [], "steps": []})", "\"settings\" must be an object"},
      {R"({"settings": {"ads.fill": null}, "steps": []})", "key ads.fill: value must be a bool, a number or a string"},
      // Out-of-range values follow the command line's rules and never reach the game.
      {R"({"steps": [{"run": 1e10}]})", "step 0: \"run\" must be a number of seconds >= 0 and at most 3600"},
      {R"({"steps": [{"frames": 1}, {"run": 2147483648}]})", "step 1: \"run\" must be a number of seconds"},
      {R"({"steps": [{"hold": "W", "seconds": 1e300}]})", "step 0: \"seconds\" must be a number >= 0 and at most 3600"},
      {R"({"steps": [{"frames": 9223372036854775808}]})", "step 0: \"frames\" must be an integer >= 0 and at most"},
      {R"({"steps": [{"clock": "+nan"}]})", "step 0: \"clock\" has a bad number of seconds: +nan"},
      {R"({"steps": [{"clock": "+inf"}]})", "step 0: \"clock\" has a bad number of seconds: +inf"},
      {R"({"steps": [{"clock": "2300-01-01T00:00:00Z"}]})", "step 0: \"clock\" is not a valid ISO 8601 time (year outside 1678-2261)"},
      {R"({"clock": "1600-01-01", "steps": []})", "\"clock\" must be a valid ISO 8601 time (year outside 1678-2261)"},
      {R"({"steps": [{"load": "Gameplay1", "level": -2147483648}]})", "step 0: \"level\" must be an integer from 1 to 10"},
      {R"({"steps": [{"load": "Gameplay1", "level": 0}]})", "step 0: \"level\" must be an integer from 1 to 10"},
      {R"({"steps": [{"load": "Gameplay1", "level": 11}]})", "step 0: \"level\" must be an integer from 1 to 10"},
      {R"({"steps": [{"load": "Gameplay1", "mode": 0}]})", "step 0: \"mode\" must be an integer from 1 to 3"},
      {R"({"steps": [{"load": "Gameplay1", "mode": 99}]})", "step 0: \"mode\" must be an integer from 1 to 3"},
      {R"({"steps": [{"autoplay": true, "until": "complete", "timeout": 1e300}]})", "step 0: \"timeout\" must be"},
      {R"({"prefs": {"Coins": 99999999999}, "steps": []})", "key Coins: integer outside the 32-bit range"},
      {R"({"prefs": {"Speed": 1e300}, "steps": []})", "key Speed: number outside the float range"},
  };
  for (auto& [text, expected] : cases) {
    Outcome o = Run(text);
    EXPECT_EQ(o.exitCode, 2) << text;
    // The default covers a summary object without a message; the search below then fails and shows
    // the scenario text.
    std::string message = o.summary.value("message", "");
    EXPECT_NE(message.find(expected), std::string::npos) << text << " -> " << message;
  }
}

}  // namespace
