/*
 * Rings the bell, waits for its duration and any reading time left, then ends the fire mission's
 * intro and hides itself.
 */
#include "game/guidance/CutScneneFighters.h"

#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/guidance/AutoType.h"
#include "game/guidance/CutSceneHost.h"

namespace game {

void CutScneneFighters::OnStart() {
  if (SoundManager* sound = SoundManager::Instance.Get())
    sound->PlayBellSound();
  else
    fr::Log::Error("SoundManager Instance Not Initialized!!!");
  Invoke([this] { DisableCutScene(); }, Duration);
}

void CutScneneFighters::DisableCutScene() {
  if (const double left = AutoType::ReadingLeftIn(world()); left > 0.0) {
    Invoke([this] { DisableCutScene(); }, left);
    return;
  }
  if (CutSceneHost* fire = CutSceneHost::Of(MissionController::Kind::Fire)) {
    // An intro the player already skipped is not ended a second time, but the epilogue's object is
    // still hidden below.
    if (fire->CutScenePlaying()) fire->BtnSkipCutScene();
  } else {
    fr::Log::Error("GameManager Instance Not Initialized!!!");
  }
  gameObject().SetActive(false);
}

}  // namespace game
