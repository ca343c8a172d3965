// The reward panels of the shipped main menu: the scene loads without a scene-file error, every
// button of the panels leads somewhere, the gift button collides with nothing on the menu, and
// nothing inside each open popup collides with anything else inside it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/WorldRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiOverlapCheck.h"
#include "engine/ui/UiSystem.h"
#include "game/GameSetup.h"
#include "game/core/Constants.h"
#include "game/frontend/rewards/DailyRewards.h"
#include "tests/support/GameSandbox.h"

namespace game::test {
namespace {

class RewardPanelsLayoutTest : public ::testing::Test {
 protected:
  RewardPanelsLayoutTest() { DailyRewards::instance.Reset(); }
  fr::GameObject* Obj(const char* ref) const { return fr::WorldRefs::Resolve(*world_, ref); }
  // Colliding pairs with at least one element below `inside` ("" : any) and, when `both`, the two.
  std::vector<std::string> Collisions(const std::string& inside, bool both) {
    fr::UiSystem::Of(*world_).Invalidate();
    std::vector<std::string> out;
    for (const fr::UiOverlap& o : fr::UiOverlapCheck::Find(*world_)) {
      const bool first = o.first.find(inside) != std::string::npos, second = o.second.find(inside) != std::string::npos;
      if (both ? (first && second) : (first || second)) out.push_back(o.Describe());
    }
    return out;
  }

  GameSandbox sandbox_{"fr_reward_panels_"};
  std::unique_ptr<fr::World> world_ = sandbox_.MakeWorld();
};

TEST_F(RewardPanelsLayoutTest, ThePanelsLoadCleanlyLeadSomewhereAndCollideWithNothing) {
  world_->UseVirtualClock(fr::WallTime(std::chrono::seconds(1907755200)), 60);
  fr::PreferenceStore::Of(*world_).SetInt(Constants::CanShowDRPanel, 1);
  fr::PreferenceStore::Of(*world_).SetInt(Constants::FirstTimeCheckKey, 1);
  fr::LogCapture log;
  SetUpGame(*world_, "Main Menu");
  world_->RunFor(1.0);
  for (const std::string& line : log.Texts(fr::LogLevel::Error)) EXPECT_NE(line.rfind("Scene file", 0), 0u) << line;

  for (const char* root : {"#TimedReward", "#TimedRewardBG", "#DailyRewardsPanel"})
    for (fr::Button* b : Obj(root)->GetComponentsInChildren<fr::Button>(true))
      EXPECT_GT(b->onClick.persistentCalls().size() + b->onClick.listenerCount(), 0u)
          << fr::UiOverlapCheck::PathOf(b->gameObject()) << " leads nowhere";

  // The daily panel opened by itself; its cards, texts and buttons stay apart, debug row included.
  ASSERT_TRUE(Obj("#DailyRewardsPanel")->activeInHierarchy());
  Obj("#DailyRewardsDebug")->SetActive(true);
  EXPECT_EQ(Collisions("DailyRewardsPanel", true), std::vector<std::string>{});
  Obj("#DailyRewardsDebug")->SetActive(false);
  Obj("#DailyRewardsPanel")->SetActive(false);

  // The gift button on the menu, and the timed-reward popup in each of its states.
  Obj("#GiftButton")->SetActive(true);
  EXPECT_EQ(Collisions("GiftButton", false), std::vector<std::string>{});
  Obj("#TimedRewardPanel")->SetActive(true);
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    Obj("#TimedRewardClaim")->SetActive(ready);
    Obj("#TimedRewardNow")->SetActive(!ready);
    EXPECT_EQ(Collisions("TimedRewardPanel", true), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace game::test
