/*
 * Draws the UI system's list of images and texts into an ImGui draw list, in list order. Paint
 * sets each item's clip and sends it to PaintImage or PaintText; PaintImage works out the look and
 * colour from the sprite name, then draws either a radial sector or the full pattern, clipped to
 * the filled part. Rects arrive in UI units and each method multiplies by scale_ itself, so a rect
 * must not be scaled before it is passed on.
 */
#include "engine/render/gl/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/gl/SpriteLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace fr {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Clamps before rounding, since a channel above 255 would spill into its neighbour in the packed
// colour.
ImU32 ToU32(const glm::vec4& c) {
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

glm::vec4 Shade(const glm::vec4& c, float k) { return {glm::vec3(c) * k, c.a}; }
glm::vec4 Lighten(const glm::vec4& c, float k) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), k), c.a}; }

}  // namespace

int UiPainter::Paint(UiSystem& ui, ImDrawList& list) {
  int painted = 0;
  for (const UiDrawItem& item : ui.DrawList()) {
    if (!item.graphic) continue;
    // An item wholly outside its clip, or with an empty rect, is skipped before anything is
    // pushed; it is not counted and gets no overlay.
    const UiRect clip = item.clip.Intersect(item.rect);
    if (clip.width() <= 0.0f || clip.height() <= 0.0f) continue;
    list.PushClipRect(ImVec2(item.clip.min.x * scale_, item.clip.min.y * scale_),
                      ImVec2(item.clip.max.x * scale_, item.clip.max.y * scale_), true);
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      PaintImage(*image, item.rect, list);
      // Counts the item as handled even when PaintImage returns early, for example for a
      // transparent colour.
      ++painted;
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      const UiPlacement placement = ui.PlacementOf(text->gameObject());
      // Text follows the vertical scale only, and the absolute value keeps a flipped object's size
      // positive. Font size 20 with scale factor 1.5 and scale.y 0.5 gives 15.
      const float k = placement.valid ? placement.scaleFactor * std::abs(placement.scale.y) : 1.0f;
      PaintText(*text, item.rect, static_cast<float>(text->fontSize()) * k, list);
      ++painted;
    }
    // Runs for graphics that are neither image nor text too, and before the pop, so that it draws
    // over the item within the same clip.
    if (overlay_) overlay_(*item.graphic, item.rect, list);
    list.PopClipRect();
  }
  return painted;
}

