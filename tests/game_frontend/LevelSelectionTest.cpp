// Mode and level selection: the mode locks by the remote limit, the typed lock texts, the level
// locks with their watch-video level, the clamped pre-selection and its scroll position, the card
// timings, and the coming-soon answer for scenes and levels the game does not hold yet.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FrontendTestSupport.h"
#include "PackTestSupport.h"
#include "engine/services/AssetPackDelivery.h"
#include "engine/core/SceneBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/RewardPopup.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LevelsLocksHandler.h"

namespace game::test {
namespace {

// Opens the mode and level selection screen in a small world and checks what it shows, what it
// stores and when a level starts. Open() builds the screen from the preferences, the remote limit
// and static flags, so a test sets those first and then calls SelectMode, SelectLevel or
// StartGame. A start is seen as a build of the loading scene, counted in loadingBuilds_, with the
// target named in Constants::SceneToLoad. SelectLevel counts levels from 1, while
// Constants::CurrentLevel and the widget lists count from 0.
constexpr int kLevels = 10;

class LevelSelectionTest : public FrontendTest {
 protected:
  LevelSelectionTest() {
    LevelSelection::Instance.Reset();
    LevelSelection::IsModeSelected = false;
    world().RegisterScene(Constants::LoadingScene, fr::SceneFromFunction([this](fr::World&) { ++loadingBuilds_; }));
    // Gameplay1 is the sole gameplay scene registered here, which is what makes modes 2 and 3
    // answer with a coming-soon message in the StartGame test.
    for (const char* name : {"Gameplay1", Constants::CharacterSelectionScene})
      world().RegisterScene(name, fr::SceneFromFunction([](fr::World&) {}));
    remote_ = world().CreateObject("RemoteValues")->AddComponent<RemoteValues>();
    remote_->is_initialized = true;  // the sandbox's service already carries the defaults
    // The persistent popup (it survives the loads of the level starts, with its panel below it).
    fr::GameObject* popup = world().CreateObject("RewardPopup");
    popup_ = popup->AddComponent<RewardPopup>();
    popup_->PopupPanel = Child(popup, "PopupPanel", false);
    popup_->Description = Child(popup, "PopupText")->AddComponent<fr::Text>();
    Frame();
  }
  ~LevelSelectionTest() override { LevelSelection::IsModeSelected = false; }

  // Copies the default table and changes one entry, so the other remote values keep their
  // defaults. The one limit serves both locks: mode 2 compares it with the career levels and mode
  // 3 with the challenge levels. Call it before Open(), because the locks are settled while the
  // screen opens.
  void SetLockLimit(int limit) {
    fr::RemoteConfigService::Defaults defaults = RemoteValues::DefaultTable();
    for (auto& [key, value] : defaults)
      if (key == Constants::Mode2UnlockBoundaryKey) value = static_cast<std::int64_t>(limit);
    sandbox_.config->SetDefaults(defaults);
  }

  // The screen as the scene lays it out: built inactive, then activated like a loaded scene.
  LevelSelection* Open() {
    // The root stays inactive until the references and lists are filled in, since the screen reads
    // them when it becomes active. Activating it earlier would start it with empty references.
    fr::GameObject* root = world().CreateObject("LevelSelection");
    root->SetActive(false);
    screen_ = root->AddComponent<LevelSelection>();
    LevelSelection& s = *screen_;
    s.ModePanel = Child(root, "ModePanel");
    fr::GameObject* panel = Child(root, "LevelSelectionPanel", false);
    s.LevelSelectionPanel = panel;
    locks_ = panel->AddComponent<LevelsLocksHandler>();
    s.LevelsPanel = locks_;
    s.LevelLockPanel = Child(root, "LevelLockPanel", false);
    s.Mode2LockObject = Child(root, "Mode2Lock");
    s.Mode3LockObject = Child(root, "Mode3Lock");
    s.Mode2Button = Child(root, "Mode2Button")->AddComponent<fr::Button>();
    s.Mode3Button = Child(root, "Mode3Button")->AddComponent<fr::Button>();
    s.ModeLockText = Child(root, "ModeLockText", false)->AddComponent<fr::Text>();
    s.Mode2UnlockPoster = Child(root, "Poster", false);
    s.Content = Child(panel, "Content")->AddComponent<fr::RectTransform>();
    s.LevelsInScene = levelsInScene_;
    locks_->ModeWiseLevelIcons = {"icon1", "icon2", "icon3"};
    locks_->ModeWiseVideoIcons = {"video1", "video2", "video3"};
    // The lists run in parallel: index i holds the button, card image, lock and video button of
    // level i + 1. Each level begins with its lock showing and its card and video button hidden,
    // so a hidden lock or a visible video button is the screen's doing.
    for (int i = 0; i < kLevels; ++i) {
      const std::string n = std::to_string(i + 1);
      fr::GameObject* button = Child(panel, "Level" + n + "Button");
      button->AddComponent<fr::Image>();
      locks_->LevelButtons.emplace_back(button->AddComponent<fr::Button>());
      locks_->LevelsDescriptions.emplace_back(Child(panel, "Level" + n + "Description", false)->AddComponent<fr::Image>());
      fr::GameObject* lock = Child(panel, "Level" + n + "Lock");
      lock->AddComponent<fr::Image>();
      locks_->Locks.emplace_back(lock);
      fr::GameObject* video = Child(panel, "Level" + n + "Video", false);
      video->AddComponent<fr::Image>();
      locks_->WatchVideoButtons.emplace_back(video);
      locks_->LevelsCards.push_back("card" + n);
    }
    root->SetActive(true);
    Frame();
    return screen_;
  }

