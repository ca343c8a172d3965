/*
 * Rasterises world meshes into a north-up colour picture on the CPU. Build first gathers
 * world-space points and their x/z bounds, because scale and size depend on the complete bounds.
 * It then fills triangles against a height buffer and finally darkens rims by comparing
 * neighbouring heights. The lookups reuse the origin and metres per pixel stored by Build, so a
 * world point leads back to the pixel it was drawn into.
 */
#include "engine/minimap/MinimapImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace fr {
namespace {

// Clamps before rounding, so a channel of 0.5 becomes 128 and 1.2 becomes 255 instead of spilling
// into the next byte. Alpha is always full.
uint32_t Pack(const glm::vec3& c) {
  auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | 0xff000000u;
}

glm::vec3 Unpack(uint32_t c) {
  return glm::vec3(static_cast<float>(c & 0xff), static_cast<float>((c >> 8) & 0xff), static_cast<float>((c >> 16) & 0xff)) /
         255.0f;
}

// Walks up the parent chain from the object itself, so the root counts as below itself.
bool Below(const GameObject& object, const GameObject* root) {
  if (!root) return true;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

struct Surface {
  std::vector<glm::vec3> points;  // world space
  // Borrowed from the mesh, while the points are copies because they are transformed.
  const std::vector<uint32_t>* indices;
  glm::vec3 color;
};

}  // namespace

MinimapImage MinimapImage::Build(const World& world, const GameObject* root, float pixelsPerMetre, int maxSize) {
  MinimapImage image;
  std::vector<Surface> surfaces;
  // Starts inverted, so the first point sets both corners; with no points hi stays below lo and
  // the check after the loop returns an empty image.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (GameObject* object : world.AllObjects(false)) {
    if (!Below(*object, root)) continue;
    for (const auto& c : object->components()) {
      auto* renderer = dynamic_cast<MeshRenderer*>(c.get());
      if (!renderer || !renderer->isActiveAndEnabled()) continue;
      std::shared_ptr<const Mesh> mesh = renderer->mesh();
      if (!mesh || mesh->indices.size() < 3) continue;
      Surface s{{}, &mesh->indices, glm::vec3(renderer->color())};
      const glm::mat4 m = object->transform().LocalToWorld();
      s.points.reserve(mesh->positions.size());
      for (const glm::vec3& p : mesh->positions) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
        s.points.push_back(w);
        lo = glm::min(lo, glm::vec2(w.x, w.z));
        hi = glm::max(hi, glm::vec2(w.x, w.z));
      }
      // The mesh stays alive with its renderer for the whole build.
      surfaces.push_back(std::move(s));
    }
  }
  // The negated comparisons also reject NaN. Geometry without width or depth from above has no
  // area to draw.
  if (surfaces.empty() || !(hi.x > lo.x) || !(hi.y > lo.y) || !(pixelsPerMetre > 0.0f) || maxSize < 1) return image;
  const glm::vec2 extent = hi - lo;
  // 1000 m by 400 m at 2 pixels per metre with a maximum of 1024 is lowered to 1.024 pixels per
  // metre, giving 1024 by 410. The clamps below catch a ceil that rounding pushes to 1025.
  const float ppm = std::min(pixelsPerMetre, static_cast<float>(maxSize) / std::max(extent.x, extent.y));
  image.width_ = std::clamp(static_cast<int>(std::ceil(extent.x * ppm)), 1, maxSize);
  image.height_ = std::clamp(static_cast<int>(std::ceil(extent.y * ppm)), 1, maxSize);
  image.origin_ = glm::vec2(lo.x, hi.y);
  image.metresPerPixel_ = 1.0f / ppm;
  const size_t count = static_cast<size_t>(image.width_) * static_cast<size_t>(image.height_);
  image.pixels_.assign(count, kBackground);
  // The lowest float marks a pixel no triangle has touched, and lets the first triangle there win.
  std::vector<float> heights(count, std::numeric_limits<float>::lowest());

  // Each triangle seen from above, its height interpolated per pixel centre.
  for (const Surface& s : surfaces) {
    const std::vector<uint32_t>& idx = *s.indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      if (idx[t] >= s.points.size() || idx[t + 1] >= s.points.size() || idx[t + 2] >= s.points.size()) continue;
      glm::vec3 v[3];
      glm::vec2 p[3];
      for (int k = 0; k < 3; ++k) {
        v[k] = s.points[idx[t + static_cast<size_t>(k)]];
        // Rows grow southwards, so z is subtracted from the largest z.
        p[k] = glm::vec2((v[k].x - lo.x) * ppm, (hi.y - v[k].z) * ppm);
      }
      // Twice the signed area. The sign depends on the winding and is kept, because the weights
      // below are divided by it.
      const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
      if (std::fabs(area) < 1e-6f) continue;  // a wall seen edge-on
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
      const int x1 = std::min(image.width_ - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
      const int y1 = std::min(image.height_ - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
      const uint32_t color = Pack(s.color);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const glm::vec2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          // Barycentric weights; dividing by the signed area makes them non-negative inside for
          // either winding. For corners (0,0), (4,0), (0,4) the area is 16 and pixel centre
          // (0.5,0.5) gets 0.75, 0.125 and 0.125.
          const float w0 = ((p[1].x - q.x) * (p[2].y - q.y) - (p[2].x - q.x) * (p[1].y - q.y)) / area;
          const float w1 = ((p[2].x - q.x) * (p[0].y - q.y) - (p[0].x - q.x) * (p[2].y - q.y)) / area;
          const float w2 = 1.0f - w0 - w1;
          if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
          const float h = w0 * v[0].y + w1 * v[1].y + w2 * v[2].y;
          const size_t i = static_cast<size_t>(y) * static_cast<size_t>(image.width_) + static_cast<size_t>(x);
          // At equal heights the surface drawn first stays.
          if (h <= heights[i]) continue;
          heights[i] = h;
          image.pixels_[i] = color;
        }
    }
  }

  // A pixel on the rim of something at least a metre higher than a neighbour is darkened.
  std::vector<uint32_t> shaded = image.pixels_;
  for (int y = 0; y < image.height_; ++y)
    for (int x = 0; x < image.width_; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(image.width_) + static_cast<size_t>(x);
      if (heights[i] == std::numeric_limits<float>::lowest()) continue;
      bool rim = false;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= image.width_ || ny >= image.height_) continue;
        const size_t n = static_cast<size_t>(ny) * static_cast<size_t>(image.width_) + static_cast<size_t>(nx);
        // An untouched neighbour holds the lowest float, so edges against the background are
        // darkened too. Only the higher side changes: a roof at 10 m beside ground at 0 m darkens,
        // the ground does not.
        if (heights[i] - heights[n] > 1.0f) rim = true;
      }
      if (rim) shaded[i] = Pack(Unpack(image.pixels_[i]) * 0.45f);
    }
  image.pixels_ = std::move(shaded);
  return image;
}

uint32_t MinimapImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBackground;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

glm::vec2 MinimapImage::WorldToUv(const glm::vec3& world) const {
  if (empty()) return glm::vec2(0.0f);
  // The span comes from the rounded-up pixel size, not from the raw extent: 10.2 m at 2 pixels per
  // metre takes 21 pixels, which cover 10.5 m. Dividing by 10.2 would shift the picture against
  // the world.
  const float w = static_cast<float>(width_) * metresPerPixel_, h = static_cast<float>(height_) * metresPerPixel_;
  return glm::vec2((world.x - origin_.x) / w, (origin_.y - world.z) / h);
}

uint32_t MinimapImage::ColorAt(const glm::vec3& world) const {
  if (empty()) return kBackground;
  // Floor, not truncation: -0.3 must become column -1, which At answers with the background, and
  // not column 0.
  return At(static_cast<int>(std::floor((world.x - origin_.x) / metresPerPixel_)),
            static_cast<int>(std::floor((origin_.y - world.z) / metresPerPixel_)));
}

}  // namespace fr
