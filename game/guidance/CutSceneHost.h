#pragma once
// CutSceneHost: what the intro cut-scenes ask of a mission controller (the fire mission's and the
// robot mission's): take the cut-scene's root, end the intro, say whether it still plays, and
// name the minimap that a robot intro hides.
#include "game/core/MissionController.h"

namespace fr {
class GameObject;
}

namespace game {

class CutSceneHost {
 public:
  virtual ~CutSceneHost() = default;

  // Ends the intro: hides the cut-scene root and hands control, the mission interface and the
  // minimap back to the player.
  virtual void BtnSkipCutScene() = 0;
  // Makes `root` the cut-scene object that BtnSkipCutScene hides.
  virtual void SetCutSceneObject(fr::GameObject* root) = 0;
  // True until the intro has ended, by its own end or by the player's skip.
  virtual bool CutScenePlaying() const = 0;
  // The mission's minimap object, or nullptr.
  virtual fr::GameObject* CutSceneMiniMap() const = 0;

  // The live controller of `kind` when it is a cut-scene host, else nullptr.
  static CutSceneHost* Of(MissionController::Kind kind) {
    return dynamic_cast<CutSceneHost*>(MissionController::Of(kind));
  }
  // The fire mission's host when there is one, else the robot mission's, else nullptr.
  static CutSceneHost* Running() {
    if (CutSceneHost* fire = Of(MissionController::Kind::Fire)) return fire;
    return Of(MissionController::Kind::Robot);
  }
};

}  // namespace game
