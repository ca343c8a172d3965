// The garage: prices, the owned and locked views, buying at the exact balance, paging with wrap,
// the purchase tutorial and where it leads, free coins without an advert, the free trial that
// leaves the saved vehicle alone, and the drag that turns the shown model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendTestSupport.h"
#include "engine/core/SceneBuild.h"
#include "engine/ui/DragSurface.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/core/Constants.h"
#include "game/frontend/CharacterSelection.h"
#include "game/frontend/ScreenDrag.h"

namespace game::test {
namespace {

// Sets both the number of models built and the length of the price list. The eight expected prices
// and the "8 vehicles" in the logged message are written out by hand, so they must change with it.
constexpr int kVehicles = 8;

// Scene loads are observed as counters: the loading and menu scenes are registered with functions
// that just count their builds. A test therefore checks two things, that the loading scene was
// built and which destination was left in Constants::SceneToLoad.
class CharacterSelectionTest : public FrontendTest {
 protected:
  CharacterSelectionTest() {
    // The instance references are static and outlive a test, so they are emptied before this
    // test's world gets its own garage.
    CharacterSelection::Instance.Reset();
    ScreenDrag::Instance.Reset();
    world().RegisterScene(Constants::LoadingScene, fr::SceneFromFunction([this](fr::World&) { ++loadingBuilds_; }));
    world().RegisterScene(Constants::MainMenuScene, fr::SceneFromFunction([this](fr::World&) { ++menuBuilds_; }));
    fr::GameObject* popup = world().CreateObject("RewardPopup");
    popup_ = popup->AddComponent<RewardPopup>();
    popup_->PopupPanel = Child(popup, "PopupPanel", false);
    popup_->Description = Child(popup, "PopupText")->AddComponent<fr::Text>();
    prefs().SetInt(Constants::PurchasedCharacterKeyFor(0), 1);  // the main menu's free vehicle
    Frame();
  }

  // The garage as its scene lays it out, built inactive and then started.
  CharacterSelection* Open() {
    fr::GameObject* root = world().CreateObject("Garage");
    // Kept inactive while the fields are filled in, so that the garage's startup code finds its
    // panels, buttons, models and prices in place when the root is switched on below.
    root->SetActive(false);
    garage_ = root->AddComponent<CharacterSelection>();
    CharacterSelection& g = *garage_;
    // The loop walks over pointers to the fields, giving each its own child object. These four
    // start hidden, so a test that finds one shown knows the garage switched it on.
    for (auto* field : {&g.LowCoinsPanel, &g.PurchaeCharacterPopUp, &g.ConfettiFX, &g.BuyButtonIndicator})
      *field = Child(root, "Panel", false);
    for (auto* field : {&g.BuyButton, &g.SelectButton, &g.FreeTrialButton, &g.CharacterLockObject, &g.PriceBox,
                        &g.Timeline, &g.PreviousCharacterButton, &g.NextCharacterButton, &g.NextCharacterIndicator,
                        &g.BackButton, &g.SettingsButton})
      *field = Child(root, "Control");
    g.CoinsPriceText = Child(root, "Price")->AddComponent<fr::Text>();
    // The amount GetFreeCoins adds to the balance; the free-coins test expects exactly this sum.
    g.RewardCoins = 500;
    g.CharacterModelsParent = Child(root, "Models");
    for (int i = 0; i < kVehicles; ++i) Child(g.CharacterModelsParent.Get(), "Truck" + std::to_string(i));
    // A negative filler that is no real price. The first test can then tell that the list was
    // replaced at startup and not just left as it was laid out.
    g.CharacterCoinsPrice.assign(kVehicles, -5);
    root->SetActive(true);
    Frame();
    return garage_;
  }

