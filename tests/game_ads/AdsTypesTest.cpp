#include <string>

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/data/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/RewardVideoHandler.h"

namespace game::test {
namespace {

using fr::LogLevel;

class AdsTypesTest : public AdsTest {};

TEST_F(AdsTypesTest, RegistersEveryTypeOnceWithItsFieldsAndOperations) {
  fr::LogCapture cap;
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  RegisterAdsTypes(reg);
  RegisterAdsTypes(reg);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  for (const char* name : {"MaxAdsManagerWrapper", "MasterAdsWrapper", "MasterAdRewardPanel", "RewardVideoHandler",
                           "FreeTrialPanel", "AdShower", "RewardPopup", "FireBaseInitialization"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(reg.Find(name), nullptr);
  }

  auto* handler = world().CreateObject("Button")->AddComponent<RewardVideoHandler>();
  std::string error;
  ASSERT_TRUE(reg.SetField(*handler, "RewardType", "Coins", error)) << error;
  EXPECT_EQ(handler->RewardType, RewardType::Coins);
  EXPECT_FALSE(reg.SetField(*handler, "RewardType", "Gems", error));
  EXPECT_EQ(handler->RewardType, RewardType::Coins);

  MaxAdsManagerWrapper* w = MakeWrapper();
  ASSERT_TRUE(reg.CallOp(w->gameObject(), "initialize", fr::Value(false), error)) << error;
  EXPECT_FALSE(ads().HasUserConsent());
  Seconds(2);
  ASSERT_TRUE(reg.CallOp(w->gameObject(), "ShowInterstitial", fr::Value(), error)) << error;
  world().Step(0.1);
  EXPECT_EQ(Attributions(), 1);
}

}  // namespace
}  // namespace game::test
