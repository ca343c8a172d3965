// The intro content of the shipped mission scene: it loads without a single scene-file error
// (every cut-scene, flight, typed-text and tutorial field and binding resolves), each career level
// flies its own path, and the truck stands at its spawn point from the first frame of the intro.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/WorldRefs.h"
#include "game/GameSetup.h"
#include "game/guidance/CameraFlight.h"
#include "game/missions/fire/GameManager.h"
#include "tests/support/GameSandbox.h"

namespace game::test {
namespace {

class ShippedIntroTest : public ::testing::TestWithParam<int> {
 protected:
  fr::GameObject* Obj(const char* ref) const { return fr::WorldRefs::Resolve(world, ref); }

  GameSandbox sandbox{"firerig-shipped-intro-"};
  fr::World world;
};

TEST_P(ShippedIntroTest, TheLevelsIntroLoadsCleanlyFliesItsOwnPathAndShowsTheSpawnedTruck) {
  const int level = GetParam();
  world.UseVirtualClock(std::chrono::system_clock::now());
  Constants::CurrentMode = 1;
  Constants::CurrentLevel = level - 1;
  fr::LogCapture cap;
  SetUpGame(world, "Gameplay1");
  world.RunFor(0.1);
  for (const std::string& line : cap.Texts(fr::LogLevel::Error))
    EXPECT_NE(line.rfind("Scene file", 0), 0u) << line;

  GameManager* gm = GameManager::Instance.Get();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->SelectedCharacter);
  EXPECT_TRUE(gm->SelectedCharacter->activeInHierarchy());
  EXPECT_EQ(gm->SelectedCharacter->transform().parent(), &Obj("#StationSpawn")->transform());

  const std::string own = "#L" + std::to_string(level) + "IntroPath";
  const std::string other = "#L" + std::to_string(3 - level) + "IntroPath";
  EXPECT_TRUE(Obj(own.c_str())->activeInHierarchy());
  EXPECT_FALSE(Obj(other.c_str())->activeInHierarchy());
  auto* flight = Obj("#IntroCamera")->GetComponent<CameraFlight>();
  ASSERT_NE(flight, nullptr);
  // A tenth of a second in, the camera is just leaving the first shot (over the fire).
  const fr::Transform& shots = Obj(own.c_str())->transform();
  const glm::vec3 camera = Obj("#IntroCamera")->transform().position();
  EXPECT_LT(glm::length(camera - shots.GetChild(0)->position()), 3.0f);
  EXPECT_GT(glm::length(camera - shots.GetChild(shots.childCount() - 1)->position()), 20.0f);
  EXPECT_GT(flight->Length(), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(CareerLevels, ShippedIntroTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace game::test
