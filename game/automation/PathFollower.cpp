/*
 * Plans a route as a list of corners and measures a follower's way along it in the horizontal
 * plane. Plan fills the corners and puts the progress at the start, Widen may then push the inner
 * corners outwards, and Track moves the progress as the follower moves. Ahead, Remaining, OffRoute
 * and Heading read that progress, so they are as fresh as the last Track. Widen leaves the
 * progress alone, so it belongs between Plan and the first Track.
 */
#include "game/automation/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshSystem.h"

namespace game {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  glm::vec2 d(a.x - b.x, a.z - b.z);
  return glm::length(d);
}

glm::vec3 FlatDirection(const glm::vec3& v) {
  glm::vec3 f(v.x, 0.0f, v.z);
  float len = glm::length(f);
  return len > 1e-6f ? f / len : glm::vec3(0.0f);
}

float YawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Shifting by 180 before the modulo puts the seam at the half turn: 270 gives 450, then 90, then
// -90. fmod keeps the sign of its input, so -190 gives -10, is lifted to 350 and ends as 170.
// Exactly 180 comes out as -180.
float WrapDegrees(float degrees) {
  float d = std::fmod(degrees + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}

float SignedYaw(const glm::vec3& forward, const glm::vec3& to) {
  glm::vec3 f = FlatDirection(forward), t = FlatDirection(to);
  if (f == glm::vec3(0.0f) || t == glm::vec3(0.0f)) return 0.0f;
  // For a forward of +Z this is +X, so a target along +X gives atan2(1, 0), which is +90 degrees.
  glm::vec3 right(f.z, 0.0f, -f.x);
  return glm::degrees(std::atan2(glm::dot(t, right), glm::dot(t, f)));
}

namespace {

// Nearest point of segment a-b to p across xz (y interpolated), with its parameter.
glm::vec3 NearestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p, float& t) {
  glm::vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
  float len2 = glm::dot(ab, ab);
  // The length check avoids dividing by zero when two corners coincide across xz; the clamp keeps
  // the point between the ends.
  t = len2 > 1e-9f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + (b - a) * t;
}

}  // namespace

bool PathFollower::Plan(fr::World& world, const glm::vec3& from, const glm::vec3& to) {
  Clear();
  goal_ = to;
  auto& nav = fr::NavMeshSystem::Of(world);
  nav.EnsureMesh();
  if (nav.hasMesh()) nav.FindPath(from, to, corners_);
  // Fewer than two corners form no segment, so that counts as no mesh path.
  fromMesh_ = corners_.size() >= 2;
  if (!fromMesh_) corners_ = {from, to};
  // The mesh path ends on the mesh point nearest the goal; go on to the goal itself.
  if (FlatDistance(corners_.back(), to) > 0.05f) corners_.push_back(to);
  corners_.front() = from;
  progress_ = from;
  return fromMesh_;
}

void PathFollower::Widen(fr::World& world, float clearance) {
  if (corners_.size() < 3 || clearance <= 0.0f) return;
  auto& nav = fr::NavMeshSystem::Of(world);
  // Shifts go into a copy, so each turn is judged by the unshifted corners next to it. The first
  // and last corners stay in place.
  std::vector<glm::vec3> moved = corners_;
  for (size_t i = 1; i + 1 < corners_.size(); ++i) {
    glm::vec3 in = FlatDirection(corners_[i] - corners_[i - 1]);
    glm::vec3 out = FlatDirection(corners_[i + 1] - corners_[i]);
    glm::vec3 bisector = FlatDirection(in - out);  // points away from the inside of the turn
    // On a straight run both directions are equal and cancel out, so there is no side to move to.
    if (bisector == glm::vec3(0.0f)) continue;
    float shift = clearance;
    if (nav.hasMesh()) {
      // The ray reaches 0.5 further than the shift and that 0.5 is taken off a hit, which keeps
      // the corner half a metre inside the mesh edge. With a clearance of 2 and a hit at 1.8 the
      // shift is 1.3; a hit at 0.3 gives 0.
      fr::NavRaycastHit hit = nav.Raycast(corners_[i], corners_[i] + bisector * (clearance + 0.5f));
      if (hit.hit) shift = std::max(0.0f, std::min(clearance, hit.distance - 0.5f));
    }
    moved[i] = corners_[i] + bisector * shift;
  }
  corners_ = moved;
}

void PathFollower::Clear() {
  corners_.clear();
  segment_ = 0;
  fromMesh_ = false;
}

void PathFollower::Track(const glm::vec3& position) {
  if (corners_.size() < 2) return;
  float best = 1e30f;
  size_t bestSeg = segment_;
  glm::vec3 bestPoint = progress_;
  // Look a few segments ahead only, so a loop of the route is not skipped.
  for (size_t s = segment_; s + 1 < corners_.size() && s < segment_ + 4; ++s) {
    float t = 0.0f;
    glm::vec3 p = NearestOnSegment(corners_[s], corners_[s + 1], position, t);
    float d = FlatDistance(p, position);
    // The margin makes a later segment win only when it is clearly nearer; at a shared corner both
    // are equally near and the earlier one stays.
    if (d < best - 1e-4f) {
      best = d;
      bestSeg = s;
      bestPoint = p;
    }
  }
  segment_ = bestSeg;
  progress_ = bestPoint;
}

glm::vec3 PathFollower::Ahead(float distance) const {
  if (corners_.empty()) return glm::vec3(0.0f);
  if (corners_.size() < 2) return corners_.front();
  glm::vec3 at = progress_;
  // Whole segments are used up first: with 3 metres left on this one and 5 asked for, the point
  // lies 2 metres into the next.
  for (size_t s = segment_; s + 1 < corners_.size(); ++s) {
    float len = FlatDistance(at, corners_[s + 1]);
    if (len >= distance) {
      float t = len > 1e-6f ? distance / len : 0.0f;
      return at + (corners_[s + 1] - at) * t;
    }
    distance -= len;
    at = corners_[s + 1];
  }
  return corners_.back();
}

float PathFollower::Remaining(const glm::vec3& position) const {
  if (corners_.empty()) return 0.0f;
  float total = FlatDistance(position, progress_);
  glm::vec3 at = progress_;
  for (size_t s = segment_; s + 1 < corners_.size(); ++s) {
    total += FlatDistance(at, corners_[s + 1]);
    at = corners_[s + 1];
  }
  return total;
}

float PathFollower::OffRoute(const glm::vec3& position) const { return FlatDistance(position, progress_); }

glm::vec3 PathFollower::Heading() const {
  if (segment_ + 1 >= corners_.size()) return glm::vec3(0.0f);
  return FlatDirection(corners_[segment_ + 1] - corners_[segment_]);
}

}  // namespace game
