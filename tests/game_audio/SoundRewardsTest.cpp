// The rewarded extras through the real ads facade, mediation wrapper and reward popup: a new
// horn, and the surprise-gift cycle that ends in coins and closes the horn screen through the fire
// mission controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/core/MissionController.h"
#include "game/missions/fire/GameManager.h"
#include "tests/game_audio/SoundTestScene.h"

namespace game::audiotest {
namespace {

// Real seconds a rewarded advert takes to show, pay and load again.
constexpr double kWatchSeconds = 18.0;
const char* const kHornText = "YOU HAVE BEEN REWARDED WITH A NEW HORN SOUND!";
const char* const kCoinsText = "YOU HAVE BEEN REWARDED WITH 1000 COINS!";

class SoundRewardsTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ResetAds();
  }
  void TearDown() override {
    ResetAds();
    SoundTest::TearDown();
  }
  static void ResetAds() {
    MaxAdsManagerWrapper::ResetTimes();
    MaxAdsManagerWrapper::Instance.Reset();
    MasterAdsWrapper::Instance.Reset();
    RewardPopup::Instance.Reset();
    MissionController::ResetRegistry();
    GameManager::Instance.Reset();
  }

  // The process-wide advert objects of the first scene; with `initialise` the rewarded advert is
  // loaded when this returns.
  void MakeAds(bool initialise = true) {
    wrapper = world.CreateObject("Ads")->AddComponent<MaxAdsManagerWrapper>();
    fr::GameObject* facadeObject = world.CreateObject("Facade");
    facade = facadeObject->AddComponent<MasterAdsWrapper>();
    noAdPanel = world.CreateObject("NoRewardedNotifierPanel", facadeObject);
    noAdPanel->SetActive(false);
    facade->NoRewardedNotifierPanel = noAdPanel;
    fr::GameObject* popupObject = world.CreateObject("RewardPopup");
    popup = popupObject->AddComponent<RewardPopup>();
    fr::GameObject* panel = world.CreateObject("PopupPanel", popupObject);
    description = world.CreateObject("Description", panel)->AddComponent<fr::Text>();
    panel->SetActive(false);
    popup->PopupPanel = panel;
    popup->Description = description;
    if (initialise) wrapper->initialize(true);
    world.RunFor(2.0);
  }
  // A scene with a sound manager and a bare fire mission controller.
  SoundManager* LoadMission() {
    SoundManager* m = Load();
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    world.Step(kFrame);
    EXPECT_TRUE(GameManager::Instance);
    return m;
  }
  bool PopupOpen() { return popup->PopupPanel->activeSelf(); }

  MaxAdsManagerWrapper* wrapper = nullptr;
  MasterAdsWrapper* facade = nullptr;
  fr::GameObject* noAdPanel = nullptr;
  RewardPopup* popup = nullptr;
  fr::Text* description = nullptr;
};

TEST_F(SoundRewardsTest, FiveSurpriseGiftsWithFourHornsGiveHornsOneToThreeThenCoinsThenHornOne) {
  prefs().SetInt(Constants::CoinsKey, 250);
  MakeAds();
  SoundManager* m = LoadMission();
  fr::GameObject* hornScreen = m->HornScreen.Get();

  struct Gift {
    int index;  // SurpriseIndex after the request
    const char* text;
    int horn;   // CurrentHornIndex after the reward
    int coins;  // saved coins after the reward
  };
  const std::vector<Gift> gifts = {
      {1, kHornText, 1, 250}, {2, kHornText, 2, 250}, {3, kHornText, 3, 250}, {4, kCoinsText, 3, 1250},
      {1, kHornText, 1, 1250},
  };
  for (size_t g = 0; g < gifts.size(); ++g) {
    const Gift& gift = gifts[g];
    SCOPED_TRACE("gift " + std::to_string(g + 1));
    hornScreen->SetActive(true);
    m->DisableSound();  // the level is paused while the horn screen is open
    fr::LogCapture log;
    m->UnlockSurpriseGift();
    EXPECT_EQ(m->SurpriseIndex, gift.index);
    EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Unlock Surprise Gift \n Surprise Index : " + std::to_string(gift.index)));
    world.RunFor(kWatchSeconds);

    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(description->text(), gift.text);
    EXPECT_EQ(m->CurrentHornIndex, gift.horn);
    EXPECT_EQ(m->HornButtonImage->sprite(), "horn_sprite_" + std::to_string(gift.horn));
    EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, -1), gift.coins);
    if (std::string(gift.text) == kCoinsText) {
      EXPECT_EQ(m->Coins, 1250);
      EXPECT_EQ(m->SurpriseIndex, 0);
    } else {
      EXPECT_EQ(m->RewardHornIndex, gift.horn);
      EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Reward Horn : Horn" + std::to_string(gift.horn)));
    }

    // Closing the popup closes the horn screen and resumes the level through the controller.
    popup->HidePopup();
    EXPECT_FALSE(hornScreen->activeSelf());
    EXPECT_TRUE(m->CanPlaySound);
    EXPECT_FALSE(log.Has(fr::LogLevel::Error, "Secondary Action Not Assigned"));
  }
  m->PlayHornSound();
  EXPECT_TRUE(m->HornSound[1]->isPlaying());
}

