/*
 * Takes the player from a mode choice to a level choice and on to the loading scene.
 * ModeLockHandler opens or locks the mode buttons, SelectMode stores the chosen mode and shows the
 * level list, SelectLevel stores the level and runs a timed card sequence, and StartGame checks
 * that the level exists before it loads. The steps share Constants::CurrentMode and CurrentLevel,
 * mirrored in the preferences; the mode must be set before the level, because the level's key
 * depends on it. Modes and LevelNumber count from 1, CurrentLevel from 0.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "game/ads/NativeIconHandler.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/frontend/BundlesRetriever.h"
#include "game/frontend/LevelsLocksHandler.h"
#include "game/frontend/ScreenCalls.h"

namespace game {
namespace {

// The row positions of the three pages of level cards (levels 1-4, 5-8, 9-10).
constexpr float kPageX[] = {-77.93323f, -2365.513f, -3528.811f};
constexpr float kContentY = -256.434f;

void SetActive(const fr::Ref<fr::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetButton(const fr::Ref<fr::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

const char* LevelSelection::ModeName(int mode) {
  switch (mode) {
    case 1: return "CAREER MODE";
    case 2: return "CHALLENGE MODE";
    case 3: return "ROBOT MODE";
    default: return "THIS MODE";
  }
}

namespace {

// The remote lock limit. Before the holder registered its defaults the service answers 0, which
// would open both modes for good; the registered default stands in until then.
int LockLimit() {
  RemoteValues* remote = RemoteValues::Instance.Get();
  if (remote && remote->is_initialized) return remote->GetLockLimit();
  if (!remote) fr::Log::Error("RemoteValues Is Not Initialized!!!");
  // The default table's values are variants, so an entry counts only if it holds an integer;
  // otherwise the search goes on and 5 is the last resort.
  for (const auto& [key, value] : RemoteValues::DefaultTable())
    if (key == Constants::Mode2UnlockBoundaryKey)
      if (const auto* limit = std::get_if<std::int64_t>(&value)) return static_cast<int>(*limit);
  return 5;
}

}  // namespace

// Takes a zero-based index: 3 is still on the first page, 4 starts the second and 8 the third.
float LevelSelection::ContentXFor(int levelIndex) {
  if (levelIndex <= 3) return kPageX[0];
  if (levelIndex <= 7) return kPageX[1];
  return kPageX[2];
}

std::string LevelSelection::LockMessage(int modeNumber, int limit) {
  const std::string count = "COMPLETE " + std::to_string(limit);
  if (modeNumber == 3) return count + " LEVELS FROM CHALLENGE MODE TO UNLOCK ROBOT MODE!";
  if (modeNumber == 2) return count + " LEVELS FROM CAREER MODE TO UNLOCK CHALLENGE MODE!";
  return "";
}

void LevelSelection::OnEnable() {
  Instance = this;
  screen::LogEvent("KEL4_ModeScreen");
  ModeLockHandler();
  OpenPreSelectedMode();
}

void LevelSelection::OnStart() { Instance = this; }

void LevelSelection::OnDestroy() {
  // A newer screen may already have taken Instance, and then it must stay.
  if (Instance.Get() == this) Instance.Reset();
}

void LevelSelection::ModeLockHandler() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  const int limit = LockLimit();
  struct ModeLock {
    const char* boundaryKey;
    const char* previousCountKey;
    fr::Ref<fr::GameObject> lock;
    fr::Ref<fr::Button> button;
    bool poster;
  };
  const ModeLock locks[] = {
      {Constants::Mode2UnlockBoundaryKey, Constants::Mode1UnlockedLevels, Mode2LockObject, Mode2Button, true},
      {Constants::Mode3UnlockBoundaryKey, Constants::Mode2UnlockedLevels, Mode3LockObject, Mode3Button, false},
  };
  for (const ModeLock& m : locks) {
    bool open = prefs.GetInt(m.boundaryKey, 0) == 1;
    // The comparison is strict: with a limit of 5, a count of 5 stays locked and 6 unlocks. The
    // result is saved as 1, so the mode remains open if the limit rises later, and the poster is
    // switched on only by the pass that unlocks the mode.
    if (!open && limit < prefs.GetInt(m.previousCountKey, 1)) {
      open = true;
      if (m.poster) SetActive(Mode2UnlockPoster, true);
      prefs.SetInt(m.boundaryKey, 1);
    }
    SetActive(m.lock, !open);
    SetButton(m.button, open);
  }
}

void LevelSelection::OpenPreSelectedMode() {
  if (IsModeSelected) SelectMode(fr::PreferenceStore::Of(world()).GetInt(Constants::SelectedModeKey, 0));
}

// Mode 1 needs no pack. When a pack is needed but not loaded, this asks the retriever to download
// it, calls its ShowError and returns false, and the callers then leave the mode unchanged.
bool LevelSelection::PackReady(int mode) {
  if (!UseAssetBundle || mode == 1 || Constants::AssetBundleLoaded) return true;
  if (BundlesRetriever* packs = BundlesRetriever::Instance.Get()) {
    packs->DownloadReources();
    packs->ShowError();
  } else {
    fr::Log::Error("BundlesRetriever.Instance Is Not Initialized!!!");
  }
  return false;
}

void LevelSelection::SelectMode(int ModeNumber) {
  screen::RequestInterstitial();
  if (UseAssetBundle) {
    SetActive(Mode2UnlockPoster, false);
    if (!PackReady(ModeNumber)) {
      if (ModeLockText) ModeLockText->gameObject().SetActive(false);
      return;
    }
  }
  screen::ButtonSound();
  Constants::CurrentMode = ModeNumber;
  // Saved before LoadSelectedMode, which reads the mode back from the preferences and would
  // otherwise open the previous one.
  fr::PreferenceStore::Of(world()).SetInt(Constants::SelectedModeKey, ModeNumber);
  LoadSelectedMode();
  if (ModeLockText) ModeLockText->gameObject().SetActive(false);
}

void LevelSelection::LoadSelectedMode() {
  screen::RequestInterstitial();
  if (UseAssetBundle && !PackReady(Constants::CurrentMode)) return;
  screen::ButtonSound();
  Constants::CurrentMode = fr::PreferenceStore::Of(world()).GetInt(Constants::SelectedModeKey, 1);
  if (ModeTitle) ModeTitle->SetText(ModeName(Constants::CurrentMode));
  SetActive(LevelSelectionPanel, true);
  ResetLevelsContentPos();
  SetActive(ModePanel, false);
  SetActive(Mode2UnlockPoster, false);
}

void LevelSelection::ResetLevelsContentPos() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  const std::string key = Constants::SelectedLevelKeyFor(Constants::CurrentMode);
  const int cards = LevelsPanel ? static_cast<int>(LevelsPanel->LevelsCards.size()) : 0;
  int saved = prefs.GetInt(key, 0);
  // With ten cards a saved 10 becomes 9; with no cards it becomes 0. The corrected value is
  // written back.
  if (saved >= cards) {
    saved = std::max(cards - 1, 0);
    prefs.SetInt(key, saved);
  } else if (saved < 0) {
    // A negative index is damaged saved data: the first level stands in for it.
    fr::Log::Warning("LevelSelection: saved \"" + key + "\" " + std::to_string(saved) + " read as 0");
    saved = 0;
    prefs.SetInt(key, saved);
  }
  // Cleared so that the SelectLevel below only shows the card; left true, opening the list would
  // start the level after the card sequence.
  EnableLevelLoading = false;
  screen::ButtonSound();
  SetContentX(ContentXFor(saved));
  SelectLevel(saved + 1);
}

void LevelSelection::SetContentX(float x) {
  if (Content) Content->SetAnchoredPosition({x, kContentY});
}

void LevelSelection::ScrollLevels(int Direction) {
  screen::ButtonSound();
  if (!Content) return;
  const float x = Content->anchoredPosition().x;
  // Finds the page nearest to the current position, which need not be exactly on a page: from x =
  // -2000 that is page 1, and a step forward goes to page 2. A Direction of 0 counts as forward,
  // and the ends do not wrap.
  int page = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(kPageX[i] - x) < std::fabs(kPageX[page] - x)) page = i;
  page = std::clamp(page + (Direction < 0 ? -1 : 1), 0, 2);
  SetContentX(kPageX[page]);
}

void LevelSelection::SelectLevel(int LevelNumber) {
  screen::RequestInterstitial();
  // Stops the card sequence of the previous choice, which could otherwise go on to start the game
  // while a new card is shown.
  if (cardRunning_) StopSequence(cardSequence_);
  cardRunning_ = false;
  screen::ButtonSound();
  Constants::CurrentLevel = LevelNumber - 1;
  fr::PreferenceStore::Of(world()).SetInt(Constants::SelectedLevelKeyFor(Constants::CurrentMode), Constants::CurrentLevel);
  if (LevelsLocksHandler* levels = LevelsPanel.Get()) {
    std::string icon;
    const int modeIndex = Constants::CurrentMode - 1;
    if (modeIndex >= 0 && modeIndex < static_cast<int>(levels->ModeWiseLevelIcons.size()))
      icon = levels->ModeWiseLevelIcons[static_cast<size_t>(modeIndex)];
    for (int j = 0; j < static_cast<int>(levels->LevelButtons.size()); ++j) {
      const bool selected = j == Constants::CurrentLevel;
      // The chosen level's button gives way to its description card; the other levels get their
      // buttons back.
      if (fr::Button* button = levels->LevelButtons[static_cast<size_t>(j)].Get())
        button->gameObject().SetActive(!selected);
      if (j >= static_cast<int>(levels->LevelsDescriptions.size())) continue;
      if (fr::Image* card = levels->LevelsDescriptions[static_cast<size_t>(j)].Get()) {
        // The mode's icon is shown first; ChangeLevelCard replaces it with the level's own picture
        // after 0.25 s.
        if (selected) card->SetSprite(icon);
        card->gameObject().SetActive(selected);
      }
    }
  }
  // The choice is stored by now; only the timed part is left out on an inactive object.
  if (!gameObject().activeInHierarchy()) return;
  cardRunning_ = true;
  cardSequence_ = StartSequence(ChangeLevelCard());
}

fr::Sequence LevelSelection::ChangeLevelCard() {
  co_await fr::Wait(0.25);
  if (LevelsLocksHandler* levels = LevelsPanel.Get()) {
    const auto index = static_cast<size_t>(Constants::CurrentLevel);
    if (Constants::CurrentLevel >= 0 && index < levels->LevelsDescriptions.size() && index < levels->LevelsCards.size())
      if (fr::Image* card = levels->LevelsDescriptions[index].Get()) card->SetSprite(levels->LevelsCards[index]);
  }
  // The first run after a reset ends here and arms the flag; the next choice passes on and starts
  // the game 0.85 s after it was made (0.25 + 0.6).
  if (!EnableLevelLoading) {
    EnableLevelLoading = true;
    cardRunning_ = false;
    co_return;
  }
  co_await fr::Wait(0.6);
  cardRunning_ = false;
  StartGame();
}

void LevelSelection::StartGame() {
  screen::RequestInterstitial();
  const int mode = Constants::CurrentMode;
  const std::string scene = Constants::GameSceneFor(mode);
  std::string missing;
  if (!world().HasScene(scene)) {
    missing = std::string(ModeName(mode)) + " IS COMING SOON!";
    fr::Log::Info("LevelSelection: " + scene + " is not part of the game yet; " + ModeName(mode) + " is coming soon");
  } else if (!LevelsInScene.empty()) {
    const int index = mode - 1;
    const int held = index >= 0 && index < static_cast<int>(LevelsInScene.size())
                         ? LevelsInScene[static_cast<size_t>(index)]
                         : 0;
    // held is a count and CurrentLevel an index: with 10 held, index 9 starts and index 10 is
    // refused as level 11. A mode without an entry holds 0, so its levels are refused from the
    // first one on.
    if (Constants::CurrentLevel >= held) {
      missing = "LEVEL " + std::to_string(Constants::CurrentLevel + 1) + " OF " + ModeName(mode) + " IS COMING SOON!";
      fr::Log::Info("LevelSelection: " + scene + " holds " + std::to_string(held) + " levels; level " +
                    std::to_string(Constants::CurrentLevel + 1) + " of " + ModeName(mode) + " is coming soon");
    }
  }
  if (!missing.empty()) {
    screen::ShowPopup(missing);
    return;
  }
  Constants::SceneToLoad = scene;
  world().LoadScene(Constants::LoadingScene);
}

void LevelSelection::ShowLockDescription(int ModeNumber) {
  if (!ModeLockText) return;
  ModeLockText->gameObject().SetActive(true);
  // Ends a message still being typed, since two would mix their letters in one text. It also stops
  // a pending card sequence, hence the cleared flag.
  StopAllSequences();
  cardRunning_ = false;
  const std::string message = LockMessage(ModeNumber, LockLimit());
  if (!message.empty()) StartSequence(TypeText(ModeLockText, message));
}

// Both parameters are taken by value because the coroutine outlives the call; a reference to the
// caller's message would dangle after the first wait.
fr::Sequence LevelSelection::TypeText(fr::Ref<fr::Text> TextToType, std::string Message) {
  if (TextToType) TextToType->SetText("");
  co_await fr::Wait(0.25);
  for (char letter : Message) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayInstructionSound();
    // Fetched again for each letter, as the text may be destroyed during a wait.
    fr::Text* text = TextToType.Get();
    if (!text) co_return;
    text->SetText(text->text() + letter);
    co_await fr::WaitRealtime(LetterPause);
  }
}

void LevelSelection::BackToMode() {
  screen::ButtonSound();
  ModeLockHandler();
  SetActive(LevelSelectionPanel, false);
  SetActive(ModePanel, true);
}

void LevelSelection::BtnBack() {
  screen::ButtonSound();
  Constants::SceneToLoad = Constants::CharacterSelectionScene;
  world().LoadScene(Constants::LoadingScene);
}

void LevelSelection::ShowLockedLevelPanel() {
  screen::ButtonSound();
  SetActive(LevelLockPanel, true);
  if (NativeIconHandler* icons = NativeIconHandler::Instance.Get()) icons->EnableAdIcons(false);
}

void LevelSelection::HideLockedLevelPanel() {
  screen::ButtonSound();
  SetActive(LevelLockPanel, false);
}

void LevelSelection::ShowPanel(fr::Ref<fr::GameObject> Panel) {
  screen::ButtonSound();
  SetActive(Panel, true);
}

void LevelSelection::HidePanel(fr::Ref<fr::GameObject> Panel) {
  screen::ButtonSound();
  SetActive(Panel, false);
}

void LevelSelection::Btn_MoreFun() {
  screen::ButtonSound();
  fr::Device::OpenUrl(Constants::AccountLink(world()));
}

}  // namespace game
