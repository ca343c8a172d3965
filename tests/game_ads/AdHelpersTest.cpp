// Banners around panels, app-open suppression by marked buttons, native-advert icons under the
// reward popup, and the native-advert panel that switches itself off.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerHandler.h"
#include "game/ads/NativeAdHandler.h"
#include "game/ads/NativeIconHandler.h"
#include "game/ads/OpenAppHandle.h"

namespace game::test {
namespace {

// Checks the small advert components that react to their object being switched on or off, to a
// button press or to a reward popup. The tests build their scene by hand and read the result from
// the simulated ad service, from active flags or from static marks. Frame() runs one step of 1/60
// s for the effects that the tests check after a frame; the others are checked straight after the
// call. NativeIconHandler::Instance is static and would carry over between tests, so it is reset
// on both sides of each one, in TearDown before the world is destroyed.
class AdHelpersTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    NativeIconHandler::Instance.Reset();
  }
  void TearDown() override {
    NativeIconHandler::Instance.Reset();
    AdsTest::TearDown();
  }
  void Frame() { world().Step(1.0 / 60.0); }
};

TEST_F(AdHelpersTest, ABannerPanelHidesTheBannerWhileOpenAndAsksForItWhenClosed) {
  MaxAdsManagerWrapper* wrapper = ReadyWrapper();
  wrapper->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  Frame();
  // Without a banner on screen first, the check for an empty list further down would pass even if
  // the panel did nothing.
  ASSERT_FALSE(ads().VisibleBanners().empty());
  fr::GameObject* panel = world().CreateObject("Panel");
  // The panel is inactive while the handler is added, so opening it is a separate step taken with
  // the banner already up.
  panel->SetActive(false);
  panel->AddComponent<BannerHandler>();
  panel->SetActive(true);
  Frame();
  EXPECT_TRUE(ads().VisibleBanners().empty());
  panel->SetActive(false);
  Frame();
  EXPECT_FALSE(ads().VisibleBanners().empty());
}

TEST_F(AdHelpersTest, ABannerPanelWithoutTheWrapperLogsAndOpensAndClosesAnyway) {
  fr::LogCapture log;
  fr::GameObject* panel = world().CreateObject("Panel");
  panel->AddComponent<BannerHandler>();
  panel->SetActive(false);
  // One error comes from opening, which happens as the component joins an active object, and one
  // from closing, hence 2.
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "AdsManagerWrapper.Instance Is Not Initialized!!!!!!"), 2);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AdHelpersTest, AMarkedButtonRaisesTheAppOpenMarkOnEveryPressAndAPlainObjectDoesNothing) {
  fr::GameObject* link = world().CreateObject("Link");
  auto* button = link->AddComponent<fr::Button>();
  link->AddComponent<OpenAppHandle>();
  // This object has no Button, so the handler must cope with finding none.
  world().CreateObject("Plain")->AddComponent<OpenAppHandle>();
  Frame();
  EXPECT_FALSE(Constants::InAppPressed);
  button->onClick.Invoke();
  EXPECT_TRUE(Constants::InAppPressed);
  // The mark is lowered by hand to show that the listener is still attached after the first press.
  // Two more presses must leave it true, which a toggle would not: it would end up false again.
  Constants::InAppPressed = false;
  button->onClick.Invoke();
  button->onClick.Invoke();
  EXPECT_TRUE(Constants::InAppPressed);
}

TEST_F(AdHelpersTest, NativeIconsAreHiddenWhenARewardPopupOpensAndStayHiddenAfterIt) {
  fr::GameObject* screen = world().CreateObject("Screen");
  auto* holder = screen->AddComponent<NativeIconHandler>();
  fr::GameObject* icon = world().CreateObject("Icon", screen);
  holder->NativeIcons = {icon};
  fr::GameObject* root = world().CreateObject("RewardPopup");
  auto* popup = root->AddComponent<RewardPopup>();
  popup->PopupPanel = world().CreateObject("Panel", root);
  popup->PopupPanel->SetActive(false);
  popup->Description = popup->PopupPanel->AddComponent<fr::Text>();
  Frame();
  EXPECT_EQ(NativeIconHandler::Instance.Get(), holder);
  ASSERT_TRUE(icon->activeSelf());
  popup->ShowPopup("YOU HAVE BEEN REWARDED WITH 1000 COINS!");
  EXPECT_FALSE(icon->activeSelf());
  // The icon is switched on by hand while the popup is open. The check after HidePopup therefore
  // proves that closing hides icons as well, not merely that they were left hidden.
  icon->SetActive(true);
  popup->HidePopup();
  EXPECT_FALSE(icon->activeSelf());
  // A deactivated holder is gone for good, even when its object comes back.
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_FALSE(NativeIconHandler::Instance);
}

TEST_F(AdHelpersTest, TheNativeAdvertPanelIsInactiveAgainInTheFrameItWasActivated) {
  fr::GameObject* panel = world().CreateObject("NativeAd");
  panel->SetActive(false);
  panel->AddComponent<NativeAdHandler>();
  panel->SetActive(true);
  // No frame runs between SetActive(true) and this check, so the panel has to switch itself off
  // inside the activation call.
  EXPECT_FALSE(panel->activeSelf());
  // The second half activates the handler through its parent. The child's own flag was never
  // cleared by the test, so a false activeSelf can only come from the handler.
  fr::GameObject* parent = world().CreateObject("Parent");
  parent->SetActive(false);
  fr::GameObject* child = world().CreateObject("NativeAd", parent);
  child->AddComponent<NativeAdHandler>();
  parent->SetActive(true);
  EXPECT_FALSE(child->activeSelf());
}

}  // namespace
}  // namespace game::test
