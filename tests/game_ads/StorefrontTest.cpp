// The rewards storefront: registration with a stable user id, the banner hidden while the store
// is up, grants credited once per registration (also across scene visits), the conversion panel
// and the simulator's store page.
#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "AdsTestSupport.h"
#include "engine/core/SceneBuild.h"
#include "engine/services/Storefront.h"
#include "engine/ui/Text.h"
#include "game/ads/ScutiManager.h"
#include "game/ads/ScutiPanel.h"
#include "game/ads/StorefrontPage.h"
#include "game/frontend/MainMenu.h"

namespace game::test {
namespace {

// Runs the reward store against a simulated world and checks what the player ends up with: saved
// coins, log lines, banner visibility and text on the panels. A grant travels from the store as a
// JSON payload to whichever screen is registered, which parses it and adds the amount to the coins
// in the preferences. Tests step a frame after an action so that its effects have arrived before
// they are read. The saved coin count outlives scenes and cases, so tests set it before each
// measurement.
class StorefrontTest : public AdsTest {
 protected:
  fr::Storefront& store() { return fr::Storefront::Of(world()); }
  fr::PreferenceStore& prefs() { return fr::PreferenceStore::Of(world()); }
  void Frame() { world().Step(1.0 / 60.0); }
  int Coins() { return prefs().GetInt(Constants::CoinsKey, 0); }
  // The frame is stepped before returning, so the manager has registered with the store by the
  // time a test reads its id or sends a grant.
  ScutiManager* MakeManager() {
    auto* m = world().CreateObject("ScutiManager")->AddComponent<ScutiManager>();
    Frame();
    return m;
  }
  // The store opened, the payload sent and its frame run.
  void Grant(const std::string& payload) {
    store().OpenStore();
    store().SetNextPayload(payload);
    // The amount passed here is 0 because the handler credits what the payload says: the first
    // case below still adds 120. A failed ASSERT leaves only this helper, so the calling test
    // carries on with the store still open.
    ASSERT_TRUE(store().ExchangeCurrency(0));
    Frame();
    store().CloseStore();
    Frame();
  }
};

TEST_F(StorefrontTest, TheUserIdIsMadeOnceSavedAndHandedToTheStore) {
  ScutiManager* first = MakeManager();
  // regex_match must cover the whole string, so a valid id is exactly 36 characters: lowercase hex
  // in groups of 8, 4, 4, 4 and 12, joined by dashes.
  EXPECT_TRUE(std::regex_match(first->GUid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_EQ(prefs().GetString(Constants::ScutiUserIDKey), first->GUid);
  EXPECT_EQ(store().userId(), first->GUid);
  // Copied out because the manager, and the string inside it, goes away with its object on the
  // next line.
  const std::string id = first->GUid;
  world().Destroy(&first->gameObject());
  Frame();
  store().SetUserId("");
  ScutiManager* second = MakeManager();
  // The second manager must read the saved id back instead of making a new one; otherwise a
  // returning player would look like a new user to the store.
  EXPECT_EQ(second->GUid, id);
  EXPECT_EQ(store().userId(), id);
}

// Payloads as the storefront may write them: the amount with or without a blank after the colon,
// among other fields, zero, beyond 32 bits, quoted, signed or fractional.
TEST_F(StorefrontTest, GrantsCreditExactlyTheirWholeAmountAndLogBothLines) {
  struct Case {
    const char* name;
    const char* payload;
    // Saved coins before the grant and the total expected after it. They are equal for a rejected
    // payload and also for a grant of zero, so the log lines are needed to tell those two apart.
    int before, after;
    const char* earned;  // the second log line, or nullptr when the parse stops the handler
  };
  // Only plain digits that fit an int are accepted. A total that would overflow is held at the
  // limit: 5 + 2147483647 gives INT_MAX. An amount that does not itself fit is dropped whole, so
  // 2147483648 leaves 100 coins at 100. 18446744073709551617 is 2^64 + 1, which would turn into a
  // grant of 1 if the parse wrapped around.
  const Case cases[] = {
      {"no blank", R"({"currencyEarned":120})", 100, 220, "Currency Earned : 120"},
      {"a blank", R"({"currencyEarned": 120})", 100, 220, "Currency Earned : 120"},
      {"among fields", R"({"offer":"o-7","currencyEarned": 250,"userId":"u"})", 0, 250, "Currency Earned : 250"},
      {"zero", R"({"currencyEarned":0})", 100, 100, "Currency Earned : 0"},
      {"the int limit", R"({"currencyEarned":2147483647})", 5, INT_MAX, "Currency Earned : 2147483647"},
      {"beyond 32 bits", R"({"currencyEarned":2147483648})", 100, 100, nullptr},
      {"far beyond", R"({"currencyEarned":18446744073709551617})", 100, 100, nullptr},
      {"a quoted number", R"({"currencyEarned":"120"})", 100, 100, nullptr},
      {"a blank before the colon", R"({"currencyEarned" :120})", 100, 100, nullptr},
      {"a sign", R"({"currencyEarned":-120})", 100, 100, nullptr},
      {"a fraction", R"({"currencyEarned":12.5})", 100, 100, nullptr},
      {"not JSON at all", "currencyEarned=120", 100, 100, nullptr},
  };
  // One manager serves all the cases, which also shows that a rejected payload does not stop the
  // handler from taking the next one.
  MakeManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().SetInt(Constants::CoinsKey, c.before);
    // A new capture for each case keeps an earlier case's lines from satisfying this one.
    fr::LogCapture log;
    Grant(c.payload);
    EXPECT_EQ(Coins(), c.after);
    // The raw payload is logged before it is parsed, so it is expected for rejected payloads too.
    EXPECT_TRUE(log.Has(fr::LogLevel::Error, std::string("Payload--------") + c.payload));
    // A rejected payload must not be reported as a grant of zero, which would hide the failed
    // parse.
    if (c.earned) EXPECT_TRUE(log.Has(fr::LogLevel::Error, c.earned));
    else EXPECT_EQ(log.Count(fr::LogLevel::Error, "Currency Earned : 0"), 0);
  }
}

// A screen that goes unsubscribes, so coming back and receiving one grant credits it once; the
// main menu registers the same way.
TEST_F(StorefrontTest, LeavingAndComingBackCreditsAGrantOnce) {
  world().RegisterScene("Menu", fr::SceneFromFunction([](fr::World& w) {
                          w.CreateObject("MainMenu")->AddComponent<MainMenu>()->NumberOfFreeCharacters = 0;
                        }));
  world().RegisterScene("Shop", fr::SceneFromFunction([](fr::World& w) {
                          w.CreateObject("ScutiManager")->AddComponent<ScutiManager>();
                        }));
  // Each scene is visited twice. A handler left over from an earlier visit would credit the grant
  // again and give 700 instead of 600.
  for (const char* scene : {"Menu", "Shop", "Menu", "Shop"}) {
    SCOPED_TRACE(scene);
    world().LoadScene(scene);
    // Two frames pass before counting, so the old scene's screen has left and the new one has
    // registered.
    Frame();
    Frame();
    // The count is the same in both scenes and on each visit; a screen that left its subscriptions
    // behind would make it grow.
    EXPECT_EQ(store().Subscribers(), 3u);
    prefs().SetInt(Constants::CoinsKey, 500);
    Grant(R"({"currencyEarned": 100})");
    EXPECT_EQ(Coins(), 600);
  }
}

TEST_F(StorefrontTest, TheBannerIsHiddenWhileTheStoreIsUpAndComesBackAfter) {
  MaxAdsManagerWrapper* wrapper = ReadyWrapper();
  wrapper->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  MakeManager();
  Frame();
  // Without a visible banner to begin with, the check for an empty list further down would pass
  // even if nothing had hidden it.
  ASSERT_FALSE(ads().VisibleBanners().empty());
  store().OpenStore();
  Frame();
  Frame();
  EXPECT_TRUE(ads().VisibleBanners().empty());
  store().CloseStore();
  Frame();
  Frame();
  EXPECT_FALSE(ads().VisibleBanners().empty());
}

// No wrapper is created here, so opening and closing the store each find none and log one error,
// which gives the count of 2.
TEST_F(StorefrontTest, WithoutTheWrapperTheStoreEventsLogAndChangeNothing) {
  MakeManager();
  fr::LogCapture log;
  store().OpenStore();
  Frame();
  store().CloseStore();
  Frame();
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "AdsManagerWrapper Is Not Initialized!!!"), 2);
}

// Builds a conversion panel that is still closed, with its three texts already wired. Tests set
// the saved coins first and then open it by activating panel_, because opening is what resets the
// counter and fills the texts.
class ScutiPanelTest : public StorefrontTest {
 protected:
  ScutiPanel* MakePanel(int step) {
    panel_ = world().CreateObject("ScutiPanel");
    // Switched off before the component is added, so the opening code cannot run while the text
    // fields are still unset.
    panel_->SetActive(false);
    auto* p = panel_->AddComponent<ScutiPanel>();
    p->GameCoinsText = world().CreateObject("Game")->AddComponent<fr::Text>();
    p->ScutiCoinsText = world().CreateObject("Scuti")->AddComponent<fr::Text>();
    p->RemainingGameCoinsText = world().CreateObject("Remaining")->AddComponent<fr::Text>();
    p->CoinsIncrementValue = step;
    return p;
  }
  // Null until MakePanel has run, so a test must call that before switching the panel on or off.
  fr::GameObject* panel_ = nullptr;
};

// An increment looks at what remains before the step, not after it. With 150 coins and steps of
// 100, 150 - 0 and 150 - 100 are above 0 and allow a step, while 150 - 200 is not and blocks the
// third.
TEST_F(ScutiPanelTest, StepsAreBoundedByTheSavedCoinsAndConvertingTakesNothing) {
  prefs().SetInt(Constants::CoinsKey, 150);
  ScutiPanel* p = MakePanel(100);
  panel_->SetActive(true);
  EXPECT_EQ(p->GameCoinsText->text(), "0");
  EXPECT_EQ(p->ScutiCoinsText->text(), "0");
  EXPECT_EQ(p->RemainingGameCoinsText->text(), "REMAINING : 150");
  struct Press {
    void (ScutiPanel::*button)();
    int chosen;
    const char* remaining;
  };
  // The rows run in order on one panel, so each expected value depends on the presses above it;
  // inserting a row shifts those that follow.
  const Press presses[] = {
      {&ScutiPanel::BtnIncrement, 100, "REMAINING : 50"},
      {&ScutiPanel::BtnIncrement, 200, "REMAINING : -50"},
      {&ScutiPanel::BtnIncrement, 200, "REMAINING : -50"},  // 150 - 200 is not above 0: nothing
      {&ScutiPanel::BtnDecrement, 100, "REMAINING : 50"},
      {&ScutiPanel::BtnDecrement, 0, "REMAINING : 150"},
      {&ScutiPanel::BtnDecrement, 0, "REMAINING : 150"},  // nothing below 0
      {&ScutiPanel::BtnIncrement, 100, "REMAINING : 50"},
      {&ScutiPanel::BtnIncrement, 200, "REMAINING : -50"},
  };
  for (const Press& press : presses) {
    (p->*press.button)();
    EXPECT_EQ(p->CoinsCounter, press.chosen);
    EXPECT_EQ(p->GameCoinsText->text(), std::to_string(press.chosen));
    EXPECT_EQ(p->RemainingGameCoinsText->text(), press.remaining);
  }
  // Stepping leaves the converted amount alone; only the convert button copies the counter into
  // it.
  EXPECT_EQ(p->ScutiCoinsText->text(), "0");
  p->BtnConvert();
  EXPECT_EQ(p->ScutiCoinsText->text(), "200");
  EXPECT_EQ(Coins(), 150);
  // The next opening starts afresh.
  panel_->SetActive(false);
  panel_->SetActive(true);
  EXPECT_EQ(p->CoinsCounter, 0);
  EXPECT_EQ(p->ScutiCoinsText->text(), "0");
}

TEST_F(ScutiPanelTest, TheBannerIsHiddenWhileThePanelIsOpen) {
  MaxAdsManagerWrapper* wrapper = ReadyWrapper();
  wrapper->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  Frame();
  MakePanel(100);
  panel_->SetActive(true);
  Frame();
  EXPECT_TRUE(ads().VisibleBanners().empty());
  panel_->SetActive(false);
  Frame();
  EXPECT_FALSE(ads().VisibleBanners().empty());
  // With the wrapper off and its shared instance cleared, opening and closing the panel each log
  // one error instead of touching a banner.
  wrapper->gameObject().SetActive(false);
  MaxAdsManagerWrapper::Instance.Reset();
  fr::LogCapture log;
  panel_->SetActive(true);
  panel_->SetActive(false);
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "AdsManagerWrapper.Instance Is Not Initialized!!!!!!"), 2);
}

