/*
 * Turns markers the overlay has already computed into ImGui draw-list shapes. Paint walks the live
 * targets and hands each visible marker to PaintMarker, which draws brackets or an arrow depending
 * on onScreen and adds the distance. Nothing is projected here, so the overlay's refresh has to
 * run earlier in the frame for markers to be current.
 */
#include "engine/minimap/gl/IndicatorPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/minimap/IndicatorMarker.h"
#include "engine/minimap/IndicatorTarget.h"
#include "engine/minimap/OffscreenIndicator.h"

namespace fr {
namespace {

ImU32 ToU32(const glm::vec4& c, float alpha = 1.0f) {
  // IM_COL32 only shifts its channels together, so each must already lie in 0 to 255.
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

ImVec2 V(glm::vec2 p) { return ImVec2(p.x, p.y); }

void Label(ImDrawList& list, ImFont* font, float size, glm::vec2 centre, const char* text) {
  if (!font) return;
  // The huge maximum width and zero wrap width measure the text as one line, which then centres
  // it.
  const ImVec2 t = font->CalcTextSizeA(size, 1e9f, 0.0f, text);
  const ImVec2 at(centre.x - t.x * 0.5f, centre.y - t.y * 0.5f);
  list.AddRectFilled(ImVec2(at.x - 4, at.y - 1), ImVec2(at.x + t.x + 4, at.y + t.y + 1), IM_COL32(0, 0, 0, 140), 4.0f);
  list.AddText(font, size, at, IM_COL32(255, 255, 255, 255), text);
}

}  // namespace

void IndicatorPainter::PaintMarker(const IndicatorMarker& m, ImDrawList& list, ImFont* font, float screenPixelsHigh,
                                   float scale) {
  if (!m.visible) return;
  // Marker positions have y up, the draw list y down: 700 on a screen 720 high becomes 20 from the
  // top, before scaling.
  const glm::vec2 at = glm::vec2(m.screenPosition.x, screenPixelsHigh - m.screenPosition.y) * scale;
  char distance[32];
  std::snprintf(distance, sizeof distance, "%d m", static_cast<int>(std::lround(std::max(0.0f, m.distance))));
  const float text = 18.0f * scale;
  if (m.onScreen) {
    if (m.showBox) {
      // Four corner brackets around the target.
      const float r = 22.0f * scale, arm = 9.0f * scale, w = 3.0f * scale;
      for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
          // The signs pull both arms back towards the centre: at scale 1 the corner (22, 22) has
          // arms ending at (13, 22) and (22, 13).
          const glm::vec2 c = at + glm::vec2(sx * r, sy * r);
          const ImVec2 pts[3] = {V(c - glm::vec2(sx * arm, 0.0f)), V(c), V(c - glm::vec2(0.0f, sy * arm))};
          // The wider dark stroke goes first and stays visible as an outline around the coloured
          // one.
          list.AddPolyline(pts, 3, IM_COL32(0, 0, 0, 160), 0, w + 2.0f * scale);
          list.AddPolyline(pts, 3, ToU32(m.color), 0, w);
        }
    }
    if (m.showDistance) Label(list, font, text, at + glm::vec2(0.0f, 38.0f * scale), distance);
    return;
  }
  // Off screen: the arrow points along arrowAngle (counter-clockwise from right, screen y up).
  const float a = glm::radians(m.arrowAngle);
  // The sine is negated for y down, so 90 degrees gives (0, -1), up on screen.
  const glm::vec2 dir(std::cos(a), -std::sin(a)), side(-dir.y, dir.x);
  const float len = 24.0f * scale;
  if (m.showArrow) {
    // The marker position lies inside the arrow: at scale 1 the tip is 24 ahead and the base 14.4
    // behind, 19.2 to either side.
    const glm::vec2 tip = at + dir * len, l = at - dir * len * 0.6f + side * len * 0.8f, r = at - dir * len * 0.6f - side * len * 0.8f;
    list.AddTriangleFilled(V(tip), V(l), V(r), ToU32(m.color));
    const ImVec2 pts[3] = {V(tip), V(l), V(r)};
    list.AddPolyline(pts, 3, IM_COL32(20, 20, 20, 220), ImDrawFlags_Closed, 2.0f * scale);
  }
  // Placed behind the arrow, 52.8 units back at scale 1, so the text lies on the side away from
  // the tip.
  if (m.showDistance) Label(list, font, text, at - dir * len * 2.2f, distance);
}

int IndicatorPainter::Paint(const OffscreenIndicator& overlay, ImDrawList& list, ImFont* font, float screenPixelsHigh,
                            float scale) {
  int painted = 0;
  for (IndicatorTarget* target : overlay.targets()) {
    if (!target->indicator.visible) continue;
    PaintMarker(target->indicator, list, font, screenPixelsHigh, scale);
    ++painted;
  }
  return painted;
}

}  // namespace fr
