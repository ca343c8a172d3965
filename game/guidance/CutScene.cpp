/*
 * Runs an intro on timers set in OnStart and puts its end off while typed text still needs reading
 * time.
 */
#include "game/guidance/CutScene.h"

#include "game/guidance/AutoType.h"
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

void CutScene::EndCutScene() {
  // The story typed during the intro stays until it could be read.
  if (const double left = AutoType::ReadingLeftIn(world()); left > 0.0) {
    // The check runs again after the wait, because another line may have started typing by then
    // and needs its own time.
    Invoke([this] { EndCutScene(); }, left);
    return;
  }
  cutscene::EndIntro();
}

}  // namespace game
