#include "engine/render/gl/ParticleOverdraw.h"

#include <algorithm>
#include <cmath>

namespace fr {

ParticleOverdraw::Result ParticleOverdraw::Select(const std::vector<RenderScene::ParticleBatch>& batches,
                                                  const glm::mat4& view, const glm::mat4& viewProjection,
                                                  glm::vec2 viewport, std::vector<float>& instances, Blend only) {
  Result result;
  instances.clear();
  const float width = std::max(viewport.x, 1.0f), height = std::max(viewport.y, 1.0f);
  // The camera's right and up axes in world space are the first two rows of the view rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  const glm::vec4 rightClip = viewProjection * glm::vec4(right, 0.0f);
  const glm::vec4 upClip = viewProjection * glm::vec4(up, 0.0f);
  const float maxPixels = kMaxScreenShare * height;

  // First the visible billboards at their bounded sizes, with the pixels each covers.
  for (const auto& batch : batches) {
    if (only != Blend::Any && batch.additive != (only == Blend::Additive)) continue;
    for (size_t i = 0; i < batch.positions.size(); ++i) {
      const glm::vec3 p = batch.positions[i];
      float size = std::max(i < batch.sizes.size() ? batch.sizes[i] : 1.0f, 0.0f);
      const glm::vec4 c = viewProjection * glm::vec4(p, 1.0f);
      if (!(c.w > 1e-6f) || !std::isfinite(size)) {
        ++result.outside;
        continue;
      }
      // Half extents of the billboard in clip units along x and y (perpendicular to the view
      // axis, so w does not change across it).
      const float hx = 0.5f * size * std::max(std::abs(rightClip.x), std::abs(upClip.x));
      const float hy = 0.5f * size * std::max(std::abs(rightClip.y), std::abs(upClip.y));
      if (c.x - hx > c.w || c.x + hx < -c.w || c.y - hy > c.w || c.y + hy < -c.w || c.z > c.w || c.z < -c.w) {
        ++result.outside;
        continue;
      }
      // The billboard on screen, in pixels; the nearest ones are made smaller, not dropped.
      float tall = size * std::abs(upClip.y) / c.w * 0.5f * height;
      float wide = size * std::abs(rightClip.x) / c.w * 0.5f * width;
      if (tall > maxPixels) {
        const float f = maxPixels / tall;
        size *= f;
        tall *= f;
        wide *= f;
        ++result.shrunk;
      }
      const double area = 0.785398 * static_cast<double>(tall) * static_cast<double>(wide);
      result.wantedPixels += area;
      const glm::vec4 colour = i < batch.colors.size() ? batch.colors[i] : glm::vec4(1.0f);
      instances.insert(instances.end(), {p.x, p.y, p.z, size, colour.r, colour.g, colour.b, colour.a,
                                         static_cast<float>(area)});
    }
  }
  // Then, over the budget, every n-th of them (spread evenly through the batches).
  constexpr size_t kIn = 9, kOut = 8;
  const size_t count = instances.size() / kIn;
  const double budget = kBudgetScreens * static_cast<double>(width) * static_cast<double>(height);
  const double keep = result.wantedPixels > budget ? budget / result.wantedPixels : 1.0;
  double share = 0.0;
  size_t out = 0;
  for (size_t i = 0; i < count; ++i) {
    share += keep;
    if (share < 1.0 - 1e-9) {
      ++result.thinned;
      continue;
    }
    share -= 1.0;
    const float* from = &instances[i * kIn];
    result.drawnPixels += from[8];
    std::copy(from, from + kOut, instances.begin() + static_cast<std::ptrdiff_t>(out * kOut));
    ++out;
  }
  instances.resize(out * kOut);
  result.kept = static_cast<int>(out);
  return result;
}

}  // namespace fr
