#pragma once
// PathFollower: a route over the world's navigation mesh and the progress made along it. The
// route is the mesh's shortest path between the two ends, or the straight line when the mesh has
// none (no mesh, an end off the mesh, or no connection). Progress is the point of the route
// nearest the follower, found from the segment reached so far onwards, so a route that passes
// near itself is not cut short.
#include <vector>

#include <glm/glm.hpp>

namespace fr {
class World;
}

namespace game {

class PathFollower {
 public:
  // Plans a route from `from` to `to`; true when the mesh gave it (false: the straight line).
  bool Plan(fr::World& world, const glm::vec3& from, const glm::vec3& to);
  // Moves each inner corner up to `clearance` metres away from the inside of its turn, where the
  // mesh shows room for it, so a wide vehicle does not cut the corners the mesh path hugs.
  void Widen(fr::World& world, float clearance);
  // Forgets the route.
  void Clear();

  bool empty() const { return corners_.empty(); }
  bool fromMesh() const { return fromMesh_; }
  const std::vector<glm::vec3>& corners() const { return corners_; }
  // The end the route was planned to (the goal given to Plan).
  glm::vec3 goal() const { return goal_; }

  // Moves the progress on to the route point nearest `position` (across xz).
  void Track(const glm::vec3& position);
  // The route point `distance` metres past the progress point (the route's end at most).
  glm::vec3 Ahead(float distance) const;
  // Route length from the progress point to the end plus the gap from `position` to the route.
  float Remaining(const glm::vec3& position) const;
  // Horizontal distance from `position` to the progress point.
  float OffRoute(const glm::vec3& position) const;
  // The direction of the route segment under the progress point (xz, unit; zero when none).
  glm::vec3 Heading() const;

 private:
  std::vector<glm::vec3> corners_;
  glm::vec3 goal_{0.0f};
  bool fromMesh_ = false;
  size_t segment_ = 0;     // progress lies on corners_[segment_] .. corners_[segment_ + 1]
  glm::vec3 progress_{0.0f};
};

// Horizontal (xz) distance.
float FlatDistance(const glm::vec3& a, const glm::vec3& b);
// The xz part as a unit vector; zero when it has no length.
glm::vec3 FlatDirection(const glm::vec3& v);
// Signed angle in degrees from `forward` to `to` about +Y (positive: `to` lies to the right).
float SignedYaw(const glm::vec3& forward, const glm::vec3& to);
// The heading (degrees about +Y, 0 along +Z, positive to the right) of a direction.
float YawOf(const glm::vec3& direction);
// Wrapped into -180..180.
float WrapDegrees(float degrees);

}  // namespace game