  bool Active(const fr::Ref<fr::GameObject>& o) const { return o && o->activeSelf(); }
  // Both conditions are needed: the level on offer for a video has its lock hidden too, yet its
  // button cannot be pressed. The Open() without an argument builds the screen instead.
  bool Open(int i) const { return locks_->LevelButtons[i]->interactable() && !Active(locks_->Locks[i]); }
  bool Video(int i) const { return Active(locks_->WatchVideoButtons[i]); }

  RemoteValues* remote_ = nullptr;
  RewardPopup* popup_ = nullptr;
  LevelSelection* screen_ = nullptr;
  LevelsLocksHandler* locks_ = nullptr;
  // How many levels each gameplay scene holds, with mode 1 first. Open() copies it, so a test
  // fills it beforehand. Levels 3 and 4 still start in the tests that leave it empty.
  std::vector<int> levelsInScene_;
  int loadingBuilds_ = 0;
};

TEST_F(LevelSelectionTest, LockTextsAreTypedLetterByLetterAfterAQuarterSecond) {
  struct Case {
    int limit;
    int mode;
    const char* text;
  };
  const Case cases[] = {
      {5, 2, "COMPLETE 5 LEVELS FROM CAREER MODE TO UNLOCK CHALLENGE MODE!"},
      {5, 3, "COMPLETE 5 LEVELS FROM CHALLENGE MODE TO UNLOCK ROBOT MODE!"},
      {12, 2, "COMPLETE 12 LEVELS FROM CAREER MODE TO UNLOCK CHALLENGE MODE!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetLockLimit(c.limit);
    LevelSelection* s = Open();
    EXPECT_TRUE(Active(s->Mode2LockObject));
    EXPECT_FALSE(s->Mode2Button->interactable());
    s->ModeLockText->SetText("old");
    s->ShowLockDescription(c.mode);
    EXPECT_TRUE(s->ModeLockText->gameObject().activeSelf());
    EXPECT_EQ(s->ModeLockText->text(), "");
    // After the 0.25 s pause, 0.5 s at 0.05 s a letter gives about ten letters. The bounds of 6 to
    // 14 leave room for frame rounding: if each letter took four frames of 1/60 s instead of
    // three, seven would show.
    Run(0.25 + 0.05 * 10);
    const std::string partial = s->ModeLockText->text();
    EXPECT_GT(partial.size(), 5u);
    EXPECT_LT(partial.size(), 15u);
    EXPECT_EQ(std::string(c.text).rfind(partial, 0), 0u) << partial;
    Run(5.0);
    EXPECT_EQ(s->ModeLockText->text(), c.text);
    world().Destroy(&s->gameObject());
    Frame();
  }
}

TEST_F(LevelSelectionTest, ANewLockDescriptionRestartsTheTypingAndOtherModesOnlyShowTheText) {
  LevelSelection* s = Open();
  s->ShowLockDescription(2);
  Run(0.6);
  // The first message is at most some seven letters in when the second is asked for. If its typing
  // went on, both would write into the same text and the result would be a mix.
  s->ShowLockDescription(3);
  Run(5.0);  // each letter waits at least its 0.05 s, whole frames of 1/60 s
  EXPECT_EQ(s->ModeLockText->text(), LevelSelection::LockMessage(3, 5));
  s->ModeLockText->gameObject().SetActive(false);
  // Career mode has no lock, so there is nothing to type: the call shows the text object again
  // with the message it already held. The second that follows would reveal any typing that had
  // started.
  s->ShowLockDescription(1);
  Run(1.0);
  EXPECT_TRUE(s->ModeLockText->gameObject().activeSelf());
  EXPECT_EQ(s->ModeLockText->text(), LevelSelection::LockMessage(3, 5));
}

TEST_F(LevelSelectionTest, ModesOpenByTheRemoteLimitOnceAndForGood) {
  struct Case {
    const char* what;
    int limit, mode1Levels, mode2Levels, flag2, flag3;
    bool open2, open3, poster;
  };
  // A fresh installation has one level open, so a count of 6 means five levels completed. A mode
  // opens when the count is above the limit: 6 against 5 opens it, 5 against 5 does not. Each mode
  // is judged by itself, so 4 challenge levels against a limit of 3 open mode 3 while mode 2 stays
  // shut. The poster belongs to mode 2 and shows just on the opening that unlocks it.
  const Case cases[] = {
      {"fresh install", 5, 1, 1, 0, 0, false, false, false},
      {"five career levels done", 5, 6, 1, 0, 0, true, false, true},
      {"already open: no poster", 5, 6, 1, 1, 0, true, false, false},
      {"limit 3, four challenge levels", 3, 1, 4, 0, 0, false, true, false},
      {"open modes stay open when the limit rises", 50, 6, 6, 1, 1, true, true, false},
      {"limit reached but not passed", 5, 5, 5, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLockLimit(c.limit);
    prefs().SetInt(Constants::Mode1UnlockedLevels, c.mode1Levels);
    prefs().SetInt(Constants::Mode2UnlockedLevels, c.mode2Levels);
    // The same constant is a key in two stores: in the remote configuration it holds the number of
    // levels to beat, in the preferences a 0 or 1 that remembers the mode as open. The stored 1
    // wins over the limit, as the case with 6 levels against a limit of 50 shows.
    prefs().SetInt(Constants::Mode2UnlockBoundaryKey, c.flag2);
    prefs().SetInt(Constants::Mode3UnlockBoundaryKey, c.flag3);
    LevelSelection* s = Open();
    EXPECT_EQ(!Active(s->Mode2LockObject), c.open2);
    EXPECT_EQ(s->Mode2Button->interactable(), c.open2);
    EXPECT_EQ(!Active(s->Mode3LockObject), c.open3);
    EXPECT_EQ(s->Mode3Button->interactable(), c.open3);
    EXPECT_EQ(Active(s->Mode2UnlockPoster), c.poster);
    EXPECT_EQ(prefs().GetInt(Constants::Mode2UnlockBoundaryKey, 0), c.open2 ? 1 : 0);
    EXPECT_EQ(prefs().GetInt(Constants::Mode3UnlockBoundaryKey, 0), c.open3 ? 1 : 0);
    world().Destroy(&s->gameObject());
    Frame();
  }
}

TEST_F(LevelSelectionTest, BeforeTheRemoteDefaultsAreRegisteredTheDefaultLimitHolds) {
  // The service answers 0 until the holder registers its defaults; 0 would open mode 2 for good.
  sandbox_.config->SetDefaults({});
  // The fixture raises this flag for each test, so it has to be lowered here along with emptying
  // the table to get the state before start-up.
  remote_->is_initialized = false;
  LevelSelection* s = Open();
  EXPECT_TRUE(Active(s->Mode2LockObject));
  EXPECT_FALSE(Active(s->Mode2UnlockPoster));
  EXPECT_EQ(prefs().GetInt(Constants::Mode2UnlockBoundaryKey, 0), 0);
}

TEST_F(LevelSelectionTest, LevelLocksFollowTheCountAndTheRewardOpensTheWatchVideoLevel) {
  prefs().SetInt(Constants::Mode1UnlockedLevels, 3);
  prefs().SetInt(Constants::SelectedModeKey, 1);
  LevelSelection* s = Open();
  s->SelectMode(1);
  // With a count of 3, indices 0 to 2 are open, index 3 is offered for a video and the rest stay
  // locked. VideoLevelNumber holds that index, so its 3 means the fourth level.
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Open(i), i < 3);
    EXPECT_EQ(Video(i), i == 3);
    EXPECT_EQ(locks_->LevelButtons[i]->interactable(), i < 3);
  }
  EXPECT_EQ(locks_->VideoLevelNumber, 3);
  EXPECT_EQ(locks_->Locks[5]->GetComponent<fr::Image>()->sprite(), "icon1");
  EXPECT_EQ(locks_->WatchVideoButtons[3]->GetComponent<fr::Image>()->sprite(), "video1");

  fr::LogCapture log;
  locks_->UnlockLevel(4);  // no ads facade in this world
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "MasterAdsWrapper Not Initialized"));
  EXPECT_EQ(prefs().GetInt(Constants::Mode1UnlockedLevels, 0), 3);
  EXPECT_TRUE(Video(3));

