#pragma once
// CutScene: an intro that ends by itself after a fixed time. Before its first frame it hands its
// root to the running mission controllers, hides a robot mission's minimap 0.25 s later and ends
// the intro through the controller's skip operation after CutSceneTime seconds of game time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CutScene : public fr::Component {
 public:
  // The cut-scene's root, handed to the mission controllers (hidden by their skip).
  fr::Ref<fr::GameObject> CutSceneObject;
  // Seconds of game time until the cut-scene ends by itself.
  float CutSceneTime = 0.0f;

  // Hands CutSceneObject over and schedules DisableMap (0.25 s) and EndCutScene (CutSceneTime).
  void OnStart() override;
  // In a robot mission, deactivates the parent of its minimap; in a fire mission nothing.
  void DisableMap();
  // Ends the intro through the fire controller's skip, else the robot controller's; nothing when
  // the intro has already ended (the player skipped it).
  void EndCutScene();
};

}  // namespace game
