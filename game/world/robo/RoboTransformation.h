#pragma once
// RoboTransformation: plays a transformation model, the FoldParts below its object, from the
// vehicle to the robot (toRobot) or back, over `duration` seconds of game time. Playing starts
// each time the object becomes active, from the first pose: the sound starts, the burst throws
// its particles and OnTransformStart runs. When the last pose is reached the sound stops, the
// burst throws again and OnTransformEnd runs once; the scene binds it to the hand-over of
// control. A game at time scale 0 holds the pose.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Event.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/robo/FoldPart.h"

namespace game {

class RoboTransformation : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // True: vehicle to robot; false: robot to vehicle.
  bool toRobot = true;
  // Seconds from the first pose to the last.
  float duration = 2.0f;
  // Servo sound played while the parts move (may be empty).
  fr::Ref<fr::AudioSource> Sound;
  // Sparks and steam thrown at the start and at the end (may be empty).
  fr::Ref<fr::ParticleSystem> Burst;
  int burstCount = 60;
  // Below 0 the object plays when activated; a share 0..1 shows that pose and holds it instead
  // (a still of the model for menus and pictures): nothing plays, sounds or ends.
  float holdAt = -1.0f;
  // Scene-bound calls at the start and at the end of each play.
  fr::Event OnTransformStart;
  fr::Event OnTransformEnd;

  // ---- Run-time state ----

  // Share of the way from the vehicle (0) to the robot (1) of the pose shown.
  float progress = 0.0f;
  // Between the start of a play and its end.
  bool playing = false;
  // Seconds into the current play.
  float elapsed = 0.0f;

  // Restarts the play from the first pose (what activating the object does).
  void Restart();
  // Shows the pose at a share of the play (0 first pose, 1 last) without playing; for previews.
  void ShowAt(float share);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Apply();
  void Throw();
  std::vector<fr::Ref<FoldPart>> parts_;
};

}  // namespace game
