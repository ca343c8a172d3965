#pragma once
// TruckAdOns: the fire truck's attachments (ladder parts, ladder camera, water cannon, hose,
// route drawer, siren lights) and the two ladder angles the ladder joystick drives. In its first
// frame it points the ladder joystick at its turntable (LadderSup) and boom (Ladder1).
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/TruckAttachments.h"

namespace game {

class LadderHandling;
class LadderMovement;

class TruckAdOns : public fr::Component, public TruckAttachments {
 public:
  // Camera looking along the ladder.
  fr::Ref<fr::GameObject> LadderCam;
  // Pivot of the ladder camera.
  fr::Ref<fr::GameObject> LadderCamPivot;
  // Water-cannon jet.
  fr::Ref<fr::GameObject> WaterParticles;
  // The truck's hose (a simulated rope).
  fr::Ref<fr::GameObject> WaterPipe;
  // Turntable (ladder support); it yaws.
  fr::Ref<LadderHandling> LadderSup;
  // Boom (first ladder section); it pitches.
  fr::Ref<LadderHandling> Ladder1;
  // Front pipe.
  fr::Ref<LadderHandling> FrontPipe;
  // Telescoping ladder sections.
  fr::Ref<LadderMovement> Ladder2;
  // The truck's route drawer object.
  fr::Ref<fr::GameObject> Navigator;
  // Animator of the indicator lights; enabled with the siren.
  fr::Ref<fr::Animator> IndicatorAnimators;
  // Siren light objects.
  std::vector<fr::Ref<fr::GameObject>> SirenLights;
  // Local Euler angles (degrees) the turntable takes for a fire.
  glm::vec3 LadderSupAngle{0.0f};
  // Local Euler angles (degrees) the boom takes for a fire.
  glm::vec3 Ladder1Angle{0.0f};

  // Boom pitch in degrees, shared by all trucks and the water truck; 0 at process start.
  static inline float HorizontalRot = 0.0f;
  // Turntable yaw in degrees, shared by all trucks and the water truck; 0 at process start.
  static inline float VerticalRot = 0.0f;

  // Registers LadderSup's object as the joystick's turntable and Ladder1's as its boom.
  void OnStart() override;

  // LadderSup and Ladder1 back to their start values; both ladder angles become 0.
  void ResetControls() override;
  // ResetControls, then after 0.25 s of game time ChangeLaddersOrientation.
  void AdjustControllerOnFire();
  // LadderSup's local rotation becomes LadderSupAngle, Ladder1's becomes Ladder1Angle.
  void ChangeLaddersOrientation();
  // Enables or disables IndicatorAnimators and shows or hides every siren light.
  void PlaySirenLights(bool enabled) override;
  // LadderCam, WaterParticles and WaterPipe, as the mission controller takes them.
  fr::GameObject* LadderCamera() const override { return LadderCam.Get(); }
  fr::GameObject* WaterJet() const override { return WaterParticles.Get(); }
  fr::GameObject* Hose() const override { return WaterPipe.Get(); }
};

}  // namespace game
