/*
 * Runs the prefs command line in process: argument lists go into fr::RunPrefsTool with two string
 * streams, and the exit code and both texts are checked. Run points the tool at a data folder
 * inside a fresh temporary folder, while RunRaw passes the arguments untouched. State passes from
 * one call to the next through the save file, which some tests also write or read directly, as a
 * PreferenceStore or as raw bytes. The expected codes are 0 for success, 1 for a missing key or an
 * unusable save, and 2 for bad usage or a bad value.
 */
#include "engine/data/PrefsTool.h"

#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"

namespace fs = std::filesystem;
using fr::PreferenceStore;

namespace {

// Compared as a whole with the error stream, so a change to the tool's wording or spacing must be
// made here too.
const std::string kUsage =
    "usage: firerig prefs [--data-dir DIR] list | get KEY | set KEY int|float|string VALUE | "
    "delete KEY\n";

struct ToolResult {
  int code;
  std::string out;
  std::string err;
};

class PrefsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // which then holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "fr_prefstool_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The data folder is only named here, not created. Tests can therefore check whether a command
    // creates it.
    dir_ = fs::path(pattern) / "data";
    file_ = dir_ / "prefs.db";
  }
  void TearDown() override {
    std::error_code ec;
    // Removes the parent, since dir_ is a subfolder of what mkdtemp made. With the error code
    // overload, a failed removal does not throw.
    fs::remove_all(dir_.parent_path(), ec);
  }

  // Runs the tool on this test's data folder.
  ToolResult Run(std::vector<std::string> args) {
    // The option goes in front because the tool takes it only before the command; after the
    // command it counts as a usage error.
    args.insert(args.begin(), {"--data-dir", dir_.string()});
    return RunRaw(args);
  }
  static ToolResult RunRaw(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = fr::RunPrefsTool(args, out, err);
    return {code, out.str(), err.str()};
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsToolTest, SetThenListAndGetShowEveryTypeSortedByKey) {
  // The keys are written out of order on purpose, so the sorted listing below cannot come from
  // insertion order.
  EXPECT_EQ(Run({"set", "Volume", "float", "0.1"}).code, 0);
  EXPECT_EQ(Run({"set", "Coins", "int", "-120"}).code, 0);
  EXPECT_EQ(Run({"set", "LastRewardTime", "string", "2024-01-02T03:04+01:00"}).code, 0);
  EXPECT_EQ(Run({"set", "Next Reward Time", "string", ""}).code, 0);

  const ToolResult list = Run({"list"});
  EXPECT_EQ(list.code, 0);
  EXPECT_EQ(list.err, "");
  EXPECT_EQ(list.out,
            "Coins\tint\t-120\n"
            "LastRewardTime\tstring\t2024-01-02T03:04+01:00\n"
            "Next Reward Time\tstring\t\n"
            "Volume\tfloat\t0.1\n");

  const std::vector<std::pair<std::string, std::string>> gets = {
      {"Coins", "-120\n"}, {"Volume", "0.1\n"}, {"Next Reward Time", "\n"},
      {"LastRewardTime", "2024-01-02T03:04+01:00\n"}};
  for (const auto& [key, printed] : gets) {
    const ToolResult get = Run({"get", key});
    EXPECT_EQ(get.code, 0) << key;
    EXPECT_EQ(get.out, printed) << key;
  }

  // Reads the same file without the tool, which shows that the values were stored under their real
  // types and not just as text that prints alike.
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("Coins"), -120);
  EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
  // The second argument differs from the expected result, so an empty string that had been stored
  // as nothing would show up as "null".
  EXPECT_EQ(store.GetString("Next Reward Time", "null"), "");
}

TEST_F(PrefsToolTest, SetReplacesTheType) {
  ASSERT_EQ(Run({"set", "k", "int", "5"}).code, 0);
  ASSERT_EQ(Run({"set", "k", "string", "5"}).code, 0);
  EXPECT_EQ(Run({"list"}).out, "k\tstring\t5\n");
}

