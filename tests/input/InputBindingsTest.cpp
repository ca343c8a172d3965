// Rebindable actions: what settings.json may hold, how bindings travel through it, and which
// shared inputs count as conflicts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "tests/support/Sandbox.h"

namespace fr {
namespace {

class InputBindingsTest : public ::testing::Test {
 protected:
  test::Sandbox sandbox_{"firerig_bindings_"};
  // Declared after sandbox_, because members are initialised in declaration order and this one
  // reads its directory.
  std::filesystem::path file_ = sandbox_.dir / "settings.json";

  void WriteFile(const std::string& text) { std::ofstream(file_) << text; }
  std::string ReadFile() {
    std::ifstream in(file_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(InputBindingsTest, BadEntriesAreReportedAndKeepTheirDefaults) {
  struct Case {
    std::string entry;
    std::string error;
  };
  const Case cases[] = {
      {R"("forward": "I")", "Settings: input.bindings.forward: not an object; the default is used"},
      {R"("forward": {"keys": ["I", "J", "K"]})",
       "Settings: input.bindings.forward: keys must be a list of at most 2 key names; the default is used"},
      {R"("forward": {"keys": ["I", 7]})", "Settings: input.bindings.forward: keys[1] is not a key name; the default is used"},
      {R"("forward": {"keys": ["I\u0001"]})", "Settings: input.bindings.forward: keys[0] is not a key name; the default is used"},
      {R"("forward": {"pad": "paddle9"})",
       "Settings: input.bindings.forward: pad is not a gamepad button or trigger; the default is used"},
      {R"("jump": {"keys": ["J"]})", "Settings: input.bindings.jump: no such action; it is ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Settings settings;
    // The entry under test is spliced in after a good binding for run, so each round also shows
    // that one bad entry does not cost its neighbour.
    ASSERT_TRUE(settings.LoadText(R"({"input.bindings": {"run": {"keys": ["R", ""]}, )" + c.entry + "}}", "test"));
    InputBindings bindings;
    LogCapture cap;
    bindings.Load(settings);
    EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    // An entry is taken whole or not at all: with ["I", 7] the first key is valid, yet forward
    // keeps W or Up.
    EXPECT_EQ(bindings.DescribeKeys(InputAction::Forward), "W or Up");
    EXPECT_EQ(bindings.Pad(InputAction::Forward), "righttrigger");
    EXPECT_EQ(bindings.DescribeKeys(InputAction::Run), "R");  // the good entry beside it is taken
  }
  Settings notAnObject;
  notAnObject.Set(InputBindings::kSettingsKey, "W");
  InputBindings bindings;
  LogCapture cap;
  bindings.Load(notAnObject);
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            std::vector<std::string>{"Settings: input.bindings: not an object; the defaults are used"});
}

TEST_F(InputBindingsTest, BindingsRoundTripThroughTheSettingsFileKeepingItsOtherEntries) {
  WriteFile(R"({"mouse.invert_y": true, "links.account": "x"})");
  Settings settings;
  ASSERT_TRUE(settings.LoadFile(file_));
  InputBindings bindings;
  bindings.Load(settings);
  bindings.BindKey(InputAction::Forward, 0, "I");
  bindings.BindKey(InputAction::Forward, 1, "");
  bindings.BindPad(InputAction::Handbrake, "x");
  ASSERT_TRUE(bindings.Save(settings));

  Settings reread;
  ASSERT_TRUE(reread.LoadFile(file_));
  EXPECT_TRUE(reread.GetBool("mouse.invert_y", false));
  EXPECT_EQ(reread.GetString("links.account"), "x");
  InputBindings loaded;
  LogCapture cap;
  loaded.Load(reread);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  EXPECT_EQ(loaded.ToJson(), bindings.ToJson());
  EXPECT_EQ(loaded.DescribeKeys(InputAction::Forward), "I");
  EXPECT_EQ(loaded.DescribePad(InputAction::Handbrake), "X");
}

TEST_F(InputBindingsTest, AMalformedSettingsFileIsNeverOverwritten) {
  WriteFile("{\"mouse.invert_y\": tru");
  Settings settings;
  {
    // This capture ends with the block, so an error from the load is not among the lines compared
    // below.
    LogCapture quiet;
    EXPECT_FALSE(settings.LoadFile(file_));
  }
  LogCapture cap;
  // False means the file was not written, not that the value was lost: the setting stays in memory
  // and the broken text on disk stays as it was.
  EXPECT_FALSE(settings.Persist(InputBindings::kSettingsKey, InputBindings().ToJson()));
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            std::vector<std::string>{"Settings file " + file_.string() +
                                     " is malformed; input.bindings is kept for this run only"});
  EXPECT_EQ(ReadFile(), "{\"mouse.invert_y\": tru");
  EXPECT_TRUE(settings.Has(InputBindings::kSettingsKey));  // held for this run
}

TEST_F(InputBindingsTest, ConflictsAreSharedInputsWithinOneContext) {
  InputBindings bindings;
  // Relies on the actions being numbered from 0 without gaps up to Count. The defaults must start
  // free of conflicts, or the lists below would hold extra actions.
  for (int i = 0; i < static_cast<int>(InputAction::Count); ++i)
    EXPECT_TRUE(bindings.Conflicts(static_cast<InputAction>(i)).empty()) << InputBindings::Info(static_cast<InputAction>(i)).id;
  // Space brakes the truck and lifts the drone: different controls, no conflict.
  EXPECT_EQ(bindings.Key(InputAction::Handbrake, 0), bindings.Key(InputAction::FlyUp, 1));
  // A clash does not stop the binding: BindKey stores the key and returns the actions that now
  // share it, and the other action reports the clash too.
  EXPECT_EQ(bindings.BindKey(InputAction::Handbrake, 0, "W"), std::vector<InputAction>{InputAction::Forward});
  EXPECT_EQ(bindings.Conflicts(InputAction::Forward), std::vector<InputAction>{InputAction::Handbrake});
  EXPECT_EQ(bindings.BindPad(InputAction::Run, "b"), std::vector<InputAction>{});  // B is the handbrake, in the truck only
  // Forward has the right trigger by default as well, but it is not listed because it belongs to
  // another context than flying.
  EXPECT_EQ(bindings.BindPad(InputAction::FlyDown, "righttrigger"), std::vector<InputAction>{InputAction::FlyUp});
  // An empty result does not prove that a binding was made, since a refused name returns the same;
  // the next line checks the slot itself.
  EXPECT_TRUE(bindings.BindKey(InputAction::Run, 0, std::string(40, 'x')).empty());  // refused, not bound
  EXPECT_EQ(bindings.Key(InputAction::Run, 0), "Left Shift");
  bindings.ResetDefaults();
  EXPECT_EQ(bindings.Key(InputAction::Handbrake, 0), "Space");
  EXPECT_TRUE(bindings.Conflicts(InputAction::FlyUp).empty());
}

TEST_F(InputBindingsTest, TheApplicationsBindingsComeFromItsSettingsAndAnswerToTheBoundInputs) {
  Settings::Of(*sandbox_.app).Set(InputBindings::kSettingsKey,
                                   {{"forward", {{"keys", {"I", ""}}, {"pad", "a"}}}, {"fly_up", {{"pad", "rightshoulder"}}}});
  // The settings are filled before the world is made and its bindings are fetched, so the bindings
  // have them to load.
  std::unique_ptr<World> world = sandbox_.MakeWorld();
  InputState& input = InputState::Of(*world);
  const InputBindings& bindings = InputBindings::Of(*world);
  input.SetKey("W", true);
  EXPECT_FALSE(bindings.KeyHeld(input, InputAction::Forward));
  input.SetKey("I", true);
  EXPECT_TRUE(bindings.KeyHeld(input, InputAction::Forward));
  // A held button counts as 1.0, where a trigger gives its own reading, such as 0.4 below. Back is
  // not in the settings, so it keeps the left trigger.
  input.SetButton("a", true);
  EXPECT_FLOAT_EQ(bindings.PadValue(input, InputAction::Forward), 1.0f);
  input.SetAxis("lefttrigger", 0.4f);
  EXPECT_FLOAT_EQ(bindings.PadValue(input, InputAction::Back), 0.4f);
  // Fly up now listens to the right shoulder, so its pad value is 0 until that button is pressed.
  EXPECT_FLOAT_EQ(bindings.PadValue(input, InputAction::FlyUp), 0.0f);
  input.SetButton("rightshoulder", true);
  EXPECT_FLOAT_EQ(bindings.PadValue(input, InputAction::FlyUp), 1.0f);
}

}  // namespace
}  // namespace fr
