#pragma once
// Draws minimaps in the window: the top-down picture of the city (MinimapImage, uploaded once per
// map and city) turned and moved with the followed object inside the map's circle or square (the
// full-screen map is square), the route lines, the full-screen map's path, the rim, and every
// shown item as an icon: checkpoints, parking points, fires, pickups, the vehicles and, on top in
// the middle, the player's heading arrow.
// Needs the OpenGL context the window draws with to be current.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/minimap/MinimapImage.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;
struct ImFont;

namespace fr {

class GameObject;
class Minimap;
class UiSystem;
class World;

class MinimapPainter {
 public:
  MinimapPainter() = default;
  ~MinimapPainter();
  MinimapPainter(const MinimapPainter&) = delete;
  MinimapPainter& operator=(const MinimapPainter&) = delete;

  // Paints `map` into `rect` (UI pixels, times `scale` for the draw list).
  void Paint(Minimap& map, const UiRect& rect, ImDrawList& list, ImFont* font, float scale);
  // The UiPainter overlay for one frame of `world`: it paints the world's minimap over the graphic
  // on its object (while its full-screen map is closed) and the full-screen map over the graphic of
  // its fullScreenMap. Empty when the world shows no minimap.
  UiPainter::ItemOverlay Overlay(World& world, ImFont* font, float scale);
  // Frees the picture's texture.
  void Release();
  // The picture in use (empty before the first paint).
  const MinimapImage& image() const { return image_; }

  // Draws one map icon centred at `at` (draw-list coordinates), `size` across, turned
  // `degrees` clockwise: "truck", "rctruck", "ambulance", "firefighter", "drone" and "player" are
  // heading arrows, "checkpoint" a ringed dot, "parking" a P sign, "fire" a flame, anything else
  // a dot.
  static void PaintIcon(ImDrawList& list, ImFont* font, const std::string& icon, glm::vec2 at, float size, float degrees,
                        const glm::vec4& color);

 private:
  void EnsureTexture(Minimap& map);

  GLuint texture_ = 0;
  Ref<Minimap> builtFor_;
  Ref<GameObject> builtRoot_;
  bool built_ = false;
  MinimapImage image_;
};

}  // namespace fr