TEST_F(PrefsToolTest, FloatsPrintedByTheToolReadBackExactly) {
  // Picks values that are easily lost in text: a fraction without an exact form, both ends of the
  // positive range, negative zero, and 16777217, which as a float literal already rounds to
  // 16777216.
  const std::vector<float> values = {1.0f / 3.0f, FLT_MAX, std::numeric_limits<float>::denorm_min(),
                                     -0.0f, 1e8f, 16777217.0f, 0.3f};
  {
    PreferenceStore store(file_);
    for (std::size_t i = 0; i < values.size(); ++i)
      ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), values[i]));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ToolResult get = Run({"get", "f" + std::to_string(i)});
    ASSERT_EQ(get.code, 0);
    ASSERT_FALSE(get.out.empty());
    // Cuts off the newline that get adds. The check for empty output above keeps size() - 1 from
    // wrapping around.
    const std::string text = get.out.substr(0, get.out.size() - 1);
    // Starts at a value that is not in the list, so a parse that stores nothing fails the
    // comparison below.
    float back = 1.0f;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
    // Compares the bytes, because == would accept 0.0f in place of -0.0f.
    EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << text;
    // And the text goes back in through set unchanged.
    ASSERT_EQ(Run({"set", "copy", "float", text}).code, 0);
    EXPECT_EQ(Run({"get", "copy"}).out, get.out);
  }
  EXPECT_EQ(Run({"get", "f6"}).out, "0.3\n") << "shortest form, not 0.30000001";
}

TEST_F(PrefsToolTest, MissingKeysPrintNothingAndReturnOne) {
  ASSERT_EQ(Run({"set", "Coins", "int", "1"}).code, 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"get", "Music"}, std::vector<std::string>{"delete", "Music"}}) {
    // Code 1 with both streams empty lets a script tell an absent key from a mistake in the
    // command, which gives 2 and a message.
    const ToolResult r = Run(args);
    EXPECT_EQ(r.code, 1) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_EQ(r.err, "") << args[0];
  }
}

TEST_F(PrefsToolTest, DeleteRemovesOnlyThatKey) {
  ASSERT_EQ(Run({"set", "Purchased Character", "int", "1"}).code, 0);
  // This key begins with the whole of the other one, so deleting by prefix would remove both and
  // leave the list empty.
  ASSERT_EQ(Run({"set", "Purchased Character0", "int", "1"}).code, 0);
  EXPECT_EQ(Run({"delete", "Purchased Character"}).code, 0);
  EXPECT_EQ(Run({"get", "Purchased Character"}).code, 1);
  EXPECT_EQ(Run({"list"}).out, "Purchased Character0\tint\t1\n");
}

TEST_F(PrefsToolTest, BadValuesAreRejectedWithoutTouchingTheSave) {
  // 2147483648 is one above the largest 32-bit int, and 1e99 is beyond the float range. The
  // entries with a space, a plus sign or trailing letters show that the whole text must be a plain
  // number.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"int", "12x"}, {"int", ""},  {"int", " 5"},  {"int", "2147483648"}, {"int", "99999999999"}, {"int", "1.5"},
      {"int", "+5"},  {"float", "abc"}, {"float", "nan"}, {"float", "inf"}, {"float", "-inf"},
      {"float", "1e99"}, {"float", "0.5 "}, {"float", ""}};
  for (const auto& [type, text] : bad) {
    const ToolResult r = Run({"set", "Coins", type, text});
    EXPECT_EQ(r.code, 2) << type << " '" << text << "'";
    EXPECT_EQ(r.err, "prefs: bad " + type + " value: " + text + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(file_)) << "a rejected value creates no save file";
  ASSERT_EQ(Run({"set", "Coins", "int", "-2147483648"}).code, 0) << "the int range is accepted";
  // Now a value exists, so the refused set must also leave the old one in place.
  ASSERT_EQ(Run({"set", "Coins", "int", "x"}).code, 2);
  EXPECT_EQ(Run({"get", "Coins"}).out, "-2147483648\n");
}

