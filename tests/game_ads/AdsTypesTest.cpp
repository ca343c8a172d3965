/*
 * Checks that the ad components can be driven by name, as scene data and button bindings do,
 * instead of through C++ members. RegisterAdsTypes fills the process-wide TypeRegistry, and each
 * test calls it first, so none depends on another having run. The tests then look up types, fields
 * and operations, set fields from JSON values and call operations on live objects. The effects are
 * read back from the components themselves or from the simulated ad service.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AdsTestSupport.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/FreeTrialPanel.h"
#include "game/ads/RewardVideoHandler.h"

namespace game::test {
namespace {

using fr::LogLevel;

class AdsTypesTest : public AdsTest {};

TEST_F(AdsTypesTest, RegistersEveryTypeOnceWithItsFieldsAndOperations) {
  fr::LogCapture cap;
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  RegisterAdsTypes(reg);
  // The second registration is deliberate: the log capture opened above must stay free of errors
  // when the same types are registered again.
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
  // An unknown enum name must be refused with the field untouched, so the value is still Coins
  // afterwards.
  EXPECT_FALSE(reg.SetField(*handler, "RewardType", "Gems", error));
  EXPECT_EQ(handler->RewardType, RewardType::Coins);

  MaxAdsManagerWrapper* w = MakeWrapper();
  // The argument is the consent answer, and false must arrive as false at the ad service.
  ASSERT_TRUE(reg.CallOp(w->gameObject(), "initialize", fr::Value(false), error)) << error;
  EXPECT_FALSE(ads().HasUserConsent());
  // Two seconds let the SDK initialise and the adverts load. Before that ShowInterstitial is a
  // no-op and the attribution count below would stay at 0.
  Seconds(2);
  ASSERT_TRUE(reg.CallOp(w->gameObject(), "ShowInterstitial", fr::Value(), error)) << error;
  world().Step(0.1);
  EXPECT_EQ(Attributions(), 1);
}

// One row of the expected binding table. The names are plain strings that must match the
// registered spelling exactly, so renaming a registered field or operation means changing its row
// too.
struct TypeTable {
  const char* type;
  std::vector<const char*> fields;
  std::vector<const char*> ops;
};

TEST_F(AdsTypesTest, EveryDesignerFieldAndButtonOperationIsBindable) {
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  RegisterAdsTypes(reg);
  const std::vector<TypeTable> table = {
      {"MaxAdsManagerWrapper",
       {"SdkKey", "InterID", "RewardedID", "BannerID", "RectBannerID", "AppOpenID", "TestDevices", "_log"},
       {"initialize", "ShowInterstitial", "IsRewardedVideoAvailable", "HideBanner", "HideRectBanner", "ShowAppOpen"}},
      {"MasterAdsWrapper",
       {"NoRewardedNotifierPanel", "BannerBar"},
       {"ShowInterstitial", "ShowBanner", "HideBanner", "ShowRectBanner", "HideRectBanner",
        "ShowRewardedInterStitialHandler", "ShowAppOpen", "FirebaseLogEvent", "ShowPanel", "HidePanel"}},
      {"MasterAdRewardPanel", {"NoThanksButton", "Timer", "i"}, {"GetReward", "NoThanks"}},
      {"RewardVideoHandler", {"RewardType", "RewardCoins"}, {"PlayRewardedVideo"}},
      {"FreeTrialPanel",
       {"TruckImage", "TruckSprites", "TruckIndex", "RoboTruckMaterial", "TruckTextures"},
       {"GetFreeTrial"}},
      {"AdShower", {"ShowBanner", "ShowRectBanner", "ShowIntestitial", "HideBanner"}, {}},
      {"RewardPopup", {"PopupPanel", "Description"}, {"ShowPopup", "HidePopup", "PerformSecondaryAction"}},
      {"FireBaseInitialization", {}, {"LogEvent"}},
  };
  for (const TypeTable& row : table) {
    SCOPED_TRACE(row.type);
    const fr::ComponentType* type = reg.Find(row.type);
    // This one must stop the test because the loops below dereference the type. The field and
    // operation checks carry on instead, so a single run lists every missing name in the row.
    ASSERT_NE(type, nullptr);
    for (const char* field : row.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* op : row.ops) EXPECT_NE(type->FindOp(op), nullptr) << op;
  }
}

TEST_F(AdsTypesTest, TheFreeTrialMaterialAndTexturesAreSetFromSceneData) {
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  RegisterAdsTypes(reg);
  // The libraries are shared and not tied to this test's world, so the names carry the test's own
  // prefix to keep them from clashing with real assets.
  auto material = std::make_shared<fr::Material>("AdsTypesTestRoboTruck");
  auto body0 = std::make_shared<fr::Texture>();
  auto body1 = std::make_shared<fr::Texture>();
  fr::MaterialLibrary::Shared().Add("AdsTypesTestRoboTruck", material);
  fr::TextureLibrary::Shared().Add("AdsTypesTestBody0", body0);
  fr::TextureLibrary::Shared().Add("AdsTypesTestBody1", body1);

  auto* panel = world().CreateObject("FreeTrial")->AddComponent<FreeTrialPanel>();
  std::string error;
  EXPECT_TRUE(reg.SetField(*panel, "RoboTruckMaterial", "AdsTypesTestRoboTruck", error)) << error;
  EXPECT_TRUE(reg.SetField(*panel, "TruckTextures", nlohmann::json::array({"AdsTypesTestBody0", "AdsTypesTestBody1"}),
                           error))
      << error;
  // Shared pointers compare by identity, so this proves that the field holds the very object from
  // the library and not an equal copy.
  EXPECT_EQ(panel->RoboTruckMaterial, material);
  ASSERT_EQ(panel->TruckTextures.size(), 2u);
  EXPECT_EQ(panel->TruckTextures[0], body0);
  EXPECT_EQ(panel->TruckTextures[1], body1);

  // Destroying the world does not undo what was added to the shared libraries, so the three names
  // are set to null here.
  fr::MaterialLibrary::Shared().Add("AdsTypesTestRoboTruck", nullptr);
  fr::TextureLibrary::Shared().Add("AdsTypesTestBody0", nullptr);
  fr::TextureLibrary::Shared().Add("AdsTypesTestBody1", nullptr);
}

}  // namespace
}  // namespace game::test