TEST_F(SoundRewardsTest, ACoinGiftNearTheCoinLimitHoldsAtTheLimit) {
  prefs().SetInt(Constants::CoinsKey, 2147483000);
  MakeAds();
  SoundManager* m = LoadMission();
  fr::LogCapture log;
  for (int gift = 0; gift < 4; ++gift) {  // three horns, then the coins
    m->HornScreen->SetActive(true);
    m->UnlockSurpriseGift();
    world.RunFor(kWatchSeconds);
    popup->HidePopup();
  }
  EXPECT_EQ(description->text(), kCoinsText);
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 2147483647);
  EXPECT_EQ(m->Coins, 2147483647);
  EXPECT_TRUE(log.Has(fr::LogLevel::Warning,
                      "PreferenceStore: Coins held at 2147483647: 2147483000 + 1000 does not fit"));
}

TEST_F(SoundRewardsTest, UnlockHornGivesTheChosenHornAndLeavesTheHornScreenOpen) {
  MakeAds();
  SoundManager* m = LoadMission();
  m->HornScreen->SetActive(true);
  m->UnlockHorn(2);
  EXPECT_EQ(m->RewardHornIndex, 2);
  EXPECT_EQ(m->CurrentHornIndex, 0);  // nothing before the advert has paid
  world.RunFor(kWatchSeconds);
  EXPECT_EQ(m->CurrentHornIndex, 2);
  EXPECT_EQ(m->HornButtonImage->sprite(), "horn_sprite_2");
  EXPECT_EQ(description->text(), kHornText);

  fr::LogCapture log;
  popup->HidePopup();
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Secondary Action Not Assigned"));
  EXPECT_TRUE(m->HornScreen->activeSelf());
  m->PlayHornSound();
  EXPECT_TRUE(m->HornSound[2]->isPlaying());
  EXPECT_FALSE(m->HornSound[0]->isPlaying());

  // The choice is not saved: the next scene starts with the designer's horn.
  SoundManager* next = Load({}, "Gameplay2");
  EXPECT_EQ(next->CurrentHornIndex, 0);
}

TEST_F(SoundRewardsTest, WithoutTheAdsFacadeNothingIsShownButTheGiftCounterAdvances) {
  SoundManager* m = LoadMission();
  {
    fr::LogCapture log;
    m->UnlockHorn(3);
    EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{"MasterAdsWrapper Not Initialized"});
    EXPECT_EQ(m->RewardHornIndex, 3);
  }
  fr::LogCapture log;
  m->UnlockSurpriseGift();
  m->UnlockSurpriseGift();
  EXPECT_EQ(log.Texts(fr::LogLevel::Error),
            (std::vector<std::string>{"Unlock Surprise Gift \n Surprise Index : 1", "MasterAdsWrapper Not Initialized",
                                      "Unlock Surprise Gift \n Surprise Index : 2",
                                      "MasterAdsWrapper Not Initialized"}));
  EXPECT_EQ(m->SurpriseIndex, 2);
  world.RunFor(1.0);
  EXPECT_EQ(m->CurrentHornIndex, 0);
}

TEST_F(SoundRewardsTest, NoAdvertAvailableShowsTheNoticeAndStillAdvancesTheGiftCounter) {
  MakeAds(false);  // the SDK never initialised: no rewarded advert
  SoundManager* m = LoadMission();
  m->UnlockSurpriseGift();
  EXPECT_EQ(m->SurpriseIndex, 1);
  EXPECT_TRUE(noAdPanel->activeSelf());
  m->UnlockHorn(2);
  world.RunFor(kWatchSeconds);
  EXPECT_EQ(m->CurrentHornIndex, 0);
  EXPECT_EQ(m->HornButtonImage->sprite(), "designer horn");
  EXPECT_FALSE(PopupOpen());
}

TEST_F(SoundRewardsTest, ARewardThatArrivesAfterTheSceneLeftPaysNothing) {
  MakeAds();
  SoundManager* m = LoadMission();
  m->UnlockHorn(3);
  SoundManager* next = Load({}, "Gameplay2");  // the advert is still on screen
  world.RunFor(kWatchSeconds);
  EXPECT_EQ(next->CurrentHornIndex, 0);
  EXPECT_FALSE(PopupOpen());
}

TEST_F(SoundRewardsTest, ClosingTheGiftPopupWithoutAFireMissionControllerIsReported) {
  MakeAds();
  SoundManager* m = Load();  // no mission controller in this scene
  m->UnlockSurpriseGift();
  world.RunFor(kWatchSeconds);
  fr::LogCapture log;
  popup->HidePopup();
  EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{"GameManager Not Initialized"});
}

}  // namespace
}  // namespace game::audiotest
