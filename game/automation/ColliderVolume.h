#pragma once
// ColliderVolume: where a collider is in the world now, as a rounded box (an oriented box grown by
// a radius): a box collider is a box with radius 0, a sphere a point with a radius, a capsule a
// segment with a radius. A mesh collider is read as the box of its object's scale. Computed from
// the transforms, so it is valid also while the collider is disabled or its object inactive.
#include <optional>

#include <glm/glm.hpp>

namespace fr {
class Collider;
class GameObject;
}  // namespace fr

namespace game {

class ColliderVolume {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of the box
  glm::vec3 half{0.0f};                                   // half extents along the axes
  float radius = 0.0f;

  // The volume of `collider` now.
  static ColliderVolume Of(const fr::Collider& collider);
  // The volume of the first collider on `object` (or below it, inactive ones included) that is a
  // trigger when `triggerOnly`; nothing when there is none.
  static std::optional<ColliderVolume> OfObject(const fr::GameObject& object, bool triggerOnly);
  // A point with a radius.
  static ColliderVolume Sphere(const glm::vec3& center, float radius);

  // The point of the inner box nearest `p` (the radius not counted).
  glm::vec3 ClosestCorePoint(const glm::vec3& p) const;
  // Distance from `p` to the surface; 0 inside.
  float DistanceTo(const glm::vec3& p) const;
  // Gap between the two volumes; 0 when they touch or overlap.
  float DistanceTo(const ColliderVolume& other) const;
  // Half the largest horizontal extent (how far the volume reaches from its centre across xz).
  float HorizontalReach() const;
};

}  // namespace game
