#pragma once
// A view into the world from its object (looking along +Z, +Y up) drawn into a rectangle of the
// screen given in viewport units (0..1, origin bottom left). It can follow a target object.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fr {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };
  struct Rect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    bool operator==(const Rect&) const = default;
  };

  // Designer fields.
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  Rect rect;
  float depth = 0.0f;  // cameras draw in increasing depth
  ClearFlags clearFlags = ClearFlags::Skybox;
  glm::vec4 backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
  // When set, each late update puts the camera at the target's position plus followOffset (world
  // axes), eased by followSharpness per second (0 snaps), and turns it to the target if lookAtTarget.
  Ref<GameObject> followTarget;
  glm::vec3 followOffset{0.0f};
  float followSharpness = 0.0f;
  bool lookAtTarget = false;

  // The earliest-enabled active and enabled camera tagged "MainCamera" in the world, or nullptr.
  static Camera* Main(World& world);
  // The world's active and enabled cameras in drawing order (depth, then enabling order).
  static std::vector<Camera*> AllCameras(World& world);

  // The camera's rectangle on a screen of that many pixels, clipped to the screen: x, y, w, h.
  glm::vec4 PixelRect(int screenWidth, int screenHeight) const;
  // Width over height of the pixel rectangle (1 when it is empty).
  float Aspect(int screenWidth, int screenHeight) const;
  // World to camera space (camera space: +X right, +Y up, +Z forward; scale ignored).
  glm::mat4 ViewMatrix() const;
  // Camera space to clip space (OpenGL depth range -1..1).
  glm::mat4 ProjectionMatrix(float aspect) const;
  // x, y in 0..1 across the camera's rectangle; z = distance in front of the camera (negative behind).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
  // x, y in pixels from the bottom left of the screen; z as in WorldToViewportPoint.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;

  // Moves to the follow target (what OnLateUpdate does); `seconds` drives the easing.
  void Follow(double seconds);

  ~Camera() override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
};

}  // namespace fr
