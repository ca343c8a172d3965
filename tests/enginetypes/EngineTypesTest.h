#pragma once
// Shared fixture of the engine field-table tests: load one component from a JSON snippet scene,
// check that it loaded without a problem line, that the table reads back what was written, and
// what the engine object itself holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"

namespace enginetypes {

// One component as a scene file writes it, and what the loaded component must hold.
struct Case {
  std::string component;  // the component's JSON object, with "type"
  std::function<void(fr::GameObject&)> check;
};

// The first component of the object whose registered type has this name, or nullptr.
inline fr::Component* ComponentNamed(const fr::GameObject& o, const std::string& type) {
  const fr::TypeRegistry& r = fr::TypeRegistry::Get();
  for (auto& c : o.components())
    if (const fr::ComponentType* t = r.TypeOf(*c); t && t->name() == type) return c.get();
  return nullptr;
}

// Log lines of warning level or worse.
inline std::vector<std::string> Problems(const fr::LogCapture& cap) {
  std::vector<std::string> out = cap.Texts(fr::LogLevel::Error);
  for (auto& w : cap.Texts(fr::LogLevel::Warning)) out.push_back(w);
  return out;
}

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fr_enginetypes_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (folders made as needed).
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path path_;
};

class EngineTypesTest : public ::testing::Test {
 protected:
  void SetUp() override { fr::RegisterEngineTypes(fr::TypeRegistry::Get()); }

  // Each case in a fresh world: object "It" (id "it") with the component, next to `others`
  // (a comma-separated list of more object nodes that references may name).
  void RunCases(const std::vector<Case>& cases, const std::string& others = "") {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.component);
      fr::World world;
      fr::LogCapture cap;
      std::string text = R"({"objects": [{"id": "it", "name": "It", "components": [)" + c.component + "]}" +
                         (others.empty() ? "" : ", " + others) + "]}";
      auto roots = fr::SceneFile::LoadText(world, text, "case.json");
      EXPECT_EQ(Problems(cap), std::vector<std::string>{});
      ASSERT_FALSE(roots.empty());
      fr::GameObject& it = *roots[0];
      nlohmann::json written = nlohmann::json::parse(c.component);
      fr::Component* component = ComponentNamed(it, written["type"].get<std::string>());
      ASSERT_NE(component, nullptr);
      for (auto& [field, value] : written.items()) {
        if (field == "type" || field == "enabled") continue;
        nlohmann::json read;
        std::string error;
        ASSERT_TRUE(fr::TypeRegistry::Get().GetField(*component, field, read, error)) << error;
        EXPECT_EQ(read, value) << field;
      }
      if (c.check) c.check(it);
    }
  }

  // Every type loads bare (no fields) without a problem and saves back as just its type.
  void ExpectBareTypes(const std::vector<std::string>& types) {
    for (const std::string& type : types) {
      SCOPED_TRACE(type);
      ASSERT_NE(fr::TypeRegistry::Get().Find(type), nullptr);
      fr::World world;
      fr::LogCapture cap;
      auto roots = fr::SceneFile::LoadText(
          world, R"({"objects": [{"id": "it", "name": "It", "components": [{"type": ")" + type + R"("}]}]})",
          "bare.json");
      EXPECT_EQ(Problems(cap), std::vector<std::string>{});
      ASSERT_EQ(roots.size(), 1u);
      nlohmann::json saved = fr::SceneFile::SaveObject(*roots[0]);
      ASSERT_TRUE(saved.contains("components"));
      bool found = false;
      for (auto& c : saved["components"])
        if (c["type"] == type) {
          EXPECT_EQ(c, nlohmann::json({{"type", type}}));
          found = true;
        }
      EXPECT_TRUE(found);
    }
  }
};

}  // namespace enginetypes
