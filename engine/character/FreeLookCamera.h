#pragma once
// A camera rig that orbits or follows a target with two angles: the look angle (yaw, degrees
// about world +Y, 0 looks along +Z, positive turns right) and the tilt angle (pitch, degrees about
// the rig's +X, positive looks down), kept within -tiltMin..tiltMax. The rig object takes the yaw;
// the pivot object (a child, usually holding the Camera) takes the tilt as its local rotation.
// Without a pivot the rig takes both.
//
// Look input: AddLookInput (degrees, from drag surfaces or code), and while usePlayerInput is set
// the gamepad's "rightx" / "righty" axes (stickTurnSpeed degrees per second at full deflection,
// dead zone 0.15) and the pointer motion of the world's Cursor while it is locked
// (pointerSensitivity degrees per pixel). Input gathered in a frame is applied in that frame's
// late update; then the rig moves to the target (eased by followSharpness per second, 0 snaps).
// Setting an angle from code turns the rig at once. At creation the angles are read from the rig's
// and pivot's rotations unless one was set before.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class FreeLookCamera : public Component {
 public:
  // Runs after the controllers it follows and before the cameras that read it.
  static constexpr int ExecutionOrder = 50;

  // --- designer fields ---
  Ref<GameObject> target;        // the rig moves to its position; empty: the rig stays
  Ref<GameObject> pivot;         // takes the tilt; empty: the rig takes it
  float followSharpness = 0.0f;  // per second; 0 snaps to the target
  float tiltMax = 75.0f;         // degrees downwards
  float tiltMin = 45.0f;         // degrees upwards
  float stickTurnSpeed = 180.0f;    // degrees per second at full stick
  float pointerSensitivity = 0.15f; // degrees per pixel of pointer motion
  bool invertTilt = false;       // pointer / stick up looks down
  bool usePlayerInput = true;
  bool lockCursor = false;       // locks and hides the cursor while enabled, frees it when disabled

  // Current angles, degrees.
  float lookAngle() const { return lookAngle_; }
  float tiltAngle() const { return tiltAngle_; }
  // Wrapped to -180..180 and applied to the rig now.
  void SetLookAngle(float degrees);
  // Clamped to -tiltMin..tiltMax and applied now.
  void SetTiltAngle(float degrees);
  // Adds (yaw, tilt) degrees for this frame's late update; positive x turns right, y looks down.
  void AddLookInput(glm::vec2 degrees) { pendingLook_ += degrees; }
  // Rotation of the view: yaw, then tilt.
  glm::quat viewRotation() const;
  // Moves the rig onto the target now, without easing.
  void SnapToTarget();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void ApplyRotation();

  float lookAngle_ = 0.0f;
  float tiltAngle_ = 0.0f;
  glm::vec2 pendingLook_{0.0f};
  bool anglesSet_ = false;  // an angle was set from code or data (else creation reads the transforms)
};

}  // namespace fr
