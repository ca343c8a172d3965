/*
 * Turns scene lights into the packed form the shader takes and picks the nearest ones in two
 * stages. ChooseViewLights packs, culls and sorts the scene's lights once for a view;
 * ChooseSurfaceLights then searches such a list for one surface and returns indexes into it, so
 * those indexes hold only while the list is unchanged.
 */
#include "engine/render/gl/LocalLights.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fr {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Boxes that only share a face count as overlapping.
bool Overlap(const Box& a, const Box& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

bool MakeLocalLight(const RenderScene::LightSource& source, LocalLight& out) {
  if (source.type == Light::Type::Directional) return false;
  const glm::vec3 color = glm::vec3(source.color) * source.intensity;
  // Written as a negated comparison so that a NaN range is refused too.
  if (!(source.range > 0.0f) || !std::isfinite(source.range) || !Finite(source.position) || !Finite(color) ||
      glm::max(color.r, glm::max(color.g, color.b)) <= 0.0f)
    return false;
  out.positionRange = glm::vec4(source.position, source.range);
  out.reach = {source.position - glm::vec3(source.range), source.position + glm::vec3(source.range)};
  // No cosine is as low as -2, so these values put every direction inside the cone.
  float cosOuter = LocalLight::kNoCone, cosInner = LocalLight::kNoCone;
  glm::vec3 direction(0.0f, 0.0f, 1.0f);
  if (source.type == Light::Type::Spot) {
    // spotAngle is the full cone: 60 degrees gives a half angle of 30 (cosine 0.866) and a fade
    // that starts at 24 (cosine 0.914).
    const float half = glm::radians(std::clamp(source.spotAngle, 1.0f, 179.0f)) * 0.5f;
    cosOuter = std::cos(half);
    cosInner = std::cos(half * 0.8f);  // the outer fifth of the cone fades out
    if (Finite(source.direction) && glm::length(source.direction) > 1e-6f) direction = glm::normalize(source.direction);
  }
  out.colorCosOuter = glm::vec4(color, cosOuter);
  out.direction = glm::vec4(direction, cosInner);
  return true;
}

std::vector<LocalLight> ChooseViewLights(const std::vector<RenderScene::LightSource>& lights, const Frustum& frustum,
                                         const glm::vec3& eye, int limit) {
  std::vector<std::pair<float, LocalLight>> seen;
  for (const auto& source : lights) {
    LocalLight light;
    if (!MakeLocalLight(source, light) || !frustum.Intersects(light.reach)) continue;
    seen.emplace_back(DistanceSquared(glm::vec3(light.positionRange), eye), light);
  }
  // The stable sort keeps lights at equal distance in scene order.
  std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LocalLight> chosen;
  for (size_t i = 0; i < seen.size() && static_cast<int>(i) < limit; ++i) chosen.push_back(seen[i].second);
  return chosen;
}

int ChooseSurfaceLights(const std::vector<LocalLight>& lights, const Box& bounds, int limit, int* chosen) {
  const glm::vec3 center = (bounds.min + bounds.max) * 0.5f;
  int count = 0;
  float distance[64];
  // The distances live in a fixed array, so no more than 64 lights are returned; `chosen` needs
  // room for the smaller of that and `limit`.
  limit = std::min(limit, 64);
  for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
    if (!Overlap(lights[i].reach, bounds)) continue;
    const float d = DistanceSquared(glm::vec3(lights[i].positionRange), center);
    // Insertion into the sorted short list; a farther light than all `limit` kept ones drops out.
    int at = count;
    while (at > 0 && distance[at - 1] > d) --at;
    if (at >= limit) continue;
    // With a full list the last entry is overwritten. For limit 3 and kept distances 1, 4, 9, a
    // new 2 gets at = 1, shifts 4 into the last place and drops 9.
    const int last = std::min(count, limit - 1);
    for (int j = last; j > at; --j) {
      distance[j] = distance[j - 1];
      chosen[j] = chosen[j - 1];
    }
    distance[at] = d;
    chosen[at] = i;
    count = std::min(count + 1, limit);
  }
  return count;
}

}  // namespace fr