void UiPainter::PaintImage(const Image& image, const UiRect& rect, ImDrawList& list) const {
  const SpriteLook look = SpriteLook::For(image.activeSprite());
  const glm::vec4 color = image.color() * look.tint;
  if (color.a <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return;
  // Only amounts between 0 and 1 become a sector, which is one flat colour; a full radial image
  // goes on to the code below and can show its pattern.
  if (image.type() == Image::Type::Filled && image.fillMethod() == Image::FillMethod::Radial360) {
    if (image.fillAmount() <= 0.0f) return;
    if (image.fillAmount() < 1.0f) {
      PaintRadial(look, color, rect, image.fillAmount(), list);
      return;
    }
  }
  const UiRect part = image.FilledPart(rect);
  if (part.width() <= 0.0f || part.height() <= 0.0f) return;
  if (part == rect) {
    PaintLook(look, color, rect, list);
    return;
  }
  // A partly filled image shows the part of its whole look that the fill covers.
  list.PushClipRect(ImVec2(part.min.x * scale_, part.min.y * scale_), ImVec2(part.max.x * scale_, part.max.y * scale_),
                    true);
  // Takes the whole rect, not the part: borders and stripes are sized from it and would change as
  // the fill moves.
  PaintLook(look, color, rect, list);
  list.PopClipRect();
}

void UiPainter::PaintLook(const SpriteLook& look, const glm::vec4& color, const UiRect& rect, ImDrawList& list) const {
  const ImVec2 a(rect.min.x * scale_, rect.min.y * scale_), b(rect.max.x * scale_, rect.max.y * scale_);
  const float w = b.x - a.x, h = b.y - a.y, small = std::min(w, h);
  const ImU32 fill = ToU32(color), dark = ToU32(Shade(color, 0.7f)), light = ToU32(Lighten(color, 0.35f));
  switch (look.pattern) {
    case SpriteLook::Pattern::Plain:
      list.AddRectFilled(a, b, fill);
      break;
    case SpriteLook::Pattern::Framed: {
      // Corners grow with the UI scale but stop at a fifth of the shorter side, so small frames
      // keep straight edges.
      const float rounding = std::min(10.0f * scale_, small * 0.2f);
      const float border = std::max(1.0f, small * 0.06f);
      list.AddRectFilled(a, b, fill, rounding);
      list.AddRect(a, b, dark, rounding, 0, border);
      // The highlight sits just under the top border; a frame no taller than four borders has no
      // room for it.
      if (h > 4.0f * border)
        list.AddLine(ImVec2(a.x + rounding + border, a.y + border * 1.5f), ImVec2(b.x - rounding - border, a.y + border * 1.5f),
                     light, border);
      break;
    }
    case SpriteLook::Pattern::Striped: {
      list.AddRectFilled(a, b, fill);
      const float step = std::max(6.0f, small * 0.5f);
      list.PushClipRect(a, b, true);
      // Each stripe rises to the right by the full height, so the first starts h left of the rect
      // to reach its top left corner. A 100 × 40 rect has step 20 and 7 stripes, from -40 to 80;
      // the clip trims their ends.
      for (float x = a.x - h; x < b.x; x += step)
        list.AddLine(ImVec2(x, b.y), ImVec2(x + h, a.y), dark, step * 0.35f);
      list.PopClipRect();
      break;
    }
    case SpriteLook::Pattern::Round: {
      const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      list.AddCircleFilled(c, small * 0.5f, fill, 48);
      // The radius is reduced by half the line width, so the ring's outer edge meets the disc's
      // rim.
      list.AddCircle(c, small * 0.5f - std::max(0.5f, small * 0.03f), dark, 48, std::max(1.0f, small * 0.06f));
      break;
    }
    case SpriteLook::Pattern::Arrow: {
      const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      const float r = small * 0.42f;
      // Tip and the two back corners of a right-pointing arrow, turned by quarter turns (y down).
      ImVec2 pts[3] = {ImVec2(r, 0.0f), ImVec2(-r * 0.7f, -r * 0.8f), ImVec2(-r * 0.7f, r * 0.8f)};
      for (ImVec2& p : pts) {
        // With y down, (x, y) to (y, -x) is a quarter turn counter-clockwise: the tip (r, 0) goes
        // to (0, -r), which is up, then left, then down.
        for (int i = 0; i < look.arrowDirection; ++i) p = ImVec2(p.y, -p.x);
        p = ImVec2(c.x + p.x, c.y + p.y);
      }
      list.AddTriangleFilled(pts[0], pts[1], pts[2], fill);
      list.AddTriangle(pts[0], pts[1], pts[2], dark, std::max(1.0f, small * 0.04f));
      break;
    }
    case SpriteLook::Pattern::Checker: {
      list.AddRectFilled(a, b, fill);
      const float cell = std::max(4.0f, small / 4.0f);
      int row = 0;
      for (float y = a.y; y < b.y; y += cell, ++row) {
        int col = 0;
        // Cells in the last row and column are cut at the rect's edge. A 100 × 50 rect gets cells
        // of 12.5, so 4 rows of 8.
        for (float x = a.x; x < b.x; x += cell, ++col)
          if ((row + col) % 2 == 1) list.AddRectFilled(ImVec2(x, y), ImVec2(std::min(x + cell, b.x), std::min(y + cell, b.y)), dark);
      }
      break;
    }
  }
}

// Fills the sector as a fan of triangles around the centre, clockwise from the top. `amount` is
// expected between 0 and 1, as PaintImage ensures.
void UiPainter::PaintRadial(const SpriteLook& look, const glm::vec4& color, const UiRect& rect, float amount,
                            ImDrawList& list) const {
  const glm::vec2 c = rect.center() * scale_;
  const glm::vec2 half = rect.size() * 0.5f * scale_;
  const bool round = look.pattern == SpriteLook::Pattern::Round;
  const float radius = std::min(half.x, half.y);
  // Where the ray at angle t (clockwise from the top, y down) leaves the image's shape.
  auto edge = [&](float t) {
    const glm::vec2 d(std::sin(t), -std::cos(t));
    if (round) return c + d * radius;
    // A ray along one axis never meets the sides across the other; FLT_MAX lets the other distance
    // win and avoids a division by zero.
    const float sx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : FLT_MAX;
    const float sy = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : FLT_MAX;
    return c + d * std::min(sx, sy);
  };
  // A full turn has 96 steps, so a quarter takes 24 of 3.75 degrees each.
  const int segments = std::max(2, static_cast<int>(std::ceil(96.0f * amount)));
  const float end = 2.0f * kPi * amount;
  const ImU32 fill = ToU32(color);
  glm::vec2 prev = edge(0.0f);
  for (int i = 1; i <= segments; ++i) {
    const glm::vec2 next = edge(end * static_cast<float>(i) / static_cast<float>(segments));
    list.AddTriangleFilled(ImVec2(c.x, c.y), ImVec2(prev.x, prev.y), ImVec2(next.x, next.y), fill);
    prev = next;
  }
}

// Splits the text into lines first, because vertical alignment needs their number, then draws them
// one by one. The lines are pointers into the text's own string, which must not change meanwhile.
void UiPainter::PaintText(const Text& text, const UiRect& rect, float pixelSize, ImDrawList& list) const {
  const std::string& s = text.text();
  if (!font_ || s.empty() || pixelSize < 1.0f || text.color().a <= 0.0f) return;
  const float size = pixelSize * scale_;
  // The wrapping call takes a factor on the font's loaded size: 13 pixels from a font loaded at 26
  // is 0.5.
  const float fontScale = size / font_->FontSize;
  const float width = rect.width() * scale_;
  // Lines: the text's own line breaks, each paragraph wrapped at word boundaries to the width.
  struct Line {
    const char* begin;
    const char* end;
  };
  std::vector<Line> lines;
  const char* p = s.data();
  const char* const textEnd = s.data() + s.size();
  // The end is included so that text ending in a line break still gets its last, empty line.
  while (p <= textEnd) {
    const char* paragraphEnd = std::find(p, textEnd, '\n');
    const char* q = p;
    // An empty paragraph adds an empty line, which draws nothing but takes up height.
    if (q == paragraphEnd) lines.push_back({q, q});
    while (q < paragraphEnd) {
      const char* wrap = width > 0.0f ? font_->CalcWordWrapPositionA(fontScale, q, paragraphEnd, width) : paragraphEnd;
      if (wrap <= q) {  // a word wider than the rect: take at least one whole character
        // Steps over UTF-8 continuation bytes (binary 10xxxxxx) so a character is not split.
        // Moving at least one byte also keeps the loop from standing still.
        wrap = q + 1;
        while (wrap < paragraphEnd && (static_cast<unsigned char>(*wrap) & 0xC0) == 0x80) ++wrap;
      }
      // Trailing spaces are left out, or they would push centred and right-aligned lines to the
      // left.
      const char* lineEnd = wrap;
      while (lineEnd > q && (lineEnd[-1] == ' ' || lineEnd[-1] == '\r')) --lineEnd;
      lines.push_back({q, lineEnd});
      // Spaces at the break are dropped so the next line starts flush; those that open a paragraph
      // stay.
      q = wrap;
      while (q < paragraphEnd && *q == ' ') ++q;
    }
    if (paragraphEnd == textEnd) break;
    p = paragraphEnd + 1;
  }
  const int align = static_cast<int>(text.alignment());
  // Alignment 5, for example, gives column 2 and row 1: right, middle.
  const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float total = size * static_cast<float>(lines.size());
  const float top = rect.min.y * scale_, bottom = rect.max.y * scale_;
  // Three lines of 20 in a rect 100 high start 20 below the top when centred and 40 below when at
  // the bottom. Text taller than the rect runs over both edges, or over the top.
  float y = row == 0 ? top : row == 1 ? (top + bottom - total) * 0.5f : bottom - total;
  const ImU32 color = ToU32(text.color());
  for (const Line& line : lines) {
    if (line.end > line.begin) {
      const float lineWidth = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, line.begin, line.end).x;
      const float left = rect.min.x * scale_, right = rect.max.x * scale_;
      const float x = column == 0 ? left : column == 1 ? (left + right - lineWidth) * 0.5f : right - lineWidth;
      // Only the drawn position is rounded to whole pixels; y keeps its fraction, so rounding
      // errors do not add up from line to line.
      list.AddText(font_, size, ImVec2(std::round(x), std::round(y)), color, line.begin, line.end);
    }
    y += size;
  }
}

}  // namespace fr
