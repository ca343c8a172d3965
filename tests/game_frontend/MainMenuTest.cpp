// The main menu: first-run gifts, the storefront user id, storefront coins, the scene buttons and
// the consent choice.
#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "FrontendTestSupport.h"
#include "engine/core/SceneBuild.h"
#include "engine/services/AdMediation.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/frontend/CurrencySeperate.h"
#include "game/frontend/MainMenu.h"

namespace game::test {
namespace {

// Checks what the main menu writes to the preferences, which scenes and links its buttons open,
// and how storefront payloads become coins. MakeMenu() stands for one start of the menu: it fills
// in the gift settings and runs a frame, after which the first-run gifts and the user id are in
// place. Calling it again in the same world acts as a later start, because the preferences stay.
// The last test runs a separate payload reader without a menu.
class MainMenuTest : public FrontendTest {
 protected:
  MainMenuTest() {
    for (const char* name : {Constants::LoadingScene, Constants::CharacterSelectionScene})
      world().RegisterScene(name, fr::SceneFromFunction([](fr::World&) {}));
  }
  // Keys and gifts pair up by index. They are set before the frame because the gifts are handed
  // out during it.
  MainMenu* MakeMenu(int freeVehicles, std::vector<std::string> keys, std::vector<int> gifts) {
    auto* menu = world().CreateObject("MainMenu")->AddComponent<MainMenu>();
    menu->NumberOfFreeCharacters = freeVehicles;
    menu->SuppliesPlayerPrefKeys = std::move(keys);
    menu->AmountofFreeSupplies = std::move(gifts);
    Frame();
    return menu;
  }
};

TEST_F(MainMenuTest, FirstRunGiftsAreGivenOncePerInstallation) {
  prefs().SetInt(Constants::CoinsKey, 40);
  MakeMenu(1, {"Coins"}, {500});
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 540);
  EXPECT_EQ(prefs().GetInt(Constants::PurchasedCharacterKeyFor(0)), 1);
  EXPECT_FALSE(prefs().HasKey(Constants::PurchasedCharacterKeyFor(1)));
  EXPECT_EQ(prefs().GetInt(Constants::FirstTimeCheckKey), 1);
  MakeMenu(3, {"Coins"}, {500});  // a second start changes nothing
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 540);
  EXPECT_FALSE(prefs().HasKey(Constants::PurchasedCharacterKeyFor(1)));
}

TEST_F(MainMenuTest, NoFreeVehiclesStillSetsTheFlagAndGiftsSaturate) {
  fr::LogCapture log;
  prefs().SetInt(Constants::CoinsKey, INT_MAX - 100);
  // Three keys meet two amounts, so NoAmount is reported and skipped while the first two are paid.
  // The coins start at INT_MAX - 100, where adding 500 would overflow an int, and stop at INT_MAX.
  MakeMenu(0, {"Coins", "Horns", "NoAmount"}, {500, 2});
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), INT_MAX);
  EXPECT_EQ(prefs().GetInt("Horns"), 2);
  EXPECT_FALSE(prefs().HasKey("NoAmount"));
  EXPECT_FALSE(prefs().HasKey(Constants::PurchasedCharacterKeyFor(0)));
  EXPECT_EQ(prefs().GetInt(Constants::FirstTimeCheckKey), 1);
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "MainMenu: no gift amount for supply key NoAmount"));
}

TEST_F(MainMenuTest, TheUserIdIsMadeOnceInTheStandardFormAndKept) {
  MainMenu* first = MakeMenu(1, {}, {});
  // The fixed 4 and the 8, 9, a or b that opens the fourth group are the version and variant marks
  // of a random (version 4) UUID.
  EXPECT_TRUE(std::regex_match(first->GUid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << first->GUid;
  EXPECT_EQ(prefs().GetString(Constants::ScutiUserIDKey), first->GUid);
  MainMenu* second = MakeMenu(1, {}, {});
  EXPECT_EQ(second->GUid, first->GUid);
  EXPECT_NE(MainMenu::NewGuid(), MainMenu::NewGuid());
}

TEST_F(MainMenuTest, StorefrontExchangesCreditTheirAmountAndNothingElse) {
  struct Case {
    const char* name;
    const char* payload;
    int before, after;
  };
  // A payload without the field, or with an amount too large for an int such as 4294967296 (2 to
  // the power of 32), leaves the coins alone. In the last case 2000000000 + 2000000000 passes
  // INT_MAX, 2147483647, and the sum stops there.
  const Case cases[] = {
      {"zero", R"({"currencyEarned":0})", 100, 100},
      {"amount followed by fields", R"({"currencyEarned": 75, "offer": "x"})", 100, 175},
      {"no field", R"({"reward": 75})", 100, 100},
      {"beyond 32 bits", R"({"currencyEarned": 4294967296})", 100, 100},
      {"saturates", R"({"currencyEarned": 2000000000})", 2000000000, INT_MAX},
  };
  MainMenu* menu = MakeMenu(1, {}, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().SetInt(Constants::CoinsKey, c.before);
    menu->OnCurencyExchanged(c.payload);
    EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), c.after);
  }
}

