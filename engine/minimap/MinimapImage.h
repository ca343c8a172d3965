#pragma once
// A top-down picture of a world's geometry for the minimap: every active mesh renderer below a
// root object (the city) drawn from above in its material colour, the highest surface winning,
// with the rims of raised surfaces (blocks, buildings) darkened so they read as outlines. Built
// once on the CPU; image row 0 is the northern edge (largest z), column 0 the western (smallest x).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace fr {

class GameObject;
class World;

class MinimapImage {
 public:
  // Colour where no geometry is (packed RGBA, red in the low byte).
  static constexpr uint32_t kBackground = 0xff3a2e26u;

  // Draws the active mesh renderers below `root` (every active one of the world when null) at
  // `pixelsPerMetre`, lowered so that neither side exceeds `maxSize` pixels. Empty (0 × 0) when
  // there is nothing to draw.
  static MinimapImage Build(const World& world, const GameObject* root, float pixelsPerMetre = 2.0f, int maxSize = 1024);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Packed RGBA pixels, row by row from the top.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  // The pixel at (x, y), or kBackground outside the image.
  uint32_t At(int x, int y) const;
  // Where a world point falls in texture coordinates (0..1 across the image; outside it beyond).
  glm::vec2 WorldToUv(const glm::vec3& world) const;
  // The colour at a world point (kBackground outside the image).
  uint32_t ColorAt(const glm::vec3& world) const;
  // World x and z of the image's north-west corner; metres per pixel.
  glm::vec2 origin() const { return origin_; }
  float metresPerPixel() const { return metresPerPixel_; }

 private:
  int width_ = 0, height_ = 0;
  glm::vec2 origin_{0.0f};  // (min x, max z)
  float metresPerPixel_ = 0.5f;
  std::vector<uint32_t> pixels_;
};

}  // namespace fr
