#pragma once
// The controller of "Level Selection": the mode panel with the locks of modes 2 and 3 (opened by
// the remote lock limit against the previous mode's count), the level panel of the chosen mode
// with the saved level pre-selected, and the start of a level through "Loading". A mode whose
// gameplay scene is not part of the game, or a level its scene does not hold, shows a
// coming-soon popup instead of loading.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class LevelsLocksHandler;

class LevelSelection : public fr::Component {
 public:
  // Set before the first frame; cleared when this controller is destroyed.
  static inline fr::Ref<LevelSelection> Instance;
  // True once the player asked for the saved mode after a mission; this screen then opens it.
  static inline bool IsModeSelected = false;

  // Modes 2 and 3 need the mode content pack.
  bool UseAssetBundle = false;
  fr::Ref<fr::GameObject> ModePanel;
  fr::Ref<fr::GameObject> LevelSelectionPanel;
  // Shown when a locked level is tapped.
  fr::Ref<fr::GameObject> LevelLockPanel;
  fr::Ref<fr::GameObject> Mode2LockObject;
  fr::Ref<fr::GameObject> Mode3LockObject;
  // Receives the typed unlock condition of a locked mode.
  fr::Ref<fr::Text> ModeLockText;
  // Interactable only while their mode is open.
  fr::Ref<fr::Button> Mode2Button;
  fr::Ref<fr::Button> Mode3Button;
  fr::Ref<LevelsLocksHandler> LevelsPanel;
  // Seconds of real time between typed letters.
  float LetterPause = 0.05f;
  // Announcement shown the first time mode 2 opens.
  fr::Ref<fr::GameObject> Mode2UnlockPoster;
  // Title of the level panel; shows the opened mode's name ("CAREER MODE", ...).
  fr::Ref<fr::Text> ModeTitle;
  // The scrolling row of level cards.
  fr::Ref<fr::RectTransform> Content;
  // False while the pre-selected level is only shown; a later tap may start a level.
  bool EnableLevelLoading = false;
  // Levels that each mode's gameplay scene holds (index mode − 1); a later level, or a mode
  // without an entry, is announced as coming soon. Empty: every level of a registered scene.
  std::vector<int> LevelsInScene;

  // On every activation: publishes Instance, the "KEL4_ModeScreen" event, the mode locks and
  // the saved mode when IsModeSelected.
  void OnEnable() override;
  // Publishes Instance.
  void OnStart() override;
  // Clears Instance when it is this controller.
  void OnDestroy() override;

  // Interstitial request, then opens mode `ModeNumber` (saved as "Selected Mode").
  void SelectMode(int ModeNumber);
  // Shows the level panel of the saved mode with its saved level pre-selected.
  void LoadSelectedMode();
  // Clamps the saved level to the cards, scrolls the row to it and pre-selects it.
  void ResetLevelsContentPos();
  // Selects level `LevelNumber` (1-based); a selection after the pre-selection starts it 0.85 s
  // later unless another selection comes first.
  void SelectLevel(int LevelNumber);
  // Types the unlock condition of mode 2 or 3 into ModeLockText.
  void ShowLockDescription(int ModeNumber);
  // Button sound, mode locks again, back to the mode panel.
  void BackToMode();
  // Button sound, "Character Selection" through "Loading".
  void BtnBack();
  // Loads "Gameplay" + CurrentMode through "Loading", or announces the level as coming soon.
  void StartGame();
  void ShowLockedLevelPanel();
  void HideLockedLevelPanel();
  // Button sound, the panel activated / deactivated.
  void ShowPanel(fr::Ref<fr::GameObject> Panel);
  void HidePanel(fr::Ref<fr::GameObject> Panel);
  // Button sound, the maker's page on the store.
  void Btn_MoreFun();
  // Opens or locks modes 2 and 3 by the remote limit; a newly opened mode stays open for good.
  void ModeLockHandler();
  // Opens the saved mode when IsModeSelected is set.
  void OpenPreSelectedMode();
  // Scrolls the level row one page back (−1) or on (+1) among its three positions, so that
  // keyboard and gamepad reach every card.
  void ScrollLevels(int Direction);

  // The row's x position for a saved level index (−77.93323, −2365.513 or −3528.811).
  static float ContentXFor(int levelIndex);
  // "CAREER MODE", "CHALLENGE MODE", "ROBOT MODE" for modes 1..3; "THIS MODE" otherwise.
  static const char* ModeName(int mode);
  // The text typed for a locked mode with limit `limit`; empty for modes other than 2 and 3.
  static std::string LockMessage(int modeNumber, int limit);

 private:
  // Whether mode `mode` may open: mode 1 always, modes 2 and 3 once the content pack has loaded.
  // Otherwise the pack download is started (unless under way) and its status panel shown.
  bool PackReady(int mode);
  void SetContentX(float x);
  fr::Sequence ChangeLevelCard();
  fr::Sequence TypeText(fr::Ref<fr::Text> TextToType, std::string Message);
  fr::SequenceId cardSequence_{};
  bool cardRunning_ = false;
};

}  // namespace game