  locks_->RewardedUnlockLevel();  // what the watched advert pays
  EXPECT_EQ(prefs().GetInt(Constants::Mode1UnlockedLevels, 0), 4);
  EXPECT_TRUE(Open(3));
  EXPECT_FALSE(Video(3));
  EXPECT_TRUE(Video(4));
  EXPECT_FALSE(Active(locks_->Locks[4]));
  EXPECT_EQ(locks_->VideoLevelNumber, 4);
  EXPECT_TRUE(popup_->PopupPanel->activeSelf());
  EXPECT_EQ(popup_->Description->text(), "YOU HAVE SUCESSFULLY UNLOCKED THIS LEVEL!");
  Run(0.5);
  popup_->HidePopup();  // closing the popup selects the new level, which then starts
  EXPECT_EQ(Constants::CurrentLevel, 3);
  Run(0.9);
  EXPECT_EQ(loadingBuilds_, 1);
  EXPECT_EQ(Constants::SceneToLoad, "Gameplay1");
}

TEST_F(LevelSelectionTest, WithEveryLevelOpenNoWatchVideoButtonShows) {
  prefs().SetInt(Constants::Mode1UnlockedLevels, kLevels);
  prefs().SetInt(Constants::SelectedModeKey, 1);
  LevelSelection* s = Open();
  s->SelectMode(1);
  for (int i = 0; i < kLevels; ++i) {
    EXPECT_TRUE(Open(i)) << i;
    EXPECT_FALSE(Video(i)) << i;
  }
  s->BackToMode();  // leaving the panel locks it again
  EXPECT_FALSE(Active(s->LevelSelectionPanel));
  EXPECT_TRUE(Active(s->ModePanel));
  for (int i = 0; i < kLevels; ++i) EXPECT_FALSE(Open(i)) << i;
}

