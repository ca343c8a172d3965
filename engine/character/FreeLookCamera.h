#pragma once
// A camera rig that orbits or follows a target with two angles: the look angle (yaw, degrees
// about world +Y, 0 looks along +Z, positive turns right) and the tilt angle (pitch, degrees about
// the rig's +X, positive looks down), kept within -tiltMin..tiltMax. The rig object takes the yaw;
// the pivot object (a child, usually holding the Camera) takes the tilt as its local rotation.
// Without a pivot the rig takes both.
//
// Look input: AddLookInput (degrees, from drag surfaces or code), and while usePlayerInput is set
// the gamepad's "rightx" / "righty" axes (stickTurnSpeed degrees per second at full deflection,
// dead zone 0.15) and mouse look: the pointer motion of the world's Cursor while holdToLookKey is
// held or the cursor is locked (pointerSensitivity degrees per pixel, times the player's
// "mouse.look_sensitivity" setting; "mouse.invert_y" turns the vertical direction round).
// lockToggleKey locks the cursor for mouse look and frees it again; a lock taken so ends when the
// camera is disabled. Input gathered in a frame is applied in that frame's late update; then the
// rig moves to the target (eased by followSharpness per second, 0 snaps) and, when `camera` is
// set, that camera is kept out of solid colliders: a sphere of cameraRadius is swept from the
// pivot to the camera's own spot under it (its local position when first seen) and the camera
// stops where the sphere meets something; the target's own colliders are passed through.
// Setting an angle from code turns the rig at once. At creation the angles are read from the rig's
// and pivot's rotations unless one was set before.
#include <string>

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
  Ref<GameObject> camera;        // the camera below the pivot that is kept clear; empty: none
  float cameraRadius = 0.3f;     // m of room kept round the camera
  std::string holdToLookKey = "Mouse Right";  // input key held for mouse look; empty: none
  std::string lockToggleKey = "L";            // input key that locks / frees the cursor; empty: none

  // Settings read when the camera is enabled: a multiplier of pointerSensitivity (0.05..10,
  // default 1; other values log a warning and read 1) and whether mouse up looks down.
  static constexpr const char* kSensitivitySetting = "mouse.look_sensitivity";
  static constexpr const char* kInvertYSetting = "mouse.invert_y";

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
  void ReadSettings();
  void KeepCameraClear(GameObject& cam);
  // Degrees of mouse look for this frame (zero unless the look key is held or the cursor locked).
  glm::vec2 MouseLook();

  float lookAngle_ = 0.0f;
  float tiltAngle_ = 0.0f;
  glm::vec2 pendingLook_{0.0f};
  bool anglesSet_ = false;  // an angle was set from code or data (else creation reads the transforms)
  float userSensitivity_ = 1.0f;
  bool userInvertY_ = false;
  bool lockedByToggle_ = false;
  Ref<GameObject> cameraSeen_;    // the camera whose spot cameraLocal_ holds
  glm::vec3 cameraLocal_{0.0f};
};

}  // namespace fr
