#pragma once
// CutSceneCamera: an intro whose end is signalled by its camera animation. 0.5 s after its first
// frame it hands its root to the running mission controllers and starts the background music;
// EndCutScene, raised at the animation's last frame, shows the crew epilogue when there is one
// (the epilogue then ends the intro) or ends the intro through the controller's skip.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class CutSceneCamera : public fr::Component {
 public:
  // The cut-scene's root, handed to the mission controllers (hidden by their skip).
  fr::Ref<fr::GameObject> CutSceneObject;
  // Optional: the crew epilogue activated at the end of the camera flight.
  fr::Ref<fr::GameObject> FireFightersObject;

  // Starts DelayedStart.
  void OnStart() override;
  // Waits 0.5 s of game time, hands CutSceneObject over and starts the background music when the
  // sound manager may play music.
  fr::Sequence DelayedStart();
  // The end of the camera animation: acts once, and only while the intro still plays.
  void EndCutScene();

 private:
  bool ended_ = false;
};

}  // namespace game