TEST_F(MainMenuTest, PlayGoesThroughLoadingAndTheGarageButtonDirectly) {
  MainMenu* menu = MakeMenu(1, {}, {});
  menu->Btn_Play();
  EXPECT_EQ(Constants::SceneToLoad, Constants::CharacterSelectionScene);
  Frame();
  EXPECT_EQ(world().activeSceneName(), Constants::LoadingScene);
  // A marker that would be overwritten if the garage button also named its target for the loading
  // scene.
  Constants::SceneToLoad = "unchanged";
  menu = MakeMenu(1, {}, {});
  menu->Btn_Me();
  Frame();
  EXPECT_EQ(world().activeSceneName(), Constants::CharacterSelectionScene);
  EXPECT_EQ(Constants::SceneToLoad, "unchanged");
}

TEST_F(MainMenuTest, TheConsentChoiceIsSavedAndHandedToTheMediation) {
  world().CreateObject("Ads")->AddComponent<MaxAdsManagerWrapper>();
  MainMenu* menu = MakeMenu(1, {}, {});
  menu->SetUserConsent(false);
  // The default of -1 keeps a missing entry from passing as a refusal, which is stored as 0.
  EXPECT_EQ(prefs().GetInt(Constants::UserConsentKey, -1), 0);
  EXPECT_FALSE(fr::AdMediation::Of(world()).HasUserConsent());
  menu->SetUserConsent(true);
  EXPECT_EQ(prefs().GetInt(Constants::UserConsentKey, -1), 1);
  EXPECT_TRUE(fr::AdMediation::Of(world()).HasUserConsent());
}

TEST_F(MainMenuTest, LinksGoThroughTheCheckedOpener) {
  std::vector<std::string> opened;
  // The launcher records the links in place of opening them. It keeps a reference to the local
  // list, so no link may be opened after the test body ends.
  fr::Device::SetUrlLauncher([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  MainMenu* menu = MakeMenu(1, {}, {});
  menu->Btn_PrivacyPolicy();
  menu->Btn_RateUs();
  menu->Btn_MoreFun();
  menu->OpenOVIQGame();
  EXPECT_EQ(opened, (std::vector<std::string>{Constants::PrivacyPolicyLink(world()), Constants::ThisGameLink(world()),
                                              Constants::AccountLink(world()), Constants::OVIQGameLink(world())}));
}

TEST_F(FrontendTest, ThePayloadCheckShowsThePayloadAndItsAmountOrStopsAfterThePayload) {
  auto* check = world().CreateObject("Check")->AddComponent<CurrencySeperate>();
  check->StringText = MakeText("Payload");
  check->CurrencyText = MakeText("Amount");
  check->inputString = R"({"currencyEarned": 250, "id": 3})";
  check->BtnSeperate();
  EXPECT_EQ(check->StringText->text(), check->inputString);
  EXPECT_EQ(check->CurrencyText->text(), "250");
  EXPECT_EQ(check->currencyEarned, 250);

  fr::LogCapture log;
  check->inputString = R"({"reward": 9})";
  check->BtnSeperate();
  EXPECT_EQ(check->StringText->text(), check->inputString);
  // The failed read replaces the payload text but leaves the amount, on screen and in the field,
  // at the 250 of the good payload.
  EXPECT_EQ(check->CurrencyText->text(), "250");
  EXPECT_EQ(check->currencyEarned, 250);
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "CurrencySeperate: no readable currencyEarned in the payload"));
}

}  // namespace
}  // namespace game::test
