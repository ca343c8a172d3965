#pragma once
// A third-person chase camera: moves its own object behind its target (following the target's
// heading) at `distance` and `height`, looking at the target, with damped turning and height.
// With collisionRadius above 0 it keeps out of solid colliders: a sphere of that radius swept from
// the look-at point towards the wanted spot stops it where it meets one (the target's own colliders
// are passed through).
// The projection belongs to a render camera on the same object. Deterministic for equal frames.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class VehicleCamera : public Component {
 public:
  VehicleCamera();

  // Designer fields.
  Ref<GameObject> target;
  float distance = 8.0f;       // m behind the target, horizontally
  float height = 3.0f;         // m above the target
  float lookAtHeight = 1.0f;   // m above the target's origin the camera looks at
  float rotationDamping = 3.0f;  // per second; higher follows turns faster
  float heightDamping = 2.0f;    // per second
  float collisionRadius = 0.3f;  // m of room kept round the camera; 0 lets it pass through walls

  // Follows a new target; with snap it is placed behind it at once.
  void SetTarget(GameObject* newTarget, bool snap = true);
  // Changes the third-person distance and height.
  void SetDistanceAndHeight(float newDistance, float newHeight);
  // Places the camera behind its target now, without damping.
  void Snap();

  // Follows the target after everything moved this frame; without a target it stays put.
  void OnLateUpdate() override;

 private:
  void Place(GameObject& t, float yaw, float y);
  float yaw_ = 0.0f;  // radians
  float y_ = 0.0f;
  bool placed_ = false;
};

}  // namespace fr
