#include "game/guidance/CutSceneSteps.h"

#include "game/guidance/CutSceneHost.h"

namespace game::cutscene {

void HandOver(fr::GameObject* root) {
  for (MissionController::Kind kind : {MissionController::Kind::Fire, MissionController::Kind::Robot})
    if (CutSceneHost* host = CutSceneHost::Of(kind)) host->SetCutSceneObject(root);
}

bool EndIntro() {
  CutSceneHost* host = CutSceneHost::Running();
  // A skip that already ended the intro leaves nothing to end: a second skip would bring the
  // briefing back in the middle of the mission.
  if (!host || !host->CutScenePlaying()) return false;
  host->BtnSkipCutScene();
  return true;
}

}  // namespace game::cutscene
