// The shipped fire mission scenes as the autopilot sweep sees them: every level of the career,
// challenge and surprise scenes loads without a scene-file error and starts its own level, the report of an
// unfinished run names the level, phase, role and position, and every level of every fire
// mission scene has a scenario in which the autopilot has to win it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/WorldRefs.h"
#include "game/GameSetup.h"
#include "game/automation/MissionReport.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/TimeManager.h"
#include "tests/support/GameSandbox.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, true, true);
}

// The children of the scene's LevelHolder object: one per level.
size_t LevelsOf(const std::string& scene) {
  const nlohmann::json doc = ReadJson(fs::path(FIRERIG_SOURCE_DIR) / "content/scenes" / (scene + ".json"));
  for (const auto& o : doc["objects"])
    if (o.value("id", "") == "LevelHolder") return o.value("children", nlohmann::json::array()).size();
  return 0;
}

struct Case {
  const char* scene;
  int mode;
  int levels;
  bool surprise;
  bool everyLevelTimed;  // the career's first level runs without a clock
};

class ShippedLevelsTest : public ::testing::TestWithParam<Case> {
 protected:
  GameSandbox sandbox{"firerig-shipped-levels-"};
  fr::World world;
};

TEST_P(ShippedLevelsTest, EveryLevelLoadsCleanlyAndStartsItsOwnLevel) {
  const Case c = GetParam();
  ASSERT_EQ(LevelsOf(c.scene), static_cast<size_t>(c.levels));
  world.UseVirtualClock(std::chrono::system_clock::now());
  for (int level = 0; level < c.levels; ++level) {
    SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(level + 1));
    Constants::CurrentMode = c.mode;
    Constants::CurrentLevel = c.surprise ? 2 : level;
    fr::PreferenceStore::Of(world).SetInt(Constants::SurpriseLevelIndexKey, c.surprise ? level : 0);
    fr::LogCapture cap;
    SetUpGame(world, c.scene);
    world.RunFor(0.2);
    for (const std::string& line : cap.Texts(fr::LogLevel::Error)) EXPECT_NE(line.rfind("Scene file", 0), 0u) << line;
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    fr::GameObject* active = gm->ActiveLevelObject();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->activeInHierarchy());
    // Exactly one level is shown, with its clock.
    int shown = 0;
    for (fr::Transform* child : active->transform().parent()->children()) shown += child->gameObject().activeSelf();
    EXPECT_EQ(shown, 1);
    if (c.everyLevelTimed) EXPECT_NE(active->GetComponent<TimeManager>(), nullptr);
    // The truck waits at the station while the intro plays.
    const std::string where = MissionReport::Where(world);
    const std::string level_text = (c.surprise ? "surprise level " : "level ") + std::to_string(level + 1) + " (" +
                                   active->name + ") of " + c.scene + ", phase Intro, role Truck at (3.0, ";
    EXPECT_EQ(where.rfind(level_text, 0), 0u) << where;
    EXPECT_FALSE(MissionReport::TimeRanOut(world));
  }
}

TEST_P(ShippedLevelsTest, EveryLevelHasAScenarioInWhichTheAutopilotMustWinIt) {
  const Case c = GetParam();
  // (scene, level number or surprise index) pairs that some scenario loads and then autoplays to
  // the level-complete panel.
  std::set<int> covered;
  for (const auto& entry : fs::directory_iterator(fs::path(FIRERIG_SOURCE_DIR) / "tests/scenarios")) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json doc = ReadJson(entry.path());
    int loaded = -1;
    for (const auto& step : doc.value("steps", nlohmann::json::array())) {
      if (step.contains("load"))
        loaded = step["load"] == c.scene
                     ? (c.surprise ? doc.value("prefs", nlohmann::json::object()).value("Surprise Level Index", 0)
                                   : step.value("level", 1) - 1)
                     : -1;
      if (loaded >= 0 && step.contains("autoplay") && step.value("until", "") == "complete") covered.insert(loaded);
    }
  }
  for (int level = 0; level < c.levels; ++level)
    EXPECT_TRUE(covered.contains(level)) << c.scene << " level " << level + 1 << " has no autopilot scenario";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedLevelsTest,
                         ::testing::Values(Case{"Gameplay1", 1, 10, false, false}, Case{"Gameplay2", 2, 10, false, true},
                                           Case{"SurpriseLevel", 1, 4, true, true}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game::test