TEST_F(PrefsToolTest, UsageErrorsReturnTwoWithTheUsageLine) {
  // An unknown type such as bool gives the usage line, while a known type with unreadable text
  // gives the "bad value" message tested above.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--data-dir"}, {"--data-dir", ""}, {"--data-dir", "/tmp"}, {"frob"}, {"list", "x"},
      {"get"}, {"get", "a", "b"}, {"delete"}, {"set", "k", "int"}, {"set", "k", "bool", "1"},
      {"set", "k", "int", "1", "2"}, {"list", "--data-dir", "/tmp"}};
  for (const auto& args : cases) {
    const ToolResult r = RunRaw(args);
    EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.err, kUsage) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(PrefsToolTest, ReadingCommandsCreateNoSaveFile) {
  EXPECT_EQ(Run({"list"}).code, 0);
  EXPECT_EQ(Run({"list"}).out, "");
  EXPECT_EQ(Run({"get", "Coins"}).code, 1);
  EXPECT_EQ(Run({"delete", "Coins"}).code, 1);
  // Checks the folder and not just the file: even opening the store for reading must not create
  // it.
  EXPECT_FALSE(fs::exists(dir_));
}

TEST_F(PrefsToolTest, ListKeepsEveryKeyOnOneLine) {
  {
    PreferenceStore store(file_);
    store.SetString("a\tkey", "two\nlines\\and\ttab\r");
  }
  // Tabs separate the columns and newlines end the rows, so both are written as a backslash and a
  // letter. Backslashes are doubled to keep a real one distinct from an escape.
  EXPECT_EQ(Run({"list"}).out, "a\\tkey\tstring\ttwo\\nlines\\\\and\\ttab\\r\n");
  EXPECT_EQ(Run({"get", "a\tkey"}).out, "two\nlines\\and\ttab\r\n") << "get prints the raw value";
}

TEST_F(PrefsToolTest, WithoutDataDirUsesTheProcessDataFolder) {
  fr::Paths::SetDataDir(dir_);
  const ToolResult set = RunRaw({"set", "Coins", "int", "9"});
  const ToolResult get = RunRaw({"get", "Coins"});
  // The data folder setting is shared by the whole process, so it is cleared before later tests
  // could pick up a folder that TearDown deletes.
  fr::Paths::SetDataDir({});
  EXPECT_EQ(set.code, 0);
  EXPECT_EQ(get.out, "9\n");
  EXPECT_EQ(PreferenceStore(file_).GetInt("Coins"), 9);
}

TEST_F(PrefsToolTest, UnopenableSaveReportsFailure) {
  fs::create_directories(file_);  // a folder where the save file should be
  fr::LogCapture cap;
  const ToolResult r = Run({"set", "Coins", "int", "1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "prefs: could not open save file " + file_.string() + "\n");
  // The failure is also logged, exactly once, besides the line on the error stream.
  EXPECT_EQ(cap.Texts(fr::LogLevel::Error).size(), 1u);
}

TEST_F(PrefsToolTest, ReadingCommandsReportADamagedSaveAndChangeNoFile) {
  {
    PreferenceStore store(file_);
    ASSERT_TRUE(store.SetInt("Coins", 500));
  }
  // A good header with garbage pages after it, and a file that is no database at all.
  std::string damaged;
  {
    std::ifstream in(file_, std::ios::binary);
    damaged.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(damaged.size(), 200u);
  // Keeps the first 100 bytes and fills the rest with a fixed pattern. The cast keeps the low
  // byte: i = 100 gives 700, stored as 188 (0xBC), so each run sees the same damage.
  for (std::size_t i = 100; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 7);
  const std::pair<const char*, std::string> files[] = {{"damaged pages", damaged},
                                                       {"not a database", std::string(4096, 'x')}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the tool opens it.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list"}, {"get", "Coins"}}) {
      const ToolResult r = Run(args);
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.out, "");
      // rfind with position 0 tests only the start of the text; the detail after "is corrupt: " is
      // left open because it depends on the damage.
      EXPECT_EQ(r.err.rfind("prefs: save file " + file_.string() + " is corrupt: ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find("; nothing was changed\n"), std::string::npos) << r.err;
    }
    std::set<std::string> entries;
    for (const auto& e : fs::directory_iterator(dir_)) entries.insert(e.path().filename().string());
    EXPECT_EQ(entries, std::set<std::string>{"prefs.db"}) << "nothing moved aside, no side files";
    std::ifstream in(file_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  }
}

}  // namespace
