/*
 * Turns box, sphere, capsule and mesh colliders into one shape, an oriented core box grown by a
 * radius, so that the autopilot can measure distances without caring about the collider type. Of
 * builds the shape from the transform, and OfObject finds a collider to build it from. The
 * distance queries all go through ClosestCorePoint and subtract the radii at the end. A volume is
 * a snapshot and has to be built again after its object moves.
 */
#include "game/automation/ColliderVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace game {
namespace {

// Axis-aligned bounds of a mesh in its object's local space; the unit box when it has no vertex.
void MeshBounds(const fr::MeshCollider& mesh, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(-0.5f);
  hi = glm::vec3(0.5f);
  if (!mesh.mesh || mesh.mesh->vertices.empty()) return;
  // Starts from a real vertex, since growing the default box would keep the origin inside the
  // bounds of a mesh that lies elsewhere.
  lo = hi = mesh.mesh->vertices.front();
  for (const glm::vec3& v : mesh.mesh->vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
}

}  // namespace

ColliderVolume ColliderVolume::Of(const fr::Collider& collider) {
  const fr::Transform& t = collider.transform();
  const glm::vec3 scale = t.lossyScale();
  // Sizes use the absolute scale so that mirrored objects keep positive extents; the centre uses
  // the signed scale so that its offset is mirrored too.
  const glm::vec3 absScale = glm::abs(scale);
  const glm::quat rot = t.rotation();
  ColliderVolume v;
  for (int i = 0; i < 3; ++i) {
    glm::vec3 a(0.0f);
    a[i] = 1.0f;
    v.axes[i] = rot * a;
  }
  glm::vec3 localCenter = collider.center;
  if (auto* box = dynamic_cast<const fr::BoxCollider*>(&collider)) {
    v.half = glm::abs(box->size) * absScale * 0.5f;
  } else if (auto* sphere = dynamic_cast<const fr::SphereCollider*>(&collider)) {
    // A sphere stays round under uneven scale, so the largest factor counts.
    v.radius = std::fabs(sphere->radius) * std::max({absScale.x, absScale.y, absScale.z});
  } else if (auto* capsule = dynamic_cast<const fr::CapsuleCollider*>(&collider)) {
    // A direction outside 0 to 2 is read as the y axis.
    const int axis = (capsule->direction >= 0 && capsule->direction <= 2) ? capsule->direction : 1;
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
      if (i != axis) across = std::max(across, absScale[i]);
    v.radius = std::fabs(capsule->radius) * across;
    // The core is the segment between the cap centres: height 2 and radius 0.5 leave a half length
    // of 0.5. A capsule shorter than its diameter clamps to 0 and becomes a sphere.
    v.half[axis] = std::max(0.0f, std::fabs(capsule->height) * absScale[axis] * 0.5f - v.radius);
  } else if (auto* mesh = dynamic_cast<const fr::MeshCollider*>(&collider)) {
    glm::vec3 lo, hi;
    MeshBounds(*mesh, lo, hi);
    localCenter += (lo + hi) * 0.5f;
    v.half = (hi - lo) * absScale * 0.5f;
  }
  // The offset is local, so it is scaled first, then rotated, then moved to the world position.
  v.center = t.position() + rot * (localCenter * scale);
  return v;
}

std::optional<ColliderVolume> ColliderVolume::OfObject(const fr::GameObject& object, bool triggerOnly) {
  for (fr::Collider* c : object.GetComponentsInChildren<fr::Collider>(true))
    if (!triggerOnly || c->isTrigger) return Of(*c);
  return std::nullopt;
}

ColliderVolume ColliderVolume::Sphere(const glm::vec3& center, float radius) {
  ColliderVolume v;
  v.center = center;
  v.radius = radius;
  return v;
}

// Clamps the offset along each axis separately, which is correct only while the axes are unit
// length and perpendicular. A point inside the core comes back unchanged.
glm::vec3 ColliderVolume::ClosestCorePoint(const glm::vec3& p) const {
  glm::vec3 d = p - center;
  glm::vec3 out = center;
  for (int i = 0; i < 3; ++i) out += axes[i] * std::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
  return out;
}

float ColliderVolume::DistanceTo(const glm::vec3& p) const {
  return std::max(0.0f, glm::length(p - ClosestCorePoint(p)) - radius);
}

float ColliderVolume::DistanceTo(const ColliderVolume& other) const {
  // Alternating projections between two convex sets converge on the pair of nearest points.
  glm::vec3 a = ClosestCorePoint(other.center);
  glm::vec3 b = other.ClosestCorePoint(a);
  // Usually settles early; the cap bounds the cost, and stopping at it can only overstate the gap.
  for (int i = 0; i < 16; ++i) {
    glm::vec3 na = ClosestCorePoint(b);
    glm::vec3 nb = other.ClosestCorePoint(na);
    bool settled = glm::length(na - a) + glm::length(nb - b) < 1e-4f;
    a = na;
    b = nb;
    if (settled) break;
  }
  // The loop compares cores only: cores 5 apart with radii 1 and 2 leave a gap of 2.
  return std::max(0.0f, glm::length(a - b) - radius - other.radius);
}

// Adds the ground-plane lengths of the three half axes, an upper bound for any rotation: unrotated
// halves 3, 1, 4 give 7, while the corner lies at 5.
float ColliderVolume::HorizontalReach() const {
  float reach = 0.0f;
  for (int i = 0; i < 3; ++i) {
    glm::vec3 a = axes[i] * half[i];
    reach += std::sqrt(a.x * a.x + a.z * a.z);
  }
  return reach + radius;
}

}  // namespace game
