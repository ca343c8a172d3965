#pragma once
// Paints a world's UI, as laid out by its UiSystem, onto a Dear ImGui draw list: each item of
// UiSystem::DrawList in order, clipped to the item's clip rect. Images are their sprite's
// stand-in look (SpriteLook) tinted by the image colour, cut to their fill amount (horizontal,
// vertical, or radial clockwise from the top); texts use the given font at the element's font size
// times the canvas scale, word-wrapped to the rect and placed by their alignment.
#include <functional>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

struct ImDrawList;
struct ImFont;

namespace fr {

class Graphic;
class Image;
class Text;
class UiSystem;
struct SpriteLook;

class UiPainter {
 public:
  // `pointsPerPixel` converts the UI's screen pixels to the draw list's coordinates.
  explicit UiPainter(ImFont* font, float pointsPerPixel = 1.0f) : font_(font), scale_(pointsPerPixel) {}

  // Called right after each item is painted, inside its clip rect, with its rect (UI pixels), so
  // a view drawn over a graphic (the minimap) keeps the graphic's place among the others.
  using ItemOverlay = std::function<void(const Graphic& graphic, const UiRect& rect, ImDrawList& list)>;
  void SetItemOverlay(ItemOverlay overlay) { overlay_ = std::move(overlay); }

  // Paints every item of the draw list; returns how many were painted.
  int Paint(UiSystem& ui, ImDrawList& list);

  // Paints one image in the rect (UI pixels).
  void PaintImage(const Image& image, const UiRect& rect, ImDrawList& list) const;
  // Paints one text in the rect (UI pixels) at `pixelSize` pixels per line.
  void PaintText(const Text& text, const UiRect& rect, float pixelSize, ImDrawList& list) const;

 private:
  void PaintLook(const SpriteLook& look, const glm::vec4& color, const UiRect& rect, ImDrawList& list) const;
  void PaintRadial(const SpriteLook& look, const glm::vec4& color, const UiRect& rect, float amount,
                   ImDrawList& list) const;

  ImFont* font_;
  float scale_;
  ItemOverlay overlay_;
};

}  // namespace fr
