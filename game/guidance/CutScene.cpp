#include "game/guidance/CutScene.h"

#include "game/guidance/CutSceneHost.h"
#include "game/guidance/CutSceneSteps.h"

namespace game {

void CutScene::OnStart() {
  cutscene::HandOver(CutSceneObject.Get());
  Invoke([this] { DisableMap(); }, 0.25);
  Invoke([this] { EndCutScene(); }, CutSceneTime);
}

void CutScene::DisableMap() {
  CutSceneHost* robot = CutSceneHost::Of(MissionController::Kind::Robot);
  if (!robot) return;
  if (fr::GameObject* map = robot->CutSceneMiniMap())
    if (fr::Transform* parent = map->transform().parent()) parent->gameObject().SetActive(false);
}

void CutScene::EndCutScene() { cutscene::EndIntro(); }

}  // namespace game