TEST_F(LevelSelectionTest, TheSavedLevelIsClampedScrolledToAndShownWithoutStarting) {
  struct Case {
    int mode, saved, selected;
    float x;
  };
  // Saved levels count from 0, so 12 and 10 are cut to 9 and -4 is raised to 0. Indices 0 to 3
  // scroll to the first position, 4 to 7 to the second, 8 and 9 to the third.
  const Case cases[] = {
      {1, 0, 0, -77.93323f},  {1, 3, 3, -77.93323f},  {1, 4, 4, -2365.513f}, {1, 7, 7, -2365.513f},
      {1, 8, 8, -3528.811f},  {2, 12, 9, -3528.811f}, {3, 10, 9, -3528.811f}, {1, -4, 0, -77.93323f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + ": " + std::to_string(c.saved));
    const std::string key = Constants::SelectedLevelKeyFor(c.mode);
    prefs().SetInt(key, c.saved);
    prefs().SetInt(Constants::UnlockedLevelsKeyFor(c.mode), kLevels);
    LevelSelection* s = Open();
    s->SelectMode(c.mode);
    EXPECT_EQ(prefs().GetInt(Constants::SelectedModeKey, 0), c.mode);
    EXPECT_EQ(prefs().GetInt(key, -1), c.selected);
    EXPECT_EQ(Constants::CurrentLevel, c.selected);
    EXPECT_FLOAT_EQ(s->Content->anchoredPosition().x, c.x);
    EXPECT_FLOAT_EQ(s->Content->anchoredPosition().y, -256.434f);
    EXPECT_TRUE(locks_->LevelsDescriptions[c.selected]->gameObject().activeSelf());
    EXPECT_FALSE(locks_->LevelButtons[c.selected]->gameObject().activeSelf());
    // EnableLevelLoading separates the pre-selection from a tap: it is still false while the saved
    // level is being put up and turns true within 0.3 s. The card appears all the same, but no
    // start follows, which the two further seconds confirm.
    EXPECT_FALSE(s->EnableLevelLoading);
    Run(0.3);
    EXPECT_EQ(locks_->LevelsDescriptions[c.selected]->sprite(), "card" + std::to_string(c.selected + 1));
    EXPECT_TRUE(s->EnableLevelLoading);
    Run(2.0);
    EXPECT_EQ(loadingBuilds_, 0);
    world().Destroy(&s->gameObject());
    Frame();
  }
}

