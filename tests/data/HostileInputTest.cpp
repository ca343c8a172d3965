// Hostile files: nesting deep enough to exhaust the stack, files that are not regular files or are
// far too large, and scenes that expand to more objects or levels than a load may hold.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneExpander.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Settings.h"
#include "tests/data/DataTestTypes.h"

using fr::LogCapture;
using fr::LogLevel;
using nlohmann::json;

namespace {

// Wraps inner in depth copies of open and close: "[", "]" and 3 give [[[1]]]. The loops append to
// one reserved buffer, since the depths asked for reach a million.
std::string Nested(const std::string& open, const std::string& close, size_t depth, const std::string& inner = "1") {
  std::string text;
  text.reserve(depth * (open.size() + close.size()) + inner.size());
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// A chain of plain nodes `depth` deep, the innermost holding `inner` as its only child.
std::string NodeChain(size_t depth, const std::string& inner = "") {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  // Without inner a Leaf closes the chain, so the result is depth + 1 nodes deep. With inner, the
  // given node takes the Leaf's place.
  text += inner.empty() ? R"({"name": "Leaf"})" : inner;
  for (size_t i = 0; i < depth; ++i) text += "]}";
  return text;
}

TEST(JsonTextTest, NestingBeyondTheLimitIsRefusedWhileParsing) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  // The innermost 1 adds no level, so depth equals the count of brackets. The unclosed text must
  // report its depth and not a syntax error, which shows that parsing stops at the limit without
  // reading on to the end.
  const Case cases[] = {
      {"arrays at the limit", Nested("[", "]", fr::kMaxJsonDepth), true},
      {"objects at the limit", Nested("{\"a\":", "}", fr::kMaxJsonDepth), true},
      {"arrays one deeper", Nested("[", "]", fr::kMaxJsonDepth + 1), false},
      {"objects one deeper", Nested("{\"a\":", "}", fr::kMaxJsonDepth + 1), false},
      {"a million arrays", Nested("[", "]", 1000000), false},
      {"300000 objects", Nested("{\"a\":", "}", 300000), false},
      {"unclosed deep arrays", std::string(1000000, '['), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json out;
    std::string error;
    EXPECT_EQ(fr::ParseJsonText(c.text, out, error), c.accepted) << error;
    if (!c.accepted) {
      // The 64 is spelled out here, while the cases use kMaxJsonDepth; changing the constant means
      // changing this text too.
      EXPECT_EQ(error, "JSON nested deeper than 64 levels");
    }
  }
}

TEST(JsonTextTest, BriefJsonReadsOnlyWhatItShows) {
  json deep = json::array();
  json* cur = &deep;
  // Each step moves cur to the array just added, so the nesting is built without recursion.
  for (int i = 0; i < 300000; ++i) cur = &cur->emplace_back(json::array());
  // Long output is cut to 40 characters: 37 of the JSON text and three dots. The wide array below
  // is cut at the same place, in the middle of 15.
  EXPECT_EQ(fr::BriefJson(deep), std::string(37, '[') + "...");

  json wide = json::array();
  for (int i = 0; i < 1000000; ++i) wide.push_back(i);
  EXPECT_EQ(fr::BriefJson(wide), "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,1...");
  EXPECT_EQ(fr::BriefJson(json{{"k", "v"}, {"n", 1.5}}), R"({"k":"v","n":1.5})");
  EXPECT_EQ(fr::BriefJson(json("short")), R"("short")");
}

class ReadTextFileTest : public ::testing::Test {
 protected:
  datatest::TempDir dir_;
};

TEST_F(ReadTextFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here. ReadTextFile
  // has to recognise the file type without such a wait, or the test hangs.
  const auto fifo = dir_.path() / "pipe.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto small = dir_.Write("small.json", "{}");
  const auto big = dir_.Write("big.json", std::string(2048, ' '));
  struct Case {
    std::filesystem::path file;
    // Largest size in bytes still accepted: the 2048-byte file is read with a limit of 2048 and
    // refused with 2047.
    std::uintmax_t limit;
    const char* error;  // nullptr: read
  };
  const Case cases[] = {
      {small, 1024, nullptr},
      {big, 2048, nullptr},
      {big, 2047, "cannot be read: larger than 2047 bytes"},
      {"/dev/zero", fr::kMaxTextFileBytes, "cannot be read: not a regular file"},
      {fifo, fr::kMaxTextFileBytes, "cannot be read: not a regular file"},  // never blocks
      {dir_.path(), fr::kMaxTextFileBytes, "cannot be read: not a regular file"},
      {dir_.path() / "absent.json", fr::kMaxTextFileBytes, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    // The marker text shows that a refused read leaves the caller's string as it was.
    std::string text = "untouched", error;
    const bool read = fr::ReadTextFile(c.file, text, error, c.limit);
    EXPECT_EQ(read, c.error == nullptr) << error;
    if (c.error) {
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(text, "untouched");
    } else {
      EXPECT_EQ(text.size(), std::filesystem::file_size(c.file));
    }
  }
}

TEST_F(ReadTextFileTest, DeepOrHostileSettingsFilesAreMalformedAndKeepTheValuesHeld) {
  struct Case {
    std::string name;
    std::string text;
    std::string reason;
  };
  // The "deep" text is about 600,000 bytes, under the 1,048,576 limit, so it reaches the parser
  // and fails on depth. The "huge" one is about 2,000,000 bytes and is refused for its size before
  // its depth matters.
  const Case cases[] = {
      {"deep", "{\"a\": " + Nested("[", "]", 300000) + "}", "JSON nested deeper than 64 levels"},
      {"huge", "{\"a\": " + Nested("[", "]", 1000000) + "}", "cannot be read: larger than 1048576 bytes"},
      {"fifo", "", "cannot be read: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fr::Settings settings;
    // Set before the load, so the last check can tell that a failed file does not clear values
    // already held.
    settings.Set("links.account", "kept");
    std::filesystem::path file = dir_.path() / (c.name + ".json");
    if (c.name == "fifo")
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
      dir_.Write(c.name + ".json", c.text);
    LogCapture cap;
    EXPECT_FALSE(settings.LoadFile(file));
    EXPECT_EQ(cap.Texts(LogLevel::Error),
              std::vector<std::string>{"Settings file " + file.string() + " is malformed: " + c.reason});
    EXPECT_EQ(settings.GetString("links.account"), "kept");
  }
}

class HostileSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::RegisterTestTypes();
    // Prefab paths such as prefabs/P0.json are resolved against this folder, where the tests write
    // them.
    options_.contentRoot = dir_.path();
  }
  datatest::TempDir dir_;
  fr::SceneLoadOptions options_;
  fr::World world_;
  LogCapture cap_;
};

TEST_F(HostileSceneTest, DeepSceneFilesAreRefusedWithOneLine) {
  // Every chained node costs two JSON levels, its object and its children array, so the limit of
  // 64 is met after about thirty nodes. The second case hides the depth in a component value,
  // which the same parser limit covers.
  const std::pair<const char*, std::string> cases[] = {
      {"children 30000 deep", R"({"objects": [)" + NodeChain(30000) + "]}"},
      {"a value a million deep",
       R"({"objects": [{"name": "A", "components": [{"type": "Counter", "value": )" + Nested("[", "]", 1000000) +
           "}]}]}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    LogCapture cap;
    EXPECT_TRUE(fr::SceneFile::LoadText(world_, text, "deep.json", nullptr, options_).empty());
    EXPECT_EQ(cap.Texts(LogLevel::Error),
              std::vector<std::string>{"Scene file deep.json: JSON nested deeper than 64 levels"});
  }
  // A refused file must not leave part of its objects in the world.
  EXPECT_TRUE(world_.AllObjects().empty());
}

TEST_F(HostileSceneTest, AChildrenChainBuiltInCodeStopsAtTheDepthLimitWithOneLine) {
  // A parser refuses such a file, but a document built in code reaches the expander as it is:
  // 30,000 objects, each the only child of the one before.
  nlohmann::json doc = {{"objects", nlohmann::json::array()}};
  nlohmann::json* node = &doc["objects"].emplace_back(nlohmann::json::object());
  for (int i = 0; i < 30000; ++i) {
    (*node)["name"] = "N";
    // The new child becomes the current node; indexing the missing "children" key creates it, and
    // emplace_back turns it into an array.
    node = &(*node)["children"].emplace_back(nlohmann::json::object());
  }
  (*node)["name"] = "Leaf";

  const auto roots = fr::SceneFile::Load(world_, doc, "chain.json", nullptr, options_);
  // Excess depth cuts the branch but keeps the scene, unlike excess objects, which refuse the
  // whole load.
  ASSERT_EQ(roots.size(), 1u);
  const auto errors = cap_.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  std::string path = "N";
  // Starts at 1 because path already holds the root's name; the expected path has MaxDepth names,
  // one for each level built.
  for (int i = 1; i < fr::SceneExpander::MaxDepth; ++i) path += "/N";
  EXPECT_EQ(errors[0], "Scene file chain.json: " + path +
                           ": objects nested deeper than 100 levels; the deeper objects are skipped");
  // Exactly the levels within the limit are built, one below the other.
  EXPECT_EQ(world_.AllObjects().size(), static_cast<size_t>(fr::SceneExpander::MaxDepth));
  const fr::Transform* t = &roots[0]->transform();
  int depth = 1;
  while (t->children().size() == 1) {
    t = t->children()[0];
    ++depth;
  }
  // The walk also ends at a node with several children, so this confirms that it stopped at a real
  // end.
  EXPECT_TRUE(t->children().empty());
  EXPECT_EQ(depth, fr::SceneExpander::MaxDepth);
}

TEST_F(HostileSceneTest, PrefabChainsDeeperThanTheLimitAreCutWithOneLine) {
  // Each prefab nests 20 levels and then instances the next: 15 files make 300 levels.
  const int files = 15;
  for (int i = 0; i < files; ++i) {
    // The last file gets no inner node and ends in a Leaf; for i = 0 the text is {"prefab":
    // "prefabs/P1.json"}. Twenty nodes take about 40 JSON levels, so each file passes the parser
    // and only the chain of files exceeds the object limit.
    const std::string inner = i + 1 < files ? R"({"prefab": "prefabs/P)" + std::to_string(i + 1) + R"(.json"})" : "";
    dir_.Write("prefabs/P" + std::to_string(i) + ".json", NodeChain(20, inner));
  }
  fr::GameObject* root = fr::Prefabs::Instantiate(world_, "prefabs/P0.json", nullptr, options_);
  ASSERT_NE(root, nullptr);
  const auto errors = cap_.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("objects nested deeper than 100 levels; the deeper objects are skipped"), std::string::npos)
      << errors[0];
  size_t depth = 0;
  for (fr::GameObject* o : world_.AllObjects()) {
    size_t d = 0;
    // Counts ancestors, so a root has 0 and the deepest permitted object has MaxDepth - 1, hence
    // the strict comparison below.
    for (const fr::Transform* t = &o->transform(); t->parent(); t = t->parent()) ++d;
    depth = std::max(depth, d);
  }
  EXPECT_LT(depth, static_cast<size_t>(fr::SceneExpander::MaxDepth));
  EXPECT_GT(depth, 50u) << "what fits is built";
}

TEST_F(HostileSceneTest, ScenesBeyondTheObjectLimitAreRefusedWhole) {
  // 120 objects per leaf prefab, ten of those per level, three levels: 120 000 objects.
  std::string leaf = R"({"name": "Leaf", "children": [)";
  for (int i = 0; i < 119; ++i) leaf += std::string(i ? "," : "") + R"({"name": "C"})";
  leaf += "]}";
  dir_.Write("prefabs/L0.json", leaf);
  // Sizes grow as 1 + 10 times the level below: L1 has 1,201 objects, L2 12,011 and L3 120,111.
  // Only the last exceeds the limit of 100,000, although all of these files are small.
  for (int level = 1; level <= 3; ++level) {
    std::string text = R"({"name": "L", "children": [)";
    for (int i = 0; i < 10; ++i)
      text += std::string(i ? "," : "") + R"({"prefab": "prefabs/L)" + std::to_string(level - 1) + R"(.json"})";
    dir_.Write("prefabs/L" + std::to_string(level) + ".json", text + "]}");
  }
  const std::string scene = R"({"objects": [{"name": "Kept"}, {"prefab": "prefabs/L3.json"}]})";
  // The plain "Kept" object is dropped as well, because the limit applies to the scene as a whole.
  EXPECT_TRUE(fr::SceneFile::LoadText(world_, scene, "huge.json", nullptr, options_).empty());
  EXPECT_EQ(cap_.Texts(LogLevel::Error),
            std::vector<std::string>{"Scene file huge.json: the scene expands to more than 100000 objects; "
                                     "nothing of it is loaded"});
  EXPECT_TRUE(world_.AllObjects().empty());

  // Below the limit the same chain loads: 12 000 objects.
  LogCapture cap;
  const std::string smaller = R"({"objects": [{"name": "Kept"}, {"prefab": "prefabs/L2.json"}]})";
  EXPECT_EQ(fr::SceneFile::LoadText(world_, smaller, "big.json", nullptr, options_).size(), 2u);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  // One for "Kept" and 12,011 for L2, which makes 12,012.
  EXPECT_EQ(world_.AllObjects().size(), 1u + (1u + 10u * (1u + 10u * 120u)));
}

TEST_F(HostileSceneTest, PrefabPathsThatAreNotRegularFilesAreRefused) {
  const auto fifo = dir_.path() / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& prefab : {std::string("/dev/zero"), fifo.string(), dir_.path().string()}) {
    SCOPED_TRACE(prefab);
    LogCapture cap;
    const std::string scene = R"({"objects": [{"name": "Kept"}, {"prefab": ")" + prefab + R"(", "name": "P"}]})";
    // Only the entry with the unreadable prefab is skipped; "Kept" still loads and is the single
    // root.
    EXPECT_EQ(fr::SceneFile::LoadText(world_, scene, "s.json", nullptr, options_).size(), 1u);
    EXPECT_EQ(cap.Texts(LogLevel::Error),
              std::vector<std::string>{"Scene file s.json: P: prefab " + prefab + " cannot be read: not a regular file"});
  }
}

}  // namespace