  // Returns the index of the active model, or -1 if none is active. A second active model fails
  // the test here, so each call also checks that the garage switched the previous model off.
  int ShownModel() const {
    int shown = -1;
    const fr::Transform& models = garage_->CharacterModelsParent->transform();
    for (int i = 0; i < models.childCount(); ++i)
      if (models.GetChild(i)->gameObject().activeSelf()) {
        EXPECT_EQ(shown, -1) << "two models shown";
        shown = i;
      }
    return shown;
  }
  // A null reference counts as off. An expectation that something is on therefore also proves that
  // the object exists, while one that it is off does not.
  static bool On(const fr::Ref<fr::GameObject>& o) { return o && o->activeSelf(); }

  RewardPopup* popup_ = nullptr;
  CharacterSelection* garage_ = nullptr;
  int loadingBuilds_ = 0;
  int menuBuilds_ = 0;
};

TEST_F(CharacterSelectionTest, PricesComeOutOfTheEconomyAndLockedVehiclesShowTheirs) {
  CharacterSelection* g = Open();
  // Vehicle 0 costs nothing and the other prices rise with the index. The later tests rely on 291
  // for vehicle 1.
  EXPECT_EQ(g->CharacterCoinsPrice, (std::vector<int>{0, 291, 594, 935, 1354, 1903, 2646, 3657}));
  EXPECT_EQ(CharacterSelection::Instance.Get(), g);
  EXPECT_EQ(ShownModel(), 0);
  EXPECT_TRUE(On(g->SelectButton));
  // Joined with "or" under EXPECT_FALSE, this demands that all four are off; the "and" chain below
  // demands that all four are on. A failure does not say which object was wrong.
  EXPECT_FALSE(On(g->BuyButton) || On(g->PriceBox) || On(g->CharacterLockObject) || On(g->FreeTrialButton));
  g->btnShowCharacter(1);
  EXPECT_EQ(ShownModel(), 1);
  EXPECT_EQ(g->CharacterIndex, 1);
  EXPECT_EQ(g->CoinsPriceText->text(), "BUY\n291");
  EXPECT_TRUE(On(g->BuyButton) && On(g->PriceBox) && On(g->CharacterLockObject) && On(g->FreeTrialButton));
  EXPECT_FALSE(On(g->SelectButton));
}

TEST_F(CharacterSelectionTest, TheExactBalanceBuysAndOneCoinLessShowsTheLowCoinsPanel) {
  // One coin short of the 291 that vehicle 1 costs.
  prefs().SetInt(Constants::CoinsKey, 290);
  CharacterSelection* g = Open();
  g->btnShowCharacter(1);
  g->btnPurchaseCharacter();
  EXPECT_TRUE(On(g->LowCoinsPanel));
  // The fallback of -1 tells a missing key from a balance of zero, which matters after the
  // purchase below, where 291 - 291 leaves exactly 0.
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, -1), 290);
  EXPECT_EQ(prefs().GetInt(Constants::PurchasedCharacterKeyFor(1), 0), 0);
  EXPECT_EQ(prefs().GetInt(Constants::SelectedCharacterKey, 0), 0);

  // Closed by hand, so that the check after the second attempt shows that a successful purchase
  // does not open it again.
  g->LowCoinsPanel->SetActive(false);
  prefs().SetInt(Constants::CoinsKey, 291);
  g->btnPurchaseCharacter();
  EXPECT_FALSE(On(g->LowCoinsPanel));
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, -1), 0);
  EXPECT_EQ(prefs().GetInt(Constants::PurchasedCharacterKeyFor(1), 0), 1);
  // Buying also selects: the vehicle goes into the saved key and into the static value that holds
  // the current choice.
  EXPECT_EQ(prefs().GetInt(Constants::SelectedCharacterKey, 0), 1);
  EXPECT_EQ(Constants::SelectedCharacter, 1);
  EXPECT_TRUE(On(g->SelectButton) && On(g->ConfettiFX));
  EXPECT_FALSE(On(g->BuyButton) || On(g->CharacterLockObject));
  EXPECT_EQ(popup_->Description->text(), "YOU HAVE PURCHASED THIS VEHICLE SUCCESSFULLY");
}