TEST_F(LevelSelectionTest, TwoTapsWithinTheCardTimeStartTheGameOnceForTheLastLevel) {
  prefs().SetInt(Constants::Mode1UnlockedLevels, kLevels);
  prefs().SetInt(Constants::SelectedModeKey, 1);
  LevelSelection* s = Open();
  s->SelectMode(1);
  Run(0.3);
  s->SelectLevel(2);
  Run(0.5);
  s->SelectLevel(3);
  EXPECT_TRUE(locks_->LevelButtons[1]->gameObject().activeSelf());
  EXPECT_FALSE(locks_->LevelsDescriptions[1]->gameObject().activeSelf());
  // A start follows its tap by something between 0.8 and 0.9 s. Had the first tap's timer kept
  // running, it would have fired about 0.35 s after the second tap, and the count would already be
  // 1 here.
  Run(0.8);
  EXPECT_EQ(loadingBuilds_, 0);
  Run(0.1);
  EXPECT_EQ(loadingBuilds_, 1);
  EXPECT_EQ(Constants::SceneToLoad, "Gameplay1");
  EXPECT_EQ(Constants::CurrentLevel, 2);
  EXPECT_EQ(prefs().GetInt(Constants::SelectedLevelKeyFor(1), -1), 2);
  Run(2.0);
  EXPECT_EQ(loadingBuilds_, 1);
}

