#pragma once
// TurretAim: turns a turret about its own Y axis and its gun about the gun's X axis towards a
// target, at most turnSpeed degrees a second each (game time), the gun's elevation kept between
// minPitch and maxPitch. Without a Target it follows the object tagged "Player Robo" when there
// is one, else it holds still. onTarget says whether both are within aimTolerance degrees.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class TurretAim : public fr::Component {
 public:
  // ---- Designer-set fields ----

  fr::Ref<fr::GameObject> Target;
  // The pitching part (child of this object); may be empty for a turret that only turns.
  fr::Ref<fr::GameObject> Gun;
  float turnSpeed = 90.0f;
  // Elevation limits in degrees (positive raises the gun).
  float minPitch = -8.0f;
  float maxPitch = 35.0f;
  // Metres above the target's origin the gun aims at.
  float aimHeight = 2.5f;
  float aimTolerance = 3.0f;

  // ---- Run-time state ----

  // The turret's yaw and the gun's elevation relative to their rest poses, in degrees.
  float yaw = 0.0f;
  float pitch = 0.0f;
  bool onTarget = false;

  // The yaw and elevation (degrees) that point the gun at a world point, elevation unclamped.
  glm::vec2 AnglesTo(const glm::vec3& world) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  glm::quat restTurret_{1, 0, 0, 0};
  glm::quat restGun_{1, 0, 0, 0};
  bool hasRest_ = false;
};

}  // namespace game
