#pragma once
// The surface textures the game draws with, made in code at load (no image files ship). Each is
// a small tiling RGBA image, mostly light so that a material's colour tints it, and the same
// bytes on every run and machine for the same kind, size and seed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"

namespace fr {

class TextureGenerator {
 public:
  // What a texture shows. Brick: staggered courses with mortar; Concrete: fine grain with
  // blotches; Glass: a pane with a sky reflection; Facade: one storey bay of wall with a window
  // (dark glass in a light frame, a sill); Asphalt: dark grain; Grass: blades and patches; Metal:
  // brushed streaks; Crossing: painted stripes on road; LaneDash: paint and road in a 2 x 2 checker
// (dashes along a thin line of either direction);
  // Roof: tar sheets with seams; Paving: square slabs.
  enum class Kind { Brick, Concrete, Glass, Facade, Asphalt, Grass, Metal, Crossing, LaneDash, Roof, Paving };

  // The kinds in a fixed order, with the names they are registered under (the kind's name).
  static const std::vector<std::pair<Kind, std::string>>& Kinds();
  // A texture of `size` × `size` pixels (size clamped to 4..1024), named after the kind.
  static std::shared_ptr<Texture> Make(Kind kind, int size = 128, uint32_t seed = 1);
  // Makes every kind once and adds it to the library under its name (again: the same bytes).
  static void RegisterAll(TextureLibrary& library, int size = 128);
};

}  // namespace fr