TEST_F(CharacterSelectionTest, PagingWrapsAtBothEnds) {
  CharacterSelection* g = Open();
  // From vehicle 0 one step back gives 7, and one step on from there gives 0 again.
  g->btnPreviousCharacter();
  EXPECT_EQ(ShownModel(), kVehicles - 1);
  g->btnNextCharacter();
  EXPECT_EQ(ShownModel(), 0);
  // Seven steps, i from 1 to 7, lead from vehicle 0 to vehicle 7 without wrapping; the step after
  // the loop is the one that wraps.
  for (int i = 1; i < kVehicles; ++i) g->btnNextCharacter();
  EXPECT_EQ(ShownModel(), kVehicles - 1);
  g->btnNextCharacter();
  EXPECT_EQ(ShownModel(), 0);
  EXPECT_EQ(g->CharacterIndex, 0);
}

TEST_F(CharacterSelectionTest, ASavedVehicleTheGarageDoesNotHoldShowsTheFirst) {
  prefs().SetInt(Constants::SelectedCharacterKey, 42);
  // Must exist before Open, because the message is written while the garage starts.
  fr::LogCapture log;
  Open();
  EXPECT_EQ(ShownModel(), 0);
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "CharacterSelection: vehicle 42 is not one of the 8 vehicles; vehicle 0 is shown"), 1);
}

TEST_F(CharacterSelectionTest, SelectingAnUnownedVehicleOnlyShowsThePopUp) {
  CharacterSelection* g = Open();
  g->btnShowCharacter(3);
  g->btnSelectCharacter();
  // Gives a requested scene load a frame to take place, so that the zero count below means
  // something.
  Frame();
  EXPECT_TRUE(On(g->PurchaeCharacterPopUp));
  EXPECT_EQ(loadingBuilds_, 0);
  EXPECT_EQ(Constants::SelectedCharacter, 0);
  g->btnShowCharacter(0);
  g->btnSelectCharacter();
  Frame();
  EXPECT_EQ(loadingBuilds_, 1);
  // The garage loads the loading scene, and the real destination travels in this static value.
  EXPECT_EQ(Constants::SceneToLoad, Constants::LevelSelectionScene);
}

TEST_F(CharacterSelectionTest, ThePurchaseTutorialPointsAtBuyAndLeadsBackIntoTheMission) {
  struct Case {
    int currentLevel;
    const char* next;
  };
  // After levels 4 and 7 the garage leads straight back into the gameplay scene, after level 10 to
  // the level selection.
  const Case cases[] = {{4, "Gameplay1"}, {7, "Gameplay1"}, {10, Constants::LevelSelectionScene}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevel);
    // The vehicle put forward for each level: 4 gives 1, 7 gives 2 and 10 gives 3. Their prices of
    // 291, 594 and 935 are all covered by the 5000 coins set below.
    const int suggested = c.currentLevel == 4 ? 1 : c.currentLevel == 7 ? 2 : 3;
    prefs().SetInt(Constants::PurchaseTutorialKey, 1);
    // The suggestion reaches the garage through the saved selection, although the vehicle is not
    // owned yet. That is why the garage opens on a locked vehicle here.
    prefs().SetInt(Constants::SelectedCharacterKey, suggested);
    prefs().SetInt(Constants::CoinsKey, 5000);
    Constants::CurrentMode = 1;
    Constants::CurrentLevel = c.currentLevel;
    loadingBuilds_ = 0;
    CharacterSelection* g = Open();
    EXPECT_EQ(ShownModel(), suggested);
    EXPECT_TRUE(On(g->BuyButtonIndicator) && On(g->BuyButton));
    // During the tutorial the paging, back, settings, select and trial controls are hidden, which
    // leaves the player with the purchase.
    EXPECT_FALSE(On(g->PreviousCharacterButton) || On(g->NextCharacterButton) || On(g->NextCharacterIndicator) ||
                 On(g->SelectButton) || On(g->BackButton) || On(g->SettingsButton) || On(g->FreeTrialButton));
    g->btnPurchaseCharacter();
    EXPECT_FALSE(On(g->BuyButtonIndicator));
    EXPECT_EQ(prefs().GetInt(Constants::PurchaseTutorialKey, 0), 1);  // only leaving clears it
    g->btnSelectCharacter();
    Frame();
    EXPECT_EQ(loadingBuilds_, 1);
    EXPECT_EQ(Constants::SceneToLoad, c.next);
    // With a fallback of 1 a missing key would fail, so a 0 must really have been saved.
    EXPECT_EQ(prefs().GetInt(Constants::PurchaseTutorialKey, 1), 0);
    EXPECT_EQ(Constants::SelectedCharacter, suggested);
  }
}