// The simulator's page follows the store, and its exchange reaches the registered screen as a
// payload the game reads.
TEST_F(StorefrontTest, TheStorePageExchangesTheChosenAmount) {
  // The manager is the receiver: without a registered screen the exchange at the end would have
  // nobody to credit the coins.
  MakeManager();
  fr::GameObject* holder = world().CreateObject("StorefrontPage");
  auto* page = holder->AddComponent<StorefrontPage>();
  // The visible page is a separate object from the one holding the component, so the component
  // stays active and can show the page again after hiding it.
  page->Page = world().CreateObject("Page");
  page->Page->SetActive(false);
  page->AmountText = world().CreateObject("Amount")->AddComponent<fr::Text>();
  page->Step = 50;
  page->Amount = 100;
  page->MaxAmount = 200;
  Frame();
  EXPECT_FALSE(page->Page->activeSelf());
  page->BtnExchange();  // closed: nothing is sent
  // Still zero, which is why the later exchange is expected to carry grant number 1.
  EXPECT_EQ(store().grants(), 0);
  store().OpenStore();
  Frame();
  EXPECT_TRUE(page->Page->activeSelf());
  // From 100 in steps of 50 the amount goes 150, 200 and then stays at the maximum of 200 for the
  // last two presses. One step back gives 150, and 10 saved coins become 160.
  for (int i = 0; i < 4; ++i) page->BtnMore();
  EXPECT_EQ(page->AmountText->text(), "200 COINS");
  page->BtnLess();
  prefs().SetInt(Constants::CoinsKey, 10);
  fr::LogCapture log;
  page->BtnExchange();
  Frame();
  EXPECT_EQ(Coins(), 160);
  EXPECT_TRUE(log.Has(fr::LogLevel::Info, "Storefront: sent {\"currencyEarned\":150,\"grant\":1,\"userId\":\"" +
                                              store().userId() + "\"}"));
  page->BtnClose();
  Frame();
  EXPECT_FALSE(page->Page->activeSelf());
  EXPECT_FALSE(store().isOpen());
}

}  // namespace
}  // namespace game::test
