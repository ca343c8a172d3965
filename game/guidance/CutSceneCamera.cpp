#include "game/guidance/CutSceneCamera.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/SoundManager.h"
#include "game/guidance/AutoType.h"
#include "game/guidance/CutSceneHost.h"
#include "game/guidance/CutSceneSteps.h"

namespace game {

void CutSceneCamera::OnStart() { StartSequence(DelayedStart()); }

fr::Sequence CutSceneCamera::DelayedStart() {
  co_await fr::Wait(0.5);
  cutscene::HandOver(CutSceneObject.Get());
  if (SoundManager* sound = SoundManager::Instance.Get())
    if (sound->CanPlayMusic && sound->BGSound && !sound->BGSound->isPlaying()) sound->BGSound->Play();
}

void CutSceneCamera::EndCutScene() {
  // An animation that raises its end event again (a replay) or an intro the player skipped
  // already must not end the intro a second time.
  CutSceneHost* host = CutSceneHost::Running();
  if (ended_ || (host && !host->CutScenePlaying())) return;
  if (FireFightersObject) {
    ended_ = true;
    FireFightersObject->SetActive(true);  // the epilogue hands over, once the story could be read
    return;
  }
  // The story typed over the flight stays until it could be read.
  if (const double left = AutoType::ReadingLeftIn(world()); left > 0.0) {
    Invoke([this] { EndCutScene(); }, left);
    return;
  }
  ended_ = true;
  cutscene::EndIntro();
}

}  // namespace game
