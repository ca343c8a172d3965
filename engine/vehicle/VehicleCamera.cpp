/*
 * Holds a heading and a world height that lag behind the target, and derives the camera pose from
 * them each frame. Snap sets both to the target's values, while the late update eases them; both
 * end in Place, which handles walls and aim. The eased state ignores walls, so a blocked camera
 * returns to its full distance once the way is clear.
 */
#include "engine/vehicle/VehicleCamera.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace fr {
namespace {
constexpr float kPi = 3.14159265358979f;

float YawOf(const Transform& t) {
  glm::vec3 f = t.forward();
  return std::atan2(f.x, f.z);
}

// Shortest signed difference b - a, in -pi..pi.
float AngleDelta(float a, float b) {
  // Wrapping keeps turns short across the seam: from 3 to -3 rad the result is about 0.28, not -6.
  float d = std::fmod(b - a + kPi, 2.0f * kPi);
  if (d < 0.0f) d += 2.0f * kPi;
  return d - kPi;
}
}  // namespace

VehicleCamera::VehicleCamera() { WantLateUpdate(); }

void VehicleCamera::SetTarget(GameObject* newTarget, bool snap) {
  target = newTarget;
  // Without snap, the cleared flag makes the next late update place the camera.
  placed_ = false;
  if (snap) Snap();
}

void VehicleCamera::SetDistanceAndHeight(float newDistance, float newHeight) {
  distance = newDistance;
  height = newHeight;
}

void VehicleCamera::Snap() {
  GameObject* t = target.Get();
  if (!t) return;
  yaw_ = YawOf(t->transform());
  y_ = t->transform().position().y + height;
  placed_ = true;
  Place(*t, yaw_, y_);
}

void VehicleCamera::Place(GameObject& t, float yaw, float y) {
  glm::vec3 p = t.transform().position();
  glm::vec3 back(std::sin(yaw), 0.0f, std::cos(yaw));
  glm::vec3 eye = p - back * distance;
  eye.y = y;
  const glm::vec3 look = p + glm::vec3(0, lookAtHeight, 0);
  const glm::vec3 toEye = eye - look;
  const float reach = glm::length(toEye);
  if (auto* physics = world().GetSystem<PhysicsWorld>(); physics && collisionRadius > 0.0f && reach > 1e-4f) {
    RaycastHit hit;
    if (physics->SphereCast(look, collisionRadius, toEye, hit, reach, &t)) eye = look + toEye / reach * hit.distance;
  }
  transform().SetPosition(eye);
  transform().LookAt(look);
}

void VehicleCamera::OnLateUpdate() {
  GameObject* t = target.Get();
  if (!t) return;
  if (!placed_) {
    Snap();
    return;
  }
  float dt = static_cast<float>(time().deltaTime);
  // Exponential easing depends on elapsed time, not frame count: damping 3 over 0.02 s closes
  // about 6% of the gap. Damping 0 freezes the value.
  float turn = 1.0f - std::exp(-std::max(rotationDamping, 0.0f) * dt);
  float rise = 1.0f - std::exp(-std::max(heightDamping, 0.0f) * dt);
  yaw_ += AngleDelta(yaw_, YawOf(t->transform())) * turn;
  y_ += (t->transform().position().y + height - y_) * rise;
  Place(*t, yaw_, y_);
}

}  // namespace fr
