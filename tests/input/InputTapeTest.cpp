// The replay file: every event kind survives a write and a read exactly, and malformed or hostile
// files are refused with a reason instead of crashing or being half read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputTape.h"

namespace fr {
namespace {

// Fills the header and the frames with values that a lossy writer would spoil: the largest 64-bit
// seed, 4294967295 as the largest 32-bit word, times that need up to 17 digits, and a name with
// quotes in it. The refusal test edits the text made from these values, so changing one here can
// mean changing the matching pattern there.
InputTape SampleTape() {
  InputTape tape;
  tape.start.seed = 18446744073709551615ull;
  tape.start.scene = "Gameplay2";
  tape.start.mode = 2;
  tape.start.level = 4;
  tape.start.truck = 3;
  tape.start.clockUtcMs = 1767225600123;
  tape.start.utcOffsetMinutes = -300;
  tape.start.time = 12.345678901234567;
  tape.start.accumulator = 0.013333333333333334;
  tape.start.frameCount = 777;
  tape.start.random = {1u, 4294967295u, 17u, 0u};
  tape.start.prefs = {{"Coins", 120}, {"Volume", 0.25f}, {"Name", std::string("a \"quoted\" name")}};
  tape.start.settings["input.bindings"] = {{"forward", {"I", ""}}};
  tape.end.coins = 250;
  tape.end.position = std::array<float, 3>{1.1f, -2.2f, 3.3f};
  tape.end.levelTime = 41.98333333333333;
  tape.end.outcome = "won";
  using K = InputEventKind;
  // 0.1f is widened from float to double, so it is written as 0.10000000149011612, and 1.0 / 61.0
  // as 0.01639344262295082.
  tape.frames.push_back({1.0 / 61.0, {{K::Key, "Left Shift", true}, {K::Button, "a", false}, {K::Axis, "leftx", false, 0, 0.1f}}});
  // A frame of zero length without events is allowed. Its text [0.0] is what the refusal test
  // swaps for an overfull frame.
  tape.frames.push_back({0.0, {}});
  // Each list gives kind, name, flag, an integer and two values in that order; parts left out take
  // their defaults.
  tape.frames.push_back({1.0 / 45.0,
                         {{K::Look, "", false, 0, -3.5, 7.25},
                          {K::PointerDown, "", false, -1, 640.5, 360.25},
                          {K::PointerMove, "", false, 3, 1.0, 2.0},
                          {K::PointerUp, "", false, 3, 1.0, 2.0},
                          {K::PointerCancel, "", false, 2},
                          {K::PointersCancel, ""},
                          {K::ScreenSize, "", false, 0, 1920, 1080},
                          {K::ClearInput, ""},
                          {K::CloseAd, ""},
                          {K::CloseReview, ""},
                          {K::FocusLost, ""},
                          {K::FocusGained, ""},
                          {K::PadAdded, ""},
                          {K::PadRemoved, ""},
                          {K::PlayerActed, ""},
                          {K::PauseUpdate, "", true, 0, 1.0 / 59.0}}});
  return tape;
}

TEST(InputTapeTest, EveryEventAndTheHeaderReadBackExactly) {
  const InputTape tape = SampleTape();
  std::string error;
  auto back = InputTape::Parse(tape.ToText(), error);
  ASSERT_TRUE(back.has_value()) << error;
  // Equal texts alone would not show a value that ToText drops on both sides, so fields are also
  // compared one by one below.
  EXPECT_EQ(back->ToText(), tape.ToText());
  ASSERT_EQ(back->frames.size(), tape.frames.size());
  for (size_t i = 0; i < tape.frames.size(); ++i) {
    EXPECT_EQ(back->frames[i].dt, tape.frames[i].dt);
    EXPECT_EQ(back->frames[i].events, tape.frames[i].events);
  }
  EXPECT_EQ(back->start.seed, tape.start.seed);
  EXPECT_EQ(back->start.time, tape.start.time);
  EXPECT_EQ(back->start.accumulator, tape.start.accumulator);
  EXPECT_EQ(back->start.random, tape.start.random);
  // std::get throws when the variant holds another type, so this also checks that the float came
  // back as a float.
  EXPECT_EQ(std::get<float>(back->start.prefs[1].value), 0.25f);
  EXPECT_EQ(std::get<std::string>(back->start.prefs[2].value), "a \"quoted\" name");
  EXPECT_EQ(back->start.settings, tape.start.settings);
  EXPECT_EQ(back->end.position, tape.end.position);
  EXPECT_EQ(back->end.levelTime, tape.end.levelTime);
}

TEST(InputTapeTest, MalformedAndHostileTextsAreRefusedWithAReason) {
  const std::string good = SampleTape().ToText();
  // The sample's text with its first `from` replaced by `to`.
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    // If the sample's text no longer holds the pattern, the case would test an unchanged good
    // text; this names the pattern that failed to match.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  std::string manyEvents = "[0.01";
  // The <= adds one event more than the limit: 4097 where 4096 are allowed.
  for (size_t i = 0; i <= InputTape::kMaxEventsPerFrame; ++i) manyEvents += ",[\"acted\"]";
  manyEvents += "]";
  struct Case {
    std::string text;
    const char* reason;  // a part of the error
  };
  // An edited row breaks one thing in the good text, so the reason can be tied to it. Limits are
  // probed closely: 4294967296 is one past the largest 32-bit word, four zero words are refused
  // although each one fits, and a pointer number of 1.5 is not whole.
  const Case cases[] = {
      {"", "is not JSON"},
      {"{\"format\": \"firerig-replay\", \"version\": 1", "is not JSON"},
      {"[1, 2, 3]", "is not a replay"},
      {edit("firerig-replay", "other-game"), "is not a replay"},
      {edit("\"version\":1", "\"version\":2"), "version"},
      {edit("\"start\":", "\"begin\":"), "start"},
      {edit("\"seed\":18446744073709551615", "\"seed\":-1"), "\"seed\""},
      {edit("\"mode\":2", "\"mode\":7"), "\"mode\""},
      {edit("\"random\":[1,4294967295,17,0]", "\"random\":[0,0,0,0]"), "\"random\""},
      {edit("\"random\":[1,4294967295,17,0]", "\"random\":[1,4294967296,17,0]"), "\"random\""},
      {edit("\"screen\":[1280.0,720.0]", "\"screen\":[0,720]"), "\"screen\""},
      {edit("\"type\":\"int\"", "\"type\":\"blob\""), "saved key 0"},
      {edit("\"coins\":250", "\"coins\":\"many\""), "\"coins\""},
      {edit("\"position\":[", "\"position\":[9,"), "\"position\""},
      {edit("[0.01639344262295082,", "[-1,"), "frame 0: does not start with a frame time"},
      {edit("[0.01639344262295082,", "[1e300,"), "frame 0: does not start with a frame time"},
      {edit("[\"key\",\"Left Shift\",1]", "[\"warp\",\"Left Shift\",1]"), "frame 0: unknown event \"warp\""},
      {edit("[\"key\",\"Left Shift\",1]", "[\"key\",\"Left Shift\"]"), "frame 0: event \"key\" has 1 values"},
      {edit("[\"key\",\"Left Shift\",1]", "[\"key\",\"" + std::string(5000, 'x') + "\",1]"), "out of range"},
      {edit("[\"key\",\"Left Shift\",1]", "[\"key\",\"Left Shift\",2]"), "out of range"},
      {edit("[\"axis\",\"leftx\",0.10000000149011612]", "[\"axis\",\"leftx\",5]"), "out of range"},
      {edit("[\"down\",-1,", "[\"down\",100000,"), "frame 2: event \"down\""},
      {edit("[\"down\",-1,", "[\"down\",1.5,"), "frame 2: event \"down\""},
      {edit("[0.0]", manyEvents), "frame 1: has more than 4096 events"},
      {std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 200));
    std::string error;
    EXPECT_FALSE(InputTape::Parse(c.text, error).has_value());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(InputTapeTest, FilesAreSavedWholeAndOversizedOnesAreNotRead) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("input_tape_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  const InputTape tape = SampleTape();
  // The folder sub does not exist yet, so Save has to create it.
  ASSERT_TRUE(tape.Save((dir / "sub" / "one.json").string(), error)) << error;
  auto back = InputTape::Load((dir / "sub" / "one.json").string(), error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->ToText(), tape.ToText());
  // No partly written file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "one.json.part"));

  EXPECT_FALSE(InputTape::Load((dir / "missing.json").string(), error).has_value());
  EXPECT_NE(error.find("missing.json cannot be read"), std::string::npos) << error;
  // The path exists but is a directory, so a check for existence alone would let it through to the
  // read.
  EXPECT_FALSE(InputTape::Load(dir.string(), error).has_value());
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  {
    std::ofstream(dir / "big.json") << "{";
  }
  // The file is now one byte over the limit and its text is not valid JSON either; an error about
  // the size shows that the size is looked at before the text is parsed.
  std::filesystem::resize_file(dir / "big.json", InputTape::kMaxFileBytes + 1);  // sparse: costs no disk
  EXPECT_FALSE(InputTape::Load((dir / "big.json").string(), error).has_value());
  EXPECT_NE(error.find("is larger than"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fr