TEST_F(CharacterSelectionTest, FreeCoinsWithoutAnAdvertShowTheNoticeAndEndTheTutorial) {
  fr::GameObject* facade = world().CreateObject("MasterAdsWrapper");
  // Inactive until its notice panel is assigned, for the same reason as the garage in Open.
  facade->SetActive(false);
  MasterAdsWrapper* ads = facade->AddComponent<MasterAdsWrapper>();
  ads->NoRewardedNotifierPanel = Child(facade, "NoAdvert", false);
  facade->SetActive(true);
  prefs().SetInt(Constants::PurchaseTutorialKey, 1);
  prefs().SetInt(Constants::SelectedCharacterKey, 1);
  CharacterSelection* g = Open();
  g->WatchRewardedVideo();  // no mediation wrapper here: no advert is ready
  EXPECT_TRUE(On(ads->NoRewardedNotifierPanel));
  // Asking for the advert ends the tutorial even though none was shown, so the player is not held
  // in a garage without other controls.
  EXPECT_EQ(prefs().GetInt(Constants::PurchaseTutorialKey, 1), 0);
  EXPECT_TRUE(On(g->PreviousCharacterButton) && On(g->NextCharacterButton) && On(g->BackButton) &&
              On(g->SettingsButton) && On(g->FreeTrialButton));
  EXPECT_FALSE(On(g->BuyButtonIndicator));
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), 0);
  g->GetFreeCoins();  // what a watched advert pays
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), 500);
}

TEST_F(CharacterSelectionTest, ATrialDrivesTheNextMissionButKeepsTheSavedVehicle) {
  prefs().SetInt(Constants::PurchasedCharacterKeyFor(2), 1);
  prefs().SetInt(Constants::SelectedCharacterKey, 2);
  CharacterSelection* g = Open();
  g->btnShowCharacter(5);
  // Calls the reward directly, which skips the advert that would come before it.
  g->TrialReward();
  EXPECT_EQ(Constants::SelectedCharacter, 5);
  // The trial changes the static selection but not the saved one, so vehicle 2 is still the stored
  // choice.
  EXPECT_EQ(prefs().GetInt(Constants::SelectedCharacterKey, -1), 2);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.0f);
  EXPECT_EQ(popup_->Description->text(), "YOU HAVE BEEN REWARDED WITH FREE TRIAL OF THIS AMAZING TRUCK!");
  EXPECT_TRUE(On(g->ConfettiFX));
  // Three seconds is well beyond the delay measured below. That no load happens shows that the
  // delay runs on scaled time, which stands still at a time scale of 0.
  Run(3.0);  // frozen until the popup is closed
  EXPECT_EQ(loadingBuilds_, 0);
  popup_->HidePopup();
  // Closing the popup lets time run again. The load then comes between 1.2 and 1.3 seconds later,
  // which the two runs pin down from both sides.
  Run(1.2);
  EXPECT_EQ(loadingBuilds_, 0);
  Run(0.1);
  EXPECT_EQ(loadingBuilds_, 1);
  EXPECT_EQ(Constants::SceneToLoad, Constants::LevelSelectionScene);
}

