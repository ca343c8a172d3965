/*
 * Keeps one list of enabled cameras across worlds and does the view maths for each camera, from
 * pixel rectangle and matrices to projected points. The enable and disable callbacks maintain the
 * list, which Main and AllCameras filter by world. Follow moves the camera towards its target
 * during the late update.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace fr {
namespace {
// Enabled cameras of every world, in enabling order. A camera leaves it when disabled or deleted.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

// Also covers a camera deleted while still listed, which would leave a dangling pointer behind.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnCreate() { WantLateUpdate(); }

void Camera::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

void Camera::OnLateUpdate() { Follow(time().deltaTime); }

Camera* Camera::Main(World& world) {
  for (Camera* c : Enabled())
    if (&c->world() == &world && c->IsAlive() && c->isActiveAndEnabled() && c->gameObject().CompareTag(kMainCameraTag))
      return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras(World& world) {
  std::vector<Camera*> out;
  for (Camera* c : Enabled())
    if (&c->world() == &world && c->IsAlive() && c->isActiveAndEnabled()) out.push_back(c);
  // Cameras of equal depth keep their enabling order, which a plain sort would not promise.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

glm::vec4 Camera::PixelRect(int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(std::max(0, screenWidth));
  const float h = static_cast<float>(std::max(0, screenHeight));
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The edges are clamped, not the width: x 0.5 with width 1 on an 800 pixel screen gives start
  // 400 and width 400.
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::Aspect(int screenWidth, int screenHeight) const {
  const glm::vec4 r = PixelRect(screenWidth, screenHeight);
  return (r.z > 0.0f && r.w > 0.0f) ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled object doesn't distort the view.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Written as a negation so that NaN is also replaced.
  if (!(aspect > 0.0f)) aspect = 1.0f;
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  const float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
  return glm::perspectiveLH_NO(fov, aspect, n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(aspect) * view;
  // Avoids dividing by zero for points in the camera's plane; a clearly negative w, behind the
  // camera, is kept.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
  const glm::vec4 r = PixelRect(screenWidth, screenHeight);
  const glm::vec3 v = WorldToViewportPoint(world, Aspect(screenWidth, screenHeight));
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

void Camera::Follow(double seconds) {
  GameObject* target = followTarget.Get();
  if (!target || !target->IsAlive()) return;
  const glm::vec3 goal = target->transform().position() + followOffset;
  glm::vec3 p = goal;
  if (followSharpness > 0.0f) {
    // Exponential smoothing, independent of frame rate for a still goal: sharpness 5 over 0.1 s
    // gives k = 0.39, the same as two steps of 0.05 s.
    const float k = 1.0f - std::exp(-followSharpness * static_cast<float>(std::max(0.0, seconds)));
    p = glm::mix(transform().position(), goal, k);
  }
  transform().SetPosition(p);
  // Aims at the target itself, not the offset goal; at almost zero distance there is no direction
  // to look in.
  const glm::vec3 aim = target->transform().position();
  if (lookAtTarget && glm::length(aim - p) > 1e-5f) transform().LookAt(aim);
}

}  // namespace fr
