/*
 * Chooses which child of the holder is the active level and switches that child and its timer on
 * or off for the mission controller. Operations that need the index pass through ApplySetUp first,
 * so they may come before the holder's own first frame. The plain getters in the header skip it
 * and return the fields as they stand, so call an operation such as LevelsHandler before reading
 * them.
 */
#include "game/missions/fire/LevelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/LevelLayoutTypes.h"
#include "game/missions/fire/TimeManager.h"

namespace game {

bool LevelManager::RunsInEditor(fr::World& world) { return fr::Settings::Of(world).GetBool(EditorSetting, false); }

// The flag makes later calls return at once, so changing TestLevel or SurpriseLevel afterwards
// does not choose the surprise index again.
void LevelManager::ApplySetUp() {
  if (setUp_) return;
  setUp_ = true;
  // The test level is an editor-only aid.
  if (!RunsInEditor(world())) TestLevel = false;
  // A surprise holder plays the stored surprise level (or the test level).
  if (!SurpriseLevel) return;
  // TestLevel is already settled here. Outside the editor, a holder with TestLevel on and
  // TestLevelNumber 3 therefore plays the stored index, or 0 when none is stored.
  SurpriseLevelIndex =
      TestLevel ? TestLevelNumber : fr::PreferenceStore::Of(world()).GetInt(Constants::SurpriseLevelIndexKey, 0);
}

void LevelManager::OnStart() {
  ApplySetUp();
  if (!SurpriseLevel) return;
  // A cash-collecting surprise level gets its own briefing and the coin counter.
  TimeManager* timer = ActiveTimer();
  if (!timer || !timer->IsCashCollectingLevel) return;
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) {
    fr::Log::Error(layout::kNoGameManager);
    return;
  }
  if (fr::Text* text = manager->InstructionText.Get()) {
    fr::GameObject& object = text->gameObject();
    object.SetActive(false);
    text->SetText(CashLevelInstruction);
    object.SetActive(true);  // restarts its typing effect
  }
  layout::SetActive(manager->CoinsUIObject, true);
}

void LevelManager::LevelsHandler() {
  ApplySetUp();
  if (TestLevel) Constants::CurrentLevel = TestLevelNumber;
}

// Read afresh at each call: in a normal holder, a change of Constants::CurrentLevel between
// enabling and disabling makes the two act on different children.
int LevelManager::ActiveLevelIndex() {
  ApplySetUp();
  return SurpriseLevel ? SurpriseLevelIndex : Constants::CurrentLevel;
}

fr::GameObject* LevelManager::ActiveLevel() {
  fr::Transform* child = transform().GetChild(ActiveLevelIndex());
  return child ? &child->gameObject() : nullptr;
}

fr::GameObject* LevelManager::ActiveLevelOrLog() {
  fr::GameObject* level = ActiveLevel();
  if (!level)
    fr::Log::Error("Level " + std::to_string(ActiveLevelIndex()) + " Not Found in LevelManager " + gameObject().name +
                   " (" + std::to_string(transform().childCount()) + " levels)!!!");
  return level;
}

// Logs nothing, because a level without a timer is allowed.
TimeManager* LevelManager::ActiveTimer() {
  fr::GameObject* level = ActiveLevel();
  return level ? level->GetComponentInChildren<TimeManager>(true) : nullptr;
}

void LevelManager::EnableSpecificLevel() {
  if (fr::GameObject* level = ActiveLevelOrLog()) level->SetActive(true);
}

void LevelManager::DisableSpecificLevel() {
  if (fr::GameObject* level = ActiveLevelOrLog()) level->SetActive(false);
}

void LevelManager::SetTimer(bool state) {
  if (TimeManager* timer = ActiveTimer()) timer->TimerOn = state;
}

}  // namespace game