TEST_F(LevelSelectionTest, ScenesAndLevelsTheGameDoesNotHoldAreAnnouncedInsteadOfLoaded) {
  // The scene of mode 1 now holds two levels, so level 2 loads and level 3 is announced. Modes 2
  // and 3 fail on the scene itself, and their message names the mode without a level.
  levelsInScene_ = {2};
  struct Case {
    int mode, level;
    const char* popup;  // nullptr: the level loads
  };
  const Case cases[] = {
      {1, 1, nullptr},
      {1, 2, nullptr},
      {1, 3, "LEVEL 3 OF CAREER MODE IS COMING SOON!"},
      {2, 1, "CHALLENGE MODE IS COMING SOON!"},
      {3, 1, "ROBOT MODE IS COMING SOON!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.level));
    LevelSelection* s = Open();
    popup_->PopupPanel->SetActive(false);
    loadingBuilds_ = 0;
    Constants::CurrentMode = c.mode;
    Constants::CurrentLevel = c.level - 1;
    fr::LogCapture log;
    s->StartGame();
    Frame();
    if (c.popup) {
      EXPECT_EQ(loadingBuilds_, 0);
      EXPECT_TRUE(popup_->PopupPanel->activeSelf());
      EXPECT_EQ(popup_->Description->text(), c.popup);
      int comingSoon = 0;
      for (const std::string& line : log.Texts(fr::LogLevel::Info))
        comingSoon += line.rfind("LevelSelection: Gameplay", 0) == 0 && line.find("is coming soon") != std::string::npos;
      EXPECT_EQ(comingSoon, 1);
      world().Destroy(&s->gameObject());
      Frame();
    } else {
      EXPECT_EQ(loadingBuilds_, 1);
      EXPECT_EQ(Constants::SceneToLoad, "Gameplay1");
    }
  }
}

// Modes 2 and 3 open only once the content pack has loaded: before, a tap starts the download
// (once), shows the pack's status panel and opens nothing; after a failed delivery the next tap
// starts a fresh request; career mode opens all along.
TEST_F(LevelSelectionTest, ModesTwoAndThreeWaitForTheContentPack) {
  prefs().SetInt(Constants::Mode2UnlockBoundaryKey, 1);
  prefs().SetInt(Constants::Mode3UnlockBoundaryKey, 1);
  fr::AssetPackDelivery& delivery = fr::AssetPackDelivery::Of(world());
  // In manual mode a request stays pending until the test calls Finish() on it, which lets the
  // taps fall while the download is still running.
  delivery.SetManual(true);
  PackPanel pack = MakeRetriever(world());
  Frame();
  Frame();
  ASSERT_TRUE(pack.retriever->BundleRequest);
  LevelSelection* s = Open();
  s->UseAssetBundle = true;
  s->Mode2UnlockPoster->SetActive(true);
  s->ModeLockText->gameObject().SetActive(true);
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    s->SelectMode(mode);
    EXPECT_TRUE(pack.panel->activeSelf());
    EXPECT_FALSE(Active(s->LevelSelectionPanel));
    EXPECT_FALSE(Active(s->Mode2UnlockPoster));
    EXPECT_FALSE(s->ModeLockText->gameObject().activeSelf());
    EXPECT_EQ(Constants::CurrentMode, 1);
    // Hidden again so that the next pass, and the failure further down, have to bring it back
    // themselves.
    pack.panel->SetActive(false);
  }
  EXPECT_EQ(delivery.requestCount(), 1);  // the running request serves both taps
  // A failed delivery: the next tap on mode 3 asks again.
  pack.retriever->BundleRequest->Finish(fr::AssetDeliveryError::NetworkError, nullptr);
  Frame();
  EXPECT_TRUE(pack.panel->activeSelf());
  EXPECT_EQ(pack.status->text(), "NETWORK_ERROR. RESOLVE THE ERROR OR PLAY OTHER AVAILABLE MODES.");
  s->SelectMode(3);
  Frame();
  Frame();
  EXPECT_EQ(delivery.requestCount(), 2);
  EXPECT_FALSE(Active(s->LevelSelectionPanel));
  s->SelectMode(1);
  EXPECT_TRUE(Active(s->LevelSelectionPanel));
  EXPECT_EQ(Constants::CurrentMode, 1);
  // Closes the level panel that career mode opened; otherwise the check after the delivery would
  // pass without mode 3 opening anything.
  s->BackToMode();
  // Delivered: mode 3 opens.
  pack.retriever->BundleRequest->Finish(fr::AssetDeliveryError::NoError, std::make_shared<fr::AssetPack>());
  Frame();
  EXPECT_TRUE(Constants::AssetBundleLoaded);
  s->SelectMode(3);
  EXPECT_TRUE(Active(s->LevelSelectionPanel));
  EXPECT_EQ(Constants::CurrentMode, 3);
}

TEST_F(LevelSelectionTest, AfterAMissionTheSavedModeOpensAtOnceAndBackLeadsToTheGarage) {
  prefs().SetInt(Constants::SelectedModeKey, 1);
  prefs().SetInt(Constants::SelectedLevelKeyFor(1), 1);
  prefs().SetInt(Constants::Mode1UnlockedLevels, 2);
  // The flag is read while the screen opens, so it is set before Open(). It makes the screen skip
  // the mode panel and go straight to the levels of the saved mode.
  LevelSelection::IsModeSelected = true;
  LevelSelection* s = Open();
  EXPECT_TRUE(Active(s->LevelSelectionPanel));
  EXPECT_FALSE(Active(s->ModePanel));
  EXPECT_EQ(Constants::CurrentLevel, 1);
  EXPECT_EQ(LevelSelection::Instance.Get(), s);
  s->BtnBack();
  Frame();
  EXPECT_EQ(Constants::SceneToLoad, Constants::CharacterSelectionScene);
  EXPECT_EQ(loadingBuilds_, 1);
}

TEST_F(LevelSelectionTest, PagesOfTheRowStepWithinTheThreePositions) {
  LevelSelection* s = Open();
  s->Content->SetAnchoredPosition({-77.93323f, -256.434f});
  const float expected[] = {-2365.513f, -3528.811f, -3528.811f};
  for (float x : expected) {
    s->ScrollLevels(1);
    EXPECT_FLOAT_EQ(s->Content->anchoredPosition().x, x);
  }
  s->ScrollLevels(-1);
  s->ScrollLevels(-1);
  s->ScrollLevels(-1);
  EXPECT_FLOAT_EQ(s->Content->anchoredPosition().x, -77.93323f);
}

}  // namespace
}  // namespace game::test