TEST_F(CharacterSelectionTest, TheTrialWithoutTheAdsFacadeIsLoggedAndChangesNothing) {
  CharacterSelection* g = Open();
  g->btnShowCharacter(5);
  fr::LogCapture log;
  g->GetFreeTrial();
  // Longer than the delay before a granted trial loads its scene, so a trial started by mistake
  // would show up in the build count.
  Run(2.0);
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "MasterAdsWrapper Not Initialized"));
  EXPECT_EQ(Constants::SelectedCharacter, 0);
  EXPECT_EQ(loadingBuilds_, 0);
}

TEST_F(CharacterSelectionTest, BackLoadsTheMainMenuDirectly) {
  Open()->btnBack();
  Frame();
  EXPECT_EQ(menuBuilds_, 1);
  EXPECT_EQ(loadingBuilds_, 0);
}

// The turntable: a surface with ScreenDrag turning a model holder about the surface's up axis.
class ScreenDragTest : public FrontendTest {
 protected:
  ScreenDragTest() {
    // The tests call the surface's drag callbacks themselves, so no pointer input is simulated.
    // The surface stays inactive until ScreenDrag knows which object it has to turn.
    ScreenDrag::Instance.Reset();
    model_ = world().CreateObject("Models");
    fr::GameObject* surface = world().CreateObject("TurnSurface");
    surface->SetActive(false);
    surface_ = surface->AddComponent<fr::DragSurface>();
    drag_ = surface->AddComponent<ScreenDrag>();
    drag_->ObjectToRotate = model_;
    surface->SetActive(true);
    Frame();
  }
  // Yaw of the model after a drag from x 400 to each of `xs`, one notification per frame.
  float YawAfter(const std::vector<float>& xs) {
    // Returns the model to its starting rotation, so that the angles of separate drags do not add
    // up.
    drag_->ResetObject();
    surface_->onBeginDrag.Call({400.0f, 300.0f});
    for (float x : xs) {
      // A frame passes before each notification because the turn is scaled by the frame's time.
      Frame();
      surface_->onDrag.Call({x, 300.0f});
    }
    const float yaw = model_->transform().localEulerAngles().y;
    // Maps angles above 180 to negative ones, so that a turn to the other side compares directly:
    // 358.33 becomes -1.67.
    return yaw > 180.0f ? yaw - 360.0f : yaw;
  }
  fr::GameObject* model_ = nullptr;
  fr::DragSurface* surface_ = nullptr;
  ScreenDrag* drag_ = nullptr;
};

TEST_F(ScreenDragTest, TheSideOfTheStartPointDecidesTheTurnNotThePointerSpeed) {
  fr::LogCapture log;
  // 100 degrees a second over 60 frames gives about 1.67 degrees for one notification.
  const float step = 100.0f / 60.0f;  // degrees per notification at 60 frames a second
  // Right of the start: one way by the same angle per notification, however far the pointer is.
  EXPECT_NEAR(YawAfter({401.0f}), step, 1e-3f);
  EXPECT_NEAR(YawAfter({900.0f}), step, 1e-3f);
  EXPECT_NEAR(YawAfter({410.0f, 420.0f, 415.0f}), 3 * step, 1e-3f);  // moving back, still right of it
  // Left of it, or on it: the other way.
  EXPECT_NEAR(YawAfter({399.0f}), -step, 1e-3f);
  EXPECT_NEAR(YawAfter({400.0f}), -step, 1e-3f);
  EXPECT_NEAR(YawAfter({390.0f, 380.0f}), -2 * step, 1e-3f);
  // One message for each of the six YawAfter calls above, however many points a drag had.
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "Drag Began"), 6);
  // The last drag ended at x 380 after starting at 400, with y unchanged at 300, hence (-20, 0).
  EXPECT_EQ(drag_->DragDirection, glm::vec2(-20.0f, 0.0f));
  EXPECT_EQ(ScreenDrag::Instance.Get(), drag_);
  drag_->ResetObject();
  // The quaternion's first argument is w, so this is the identity, meaning no rotation.
  EXPECT_EQ(model_->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace game::test
