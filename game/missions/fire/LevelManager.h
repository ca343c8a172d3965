#pragma once
// LevelManager: the level holder of a mission scene. Its children are the levels in level order;
// only the active level's child is activated. The active level is the child at SurpriseLevelIndex
// in a surprise holder and at Constants::CurrentLevel otherwise.
//
// The holder's set-up (test level forced off outside the editor, surprise index chosen) is applied
// once, before the first of its first frame or any operation of the mission controller, so the
// controller's first frame (which runs earlier) already sees the settled values.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/missions/fire/LevelHolder.h"

namespace game {

class TimeManager;

class LevelManager : public fr::Component, public LevelHolder {
 public:
  // The setting that says the game runs inside the content editor; any other run (shipped game,
  // headless, tests that do not set it) counts as outside the editor.
  static constexpr const char* EditorSetting = "game.editor";
  // Text of the cash-collecting surprise level's briefing.
  static constexpr const char* CashLevelInstruction = "COLLECT AS MANY CASH AS POSSIBLE IN GIVEN TIME!";

  // Editor only: play TestLevelNumber instead of the chosen level; forced off outside the editor.
  bool TestLevel = false;
  // Zero-based test level index.
  int TestLevelNumber = 0;
  // This holder is the surprise-level holder.
  bool SurpriseLevel = false;
  // Zero-based index of the surprise level being played; settled by the set-up.
  int SurpriseLevelIndex = 0;
  // Declared for the scene; not used by the code.
  fr::Ref<fr::Text> LevelTextHeader;
  std::string LevelsMessage = "Level : ";

  // True when the setting EditorSetting is on.
  static bool RunsInEditor(fr::World& world);

  // Set-up, then (surprise holder with a cash-collecting level) the cash briefing and coin counter.
  void OnStart() override;

  // In test mode sets Constants::CurrentLevel to TestLevelNumber.
  void LevelsHandler() override;
  // Activates the active level's child (an error line when there is no such child).
  void EnableSpecificLevel() override;
  // Deactivates the active level's child (an error line when there is no such child).
  void DisableSpecificLevel() override;
  // Sets TimerOn of the active level's timer to `state`; nothing when the level has no timer.
  void SetTimer(bool state) override;
  // SurpriseLevel, SurpriseLevelIndex and TestLevel, as the mission controller reads them.
  bool IsSurpriseLevel() const override { return SurpriseLevel; }
  int SurpriseIndex() const override { return SurpriseLevelIndex; }
  bool IsTestLevel() const override { return TestLevel; }

  // Index of the active level (after the set-up).
  int ActiveLevelIndex();
  // The active level's child, or nullptr when the index names no child.
  fr::GameObject* ActiveLevel();
  // The timer on the active level's object or below it (inactive ones included), or nullptr.
  TimeManager* ActiveTimer();

 private:
  // Test level forced off outside the editor and surprise index chosen; runs once.
  void ApplySetUp();
  // The active level's child, logging when it is missing.
  fr::GameObject* ActiveLevelOrLog();

  bool setUp_ = false;
};

}  // namespace game
