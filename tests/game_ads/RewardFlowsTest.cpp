/*
 * These tests drive the reward and advert panels through a stepped game world and check who gets
 * paid, which panels are open and whether game time runs. The base fixture sets up the facade with
 * its closed no-advert panel. Helpers add the popup that the reward steps reach through its
 * Instance, and controllers that record each payout in a list. A typical test wires a panel while
 * it is inactive, activates it to start its logic, plays an advert to its end and then reads the
 * recorded result. Wrapper, facade, popup and controller registry are shared static state, so
 * setup order matters.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdShower.h"
#include "game/ads/FreeTrialPanel.h"
#include "game/ads/MasterAdRewardPanel.h"
#include "game/ads/RewardVideoHandler.h"
#include "game/missions/fire/TimeManager.h"

namespace game::test {
namespace {

using fr::LogLevel;

class RewardFlowsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    facade_ = MakeFacade();
    facade_->NoRewardedNotifierPanel = world().CreateObject("NoRewarded");
    facade_->NoRewardedNotifierPanel->SetActive(false);
  }
  // Steps until the advert on screen has ended (and one more frame for the reward step).
  void FinishAd() {
    // A failed expectation does not stop the helper, so the reward frame still runs and the
    // caller's own checks still report.
    EXPECT_TRUE(RunShownAd(0.1));
    world().Step(0.1);
  }
  // Registers a recording controller under the given kind, so a payout shows up as an entry in its
  // rewards list. The world owns the component; the returned pointer is only for reading it.
  RecordingController* Controller(MissionController::Kind kind) {
    auto* c = world().CreateObject(kind == MissionController::Kind::Fire ? "GameManager" : "RoboModeManager")
                  ->AddComponent<RecordingController>();
    MissionController::Register(kind, c);
    return c;
  }
  // Builds a popup whose panel starts closed, with the description text on that panel. Tests whose
  // reward opens the popup must call this first, because the reward path finds it through
  // RewardPopup::Instance.
  RewardPopup* MakePopup() {
    fr::GameObject* root = world().CreateObject("RewardPopup");
    auto* popup = root->AddComponent<RewardPopup>();
    popup->PopupPanel = world().CreateObject("Panel", root);
    popup->PopupPanel->SetActive(false);
    popup->Description = popup->PopupPanel->AddComponent<fr::Text>();
    world().Step(0.01);  // its first frame publishes Instance
    return popup;
  }

  MasterAdsWrapper* facade_ = nullptr;
};

// ---------------------------------------------------------------- facade

TEST_F(RewardFlowsTest, TheFacadeKeepsOneInstanceAcrossSceneLoads) {
  // SetUp has already made the first facade, so this one is the duplicate. It must give way at
  // once, without a frame in between, and leave Instance pointing at the first.
  MasterAdsWrapper* second = MakeFacade();
  EXPECT_EQ(MasterAdsWrapper::Instance.Get(), facade_);
  EXPECT_FALSE(second->IsAlive());
  EXPECT_TRUE(facade_->gameObject().persistent());
}

TEST_F(RewardFlowsTest, NoRewardedAdvertOpensTheNoAdvertPanelAndPaysNothing) {
  struct Case {
    const char* name;
    bool wrapper;
    bool initialised;
  };
  // The order of the cases matters, since the wrapper instance outlives an iteration: the first
  // case needs it absent, the second creates it uninitialised, and the third reuses that same
  // wrapper and initialises it.
  for (Case c : {Case{"no wrapper", false, false}, Case{"not initialised", true, false},
                 Case{"nothing loaded", true, true}}) {
    SCOPED_TRACE(c.name);
    fr::LogCapture cap;
    // The previous case left this panel open, so it has to be closed again or the check below
    // would pass without a new opening.
    facade_->NoRewardedNotifierPanel->SetActive(false);
    if (c.wrapper && !MaxAdsManagerWrapper::Instance) {
      // Turned off before the wrapper exists, and not turned on again, so the third case
      // initialises successfully but still finds no advert to show.
      ads().SetFill(false);
      MaxAdsManagerWrapper* w = MakeWrapper();
      if (c.initialised) w->initialize(true);
      Seconds(2);
    }
    // Reached with work to do in the third case, where the wrapper from the second case exists but
    // has not been initialised yet.
    if (c.initialised && !MaxAdsManagerWrapper::Instance->InitSucceded) {
      MaxAdsManagerWrapper::Instance->initialize(true);
      Seconds(2);
    }
    bool paid = false;
    facade_->ShowRewardedVideo([&] { paid = true; });
    // Waits well past the call, so that a payout or an advert arriving late would also be caught.
    Seconds(3);
    EXPECT_TRUE(facade_->NoRewardedNotifierPanel->activeSelf());
    EXPECT_FALSE(paid);
    EXPECT_FALSE(ads().CurrentAd().has_value());
    // The error belongs to the missing wrapper alone. The other two cases open the same panel
    // without this line, and the fresh capture per case keeps their logs apart.
    EXPECT_EQ(cap.Has(LogLevel::Error, "AdsManagerWrapper.Instance Is Not Initialized!!!!!!"), !c.wrapper);
  }
}

TEST_F(RewardFlowsTest, TheLevelCompleteHandlerPaysThePlainRewardOnTheFireControllerFirst) {
  struct Case {
    const char* name;
    bool fire;
    bool robot;
  };
  for (Case c : {Case{"both", true, true}, Case{"robot only", false, true}, Case{"none", false, false}}) {
    SCOPED_TRACE(c.name);
    // Controllers from the previous case stay alive in the world. Without the reset, "robot only"
    // would still find the fire controller registered by "both" and pay that one.
    MissionController::ResetRegistry();
    RecordingController* fire = c.fire ? Controller(MissionController::Kind::Fire) : nullptr;
    RecordingController* robot = c.robot ? Controller(MissionController::Kind::Robot) : nullptr;
    facade_->ShowRewardedInterStitialHandler();
    if (fire) {
      EXPECT_EQ(fire->rewards, std::vector<int>{1});
    }
    if (robot) {
      // With both registered, fire records {1} and robot stays empty; with robot alone, robot
      // records {1}. The reward goes to one controller, not to each.
      EXPECT_EQ(robot->rewards, c.fire ? std::vector<int>{} : std::vector<int>{1});
    }
    EXPECT_FALSE(ads().CurrentAd().has_value()) << "no advert";
  }
}

TEST_F(RewardFlowsTest, ADestroyedControllerIsNoLongerCurrent) {
  RecordingController* fire = Controller(MissionController::Kind::Fire);
  RecordingController* robot = Controller(MissionController::Kind::Robot);
  // No frame is stepped before the next check, so destruction itself has to take the controller
  // out of the registry. Current then falls through from fire to robot.
  world().Destroy(&fire->gameObject());
  EXPECT_EQ(MissionController::Current(), static_cast<MissionController*>(robot));
  MissionController::Unregister(MissionController::Kind::Fire, robot);  // not the registered one
  MissionController::Unregister(MissionController::Kind::Robot, robot);
  EXPECT_EQ(MissionController::Current(), nullptr);
}

TEST_F(RewardFlowsTest, PanelButtonsSwitchThePanel) {
  fr::GameObject* panel = world().CreateObject("Panel");
  panel->SetActive(false);
  facade_->ShowPanel(panel);
  EXPECT_TRUE(panel->activeSelf());
  facade_->HidePanel(panel);
  EXPECT_FALSE(panel->activeSelf());
  facade_->ShowPanel(nullptr);  // a binding without a panel changes nothing
}

// ---------------------------------------------------------------- level-complete offer

class OfferPanelTest : public RewardFlowsTest {
 protected:
  void SetUp() override {
    RewardFlowsTest::SetUp();
    controller_ = Controller(MissionController::Kind::Fire);
    root_ = world().CreateObject("Offer");
    // Inactive before the component is added, so the countdown cannot start until a test activates
    // the offer, by which time Timer and NoThanksButton are wired.
    root_->SetActive(false);
    panel_ = root_->AddComponent<MasterAdRewardPanel>();
    panel_->Timer = world().CreateObject("Timer", root_)->AddComponent<fr::Text>();
    panel_->NoThanksButton = world().CreateObject("NoThanks", root_);
    panel_->NoThanksButton->SetActive(false);
  }
  RecordingController* controller_ = nullptr;
  fr::GameObject* root_ = nullptr;
  MasterAdRewardPanel* panel_ = nullptr;
};

TEST_F(OfferPanelTest, CountsDownInRealTimeWhileFrozenThenDeclinePaysOnceAndAsksForAnInterstitial) {
  MaxAdsManagerWrapper* w = ReadyWrapper();
  // Both clocks are read just before the offer opens: the real one measures the countdown, the
  // game one proves that the freeze held.
  const double opened = world().time().realtimeSinceStartup;
  const double gameTime = world().time().time;
  root_->SetActive(true);
  EXPECT_EQ(world().time().timeScale, 0.0f);
  // The list starts with the text set by the activation itself, at offset 0. Later entries are
  // added only when the text changes, so "5" down to "0" gives six entries.
  std::vector<std::pair<std::string, double>> shown{{panel_->Timer->text(), 0.0}};
  bool buttonEarly = false;
  // The ten-second limit on real time ends the loop if the button fails to appear; the size check
  // below then reports it instead of the test hanging.
  while (!panel_->NoThanksButton->activeSelf() && world().time().realtimeSinceStartup - opened < 10.0) {
    world().Step(0.05);
    if (panel_->Timer->text() != shown.back().first)
      shown.emplace_back(panel_->Timer->text(), world().time().realtimeSinceStartup - opened);
    // The decline button may appear only together with "0", and this remembers a frame in which it
    // came sooner.
    if (panel_->NoThanksButton->activeSelf() && panel_->Timer->text() != "0") buttonEarly = true;
  }
  ASSERT_EQ(shown.size(), 6u);
  for (size_t k = 0; k < shown.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shown[k].first, std::to_string(5 - static_cast<int>(k)));
    // Each text follows one real second after the previous one, at the first frame past it.
    if (k > 0) {
      // With frames of 0.05 s, the first frame past a full second lands between 1.00 and 1.05 s
      // after the last change. That is 1.025 plus or minus 0.025, and the extra 0.001 absorbs
      // rounding.
      EXPECT_NEAR(shown[k].second - shown[k - 1].second, 1.025, 0.026);
    }
  }
  EXPECT_FALSE(buttonEarly);
  EXPECT_EQ(world().time().timeScale, 0.0f) << "the level stayed frozen";
  EXPECT_EQ(world().time().time, gameTime) << "no game time passed";

  // Declining pays the plain reward of 1, closes the offer, unfreezes the game and hides the
  // button again, all before the next frame.
  panel_->NoThanks();
  EXPECT_EQ(controller_->rewards, std::vector<int>{1});
  EXPECT_FALSE(root_->activeSelf());
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_EQ(panel_->i, 5);
  EXPECT_FALSE(panel_->NoThanksButton->activeSelf());
  // The interstitial is checked one frame after the decline.
  world().Step(0.1);
  EXPECT_EQ(Attributions(), 1) << "the interstitial was shown";
  EXPECT_TRUE(w->AdShown);

  root_->SetActive(true);  // a fresh countdown
  EXPECT_EQ(panel_->Timer->text(), "5");
  EXPECT_FALSE(panel_->NoThanksButton->activeSelf());
}

TEST_F(OfferPanelTest, AWatchedAdvertPaysTwiceTheCoinsAndClosesTheOfferAnEarlyCloseKeepsIt) {
  // The early close has to come first. It leaves the offer open and the rewards list empty, which
  // the watched round then builds on; in the other order the list would already hold {2}.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    ads().SetRewardedOutcome(watched ? Ads::RewardedOutcome::Watched : Ads::RewardedOutcome::ClosedEarly);
    if (!MaxAdsManagerWrapper::Instance) ReadyWrapper();
    // Runs in both rounds, so the second also has time to get an advert ready after the first was
    // used up.
    Seconds(2);
    root_->SetActive(true);
    panel_->GetReward();
    FinishAd();
    EXPECT_EQ(controller_->rewards, watched ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(root_->activeSelf(), !watched);
    // An early close leaves the level frozen under the open offer; only the paid close sets the
    // time scale back to 1.
    EXPECT_EQ(world().time().timeScale, watched ? 1.0f : 0.0f);
  }
}

TEST_F(OfferPanelTest, WithoutAnAdvertTheNoAdvertPanelOpensOnTopAndTheOfferStays) {
  root_->SetActive(true);
  // No wrapper is created in this test, so the request ends in the facade's no-advert panel.
  panel_->GetReward();
  EXPECT_TRUE(facade_->NoRewardedNotifierPanel->activeSelf());
  EXPECT_TRUE(root_->activeSelf());
  EXPECT_TRUE(controller_->rewards.empty());
}

// ---------------------------------------------------------------- rewarded button

TEST_F(RewardFlowsTest, TheTimeRewardGoesToTheRunningLevelTimer) {
  // The popup has to exist before the reward is paid, since paying the time also opens it.
  MakePopup();
  auto* timer = world().CreateObject("Timer")->AddComponent<TimeManager>();
  timer->TotalSeconds = 10.0f;
  ReadyWrapper();
  auto* handler = world().CreateObject("Button")->AddComponent<RewardVideoHandler>();
  handler->RewardType = RewardType::Time;
  handler->PlayRewardedVideo();
  FinishAd();
  EXPECT_EQ(timer->TotalSeconds, 100.0f);
  EXPECT_TRUE(timer->TimerOn);
  EXPECT_TRUE(RewardPopup::Instance->PopupPanel->activeSelf());
}

TEST_F(RewardFlowsTest, ARewardedButtonThatIsNotWatchedToTheEndPaysNoTime) {
  ads().SetRewardedOutcome(Ads::RewardedOutcome::ClosedEarly);
  auto* timer = world().CreateObject("Timer")->AddComponent<TimeManager>();
  timer->TotalSeconds = 10.0f;
  ReadyWrapper();
  world().CreateObject("Button")->AddComponent<RewardVideoHandler>()->PlayRewardedVideo();
  FinishAd();
  EXPECT_EQ(timer->TotalSeconds, 10.0f);
}

TEST_F(RewardFlowsTest, TheRewardedButtonWithoutFacadeLogsAndDoesNothing) {
  world().Destroy(&facade_->gameObject());
  // Lets the destruction of the facade finish before the button looks for it.
  world().Step(0.01);
  // Adverts are available here, so the missing facade is the only reason that none is shown.
  ReadyWrapper();
  fr::LogCapture cap;
  auto* handler = world().CreateObject("Button")->AddComponent<RewardVideoHandler>();
  handler->PlayRewardedVideo();
  Seconds(1);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "MasterAdsWrapper Not Initialized"));
  EXPECT_FALSE(ads().CurrentAd().has_value());
}

// ---------------------------------------------------------------- reward popup

TEST_F(RewardFlowsTest, OnlyTheFirstOfTwoPopupsRunsItsFollowUp) {
  RewardPopup* popup = MakePopup();
  EXPECT_EQ(RewardPopup::Instance.Get(), popup);
  EXPECT_TRUE(popup->gameObject().persistent());
  fr::LogCapture cap;
  int followUps = 0;

  // Frozen beforehand to show that hiding the popup sets the time scale back to 1.
  world().time().timeScale = 0.0f;
  popup->ShowPopup("YOU HAVE BEEN REWARDED WITH 1000 COINS!");
  // The follow-up is attached after ShowPopup and is used up by one HidePopup: it runs, is
  // cleared, and is not run by the next hide.
  popup->SecondaryAction = [&] { ++followUps; };
  EXPECT_TRUE(popup->PopupPanel->activeSelf());
  EXPECT_EQ(popup->Description->text(), "YOU HAVE BEEN REWARDED WITH 1000 COINS!");
  popup->HidePopup();
  EXPECT_EQ(followUps, 1);
  EXPECT_FALSE(popup->SecondaryAction);
  EXPECT_FALSE(popup->PopupPanel->activeSelf());
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_FALSE(cap.Has(LogLevel::Error, "Secondary Action Not Assigned"));

  popup->ShowPopup("YOU HAVE BEEN REWARDED WITH A NEW HORN SOUND!");
  popup->HidePopup();
  EXPECT_EQ(followUps, 1);
  // The capture spans both popups, so a count of 1 means the error came from the second hide, the
  // one without a follow-up.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Secondary Action Not Assigned"), 1);
}

TEST_F(RewardFlowsTest, AFollowUpThatSetsTheNextFollowUpKeepsIt) {
  RewardPopup* popup = MakePopup();
  int second = 0;
  // The follow-up replaces itself while it is running. HidePopup must therefore move it out of the
  // field before calling it; clearing the field afterwards would wipe the new one, and calling it
  // in place would destroy the closure during its own call. The first hide installs the inner
  // action, the second raises the counter to 1.
  popup->SecondaryAction = [&] { popup->SecondaryAction = [&] { ++second; }; };
  popup->HidePopup();
  EXPECT_TRUE(popup->SecondaryAction);
  popup->HidePopup();
  EXPECT_EQ(second, 1);
}

// ---------------------------------------------------------------- free trial

class FreeTrialTest : public RewardFlowsTest {
 protected:
  void SetUp() override {
    RewardFlowsTest::SetUp();
    MakePopup();
    root_ = world().CreateObject("FreeTrial");
    // Kept inactive while it is wired, because the panel picks its vehicle each time it is
    // activated.
    root_->SetActive(false);
    panel_ = root_->AddComponent<FreeTrialPanel>();
    panel_->TruckImage = world().CreateObject("Image", root_)->AddComponent<fr::Image>();
    // Sprites and textures share the vehicle index, so vehicle 2 should show "truck2" and lend
    // "body2".
    panel_->TruckSprites = {"truck0", "truck1", "truck2", "truck3"};
    for (int k = 0; k < 4; ++k) {
      auto texture = std::make_shared<fr::Texture>();
      texture->name = "body" + std::to_string(k);
      panel_->TruckTextures.push_back(texture);
    }
    panel_->RoboTruckMaterial = std::make_shared<fr::Material>("RoboTruck");
  }
  // Marks vehicles as purchased in the preference store, which the panel reads on its next
  // activation.
  void Own(std::initializer_list<int> vehicles) {
    for (int v : vehicles) fr::PreferenceStore::Of(world()).SetInt(Constants::PurchasedCharacterKeyFor(v), 1);
  }
  fr::GameObject* root_ = nullptr;
  FreeTrialPanel* panel_ = nullptr;
};

TEST_F(FreeTrialTest, OffersTheFirstVehicleNotOwnedAndTheAdvertLendsItForTheNextLevel) {
  Own({0, 1});
  // The saved choice and the one in memory start out equal at 1, so the later check can tell that
  // the trial changed only the one in memory.
  fr::PreferenceStore::Of(world()).SetInt(Constants::SelectedCharacterKey, 1);
  Constants::SelectedCharacter = 1;
  fr::LogCapture cap;
  root_->SetActive(true);
  EXPECT_EQ(panel_->TruckIndex, 2);
  EXPECT_EQ(panel_->TruckImage->sprite(), "truck2");
  EXPECT_TRUE(cap.Has(LogLevel::Error, "TruckIndex : 2"));

  ReadyWrapper();
  panel_->GetFreeTrial();
  FinishAd();
  EXPECT_EQ(Constants::SelectedCharacter, 2);
  // The fallback of -1 makes a deleted key fail as well, instead of passing for a saved choice.
  EXPECT_EQ(fr::PreferenceStore::Of(world()).GetInt(Constants::SelectedCharacterKey, -1), 1) << "saved choice untouched";
  EXPECT_TRUE(RewardPopup::Instance->PopupPanel->activeSelf());
  EXPECT_EQ(RewardPopup::Instance->Description->text(),
            "YOU HAVE BEEN REWARDED WITH FREE TRIAL OF THIS AMAZING TRUCK!");
  ASSERT_TRUE(panel_->RoboTruckMaterial->GetTexture(fr::Material::kMainTex));
  EXPECT_EQ(panel_->RoboTruckMaterial->GetTexture(fr::Material::kMainTex)->name, "body2");
}

TEST_F(FreeTrialTest, WithEveryVehicleOwnedThePreviousOfferStays) {
  root_->SetActive(true);
  EXPECT_EQ(panel_->TruckIndex, 0);
  // The panel has to be closed and reopened for a new choice. The offers go from 0 with nothing
  // owned, to 2 once 0 and 1 are owned, and stay at 2 when no vehicle is left to offer.
  root_->SetActive(false);
  Own({0, 1});
  root_->SetActive(true);
  EXPECT_EQ(panel_->TruckIndex, 2);
  root_->SetActive(false);
  Own({2, 3});
  root_->SetActive(true);
  EXPECT_EQ(panel_->TruckIndex, 2);
  EXPECT_EQ(panel_->TruckImage->sprite(), "truck2");
}

TEST_F(FreeTrialTest, AnOfferWithoutATextureForItsVehicleLendsTheVehicleAndLogs) {
  panel_->TruckTextures.resize(1);
  // Set by hand with the panel still inactive, so no activation overwrites it. Index 3 lies beyond
  // the single remaining texture: the loan still happens, while the material is left without a
  // texture.
  panel_->TruckIndex = 3;
  fr::LogCapture cap;
  panel_->GiveFreeTrial();
  EXPECT_EQ(Constants::SelectedCharacter, 3);
  EXPECT_FALSE(panel_->RoboTruckMaterial->GetTexture(fr::Material::kMainTex));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "TruckTextures has no texture for vehicle 3"));
}

// ---------------------------------------------------------------- advert on a panel

TEST_F(RewardFlowsTest, APanelThatHidesTheBannerHidesItAfterAMomentAndBringsItBack) {
  MaxAdsManagerWrapper* w = ReadyWrapper();
  facade_->ShowBanner();
  Seconds(1);
  ASSERT_TRUE(ads().Banner(Format::Banner, w->BannerID)->visible);
  fr::GameObject* panel = world().CreateObject("Panel");
  panel->SetActive(false);
  auto* shower = panel->AddComponent<AdShower>();
  // Set before the activation, which is when the component acts on it.
  shower->HideBanner = true;
  world().time().timeScale = 0.0f;  // real-time wait: a frozen game does not hold it back
  panel->SetActive(true);
  // The banner is still visible 0.2 s after opening and gone at 0.35 s, so the delay lies between
  // the two. The loose bounds keep the test independent of its exact length.
  world().Step(0.2);
  EXPECT_TRUE(ads().Banner(Format::Banner, w->BannerID)->visible);
  world().Step(0.15);
  EXPECT_FALSE(ads().Banner(Format::Banner, w->BannerID)->visible);
  // Closing brings the banner back immediately, with no frame stepped before the check.
  panel->SetActive(false);
  EXPECT_TRUE(ads().Banner(Format::Banner, w->BannerID)->visible);
}

TEST_F(RewardFlowsTest, APanelWithARectangleBannerShowsItAndHidesItOnClose) {
  MaxAdsManagerWrapper* w = ReadyWrapper();
  fr::GameObject* panel = world().CreateObject("Panel");
  panel->SetActive(false);
  panel->AddComponent<AdShower>()->ShowRectBanner = true;
  panel->SetActive(true);
  // Steps past the same short delay, after which the rectangle banner must be up.
  world().Step(0.35);
  // A fatal check, because the lines below dereference the result.
  ASSERT_TRUE(ads().Banner(Format::MRec, w->RectBannerID));
  EXPECT_TRUE(ads().Banner(Format::MRec, w->RectBannerID)->visible);
  EXPECT_EQ(ads().Banner(Format::MRec, w->RectBannerID)->position, MaxAdsManagerWrapper::BannerPosition::BottomLeft);
  panel->SetActive(false);
  EXPECT_FALSE(ads().Banner(Format::MRec, w->RectBannerID)->visible);
}

}  // namespace
}  // namespace game::test
