/*
 * Draws a Minimap from a cached OpenGL texture and ImGui shapes. Overlay returns a callback that
 * recognises the graphic the map belongs on and calls Paint there. Paint makes sure the picture is
 * uploaded, then layers picture, route lines, full-screen path, items, rim and heading arrow,
 * later ones covering earlier ones. The picture is rebuilt when the map or its geometry root
 * changes, not on each frame. Uploading and releasing need the GL context to be current.
 */
#include "engine/minimap/gl/MinimapPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/minimap/MapItem.h"
#include "engine/minimap/MapMarker.h"
#include "engine/minimap/Minimap.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Graphic.h"

namespace fr {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// One rim point every 7.5 degrees.
constexpr int kRimSegments = 48;

ImU32 ToU32(const glm::vec4& c) {
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

ImVec2 V(glm::vec2 p) { return ImVec2(p.x, p.y); }

// A point turned `radians` clockwise on screen (y down) about the origin.
glm::vec2 Turn(glm::vec2 p, float radians) {
  // With y down this turns clockwise: (0, -1), pointing up, becomes (1, 0), pointing right, after
  // 90 degrees.
  const float c = std::cos(radians), s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// These icons are drawn as a turned arrow; PaintIcon ignores the rotation for the others.
bool IsHeading(const std::string& icon) {
  return icon == "truck" || icon == "rctruck" || icon == "ambulance" || icon == "firefighter" || icon == "drone" ||
         icon == "player";
}

float HeadingDegrees(const GameObject& o) {
  const glm::vec3 f = o.transform().forward();
  // A forward vector pointing straight up or down has no compass direction, so it counts as north.
  // Otherwise +z gives 0 degrees and +x gives 90.
  if (std::fabs(f.x) + std::fabs(f.z) < 1e-6f) return 0.0f;
  return glm::degrees(std::atan2(f.x, f.z));
}

// True when `item` belongs to `object` or to an object above or below it.
bool SameThing(const GameObject& item, const GameObject* object) {
  if (!object) return false;
  // Both directions are walked because the item may sit on a child of the followed object or on
  // one of its parents. Siblings do not match.
  for (const Transform* t = &item.transform(); t; t = t->parent())
    if (&t->gameObject() == object) return true;
  for (const Transform* t = &object->transform(); t; t = t->parent())
    if (&t->gameObject() == &item) return true;
  return false;
}

}  // namespace

// The GL context must still be current here if a texture was created.
MinimapPainter::~MinimapPainter() { Release(); }

// Clearing built_ makes the next EnsureTexture build the picture again, even for the same map.
void MinimapPainter::Release() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  built_ = false;
}

void MinimapPainter::EnsureTexture(Minimap& map) {
  // Only the map and its root are compared, so moved or recoloured meshes do not cause a rebuild
  // by themselves.
  if (built_ && builtFor_.Get() == &map && builtRoot_.Get() == map.mapGeometry.Get()) return;
  builtFor_ = &map;
  builtRoot_ = map.mapGeometry;
  // Set before the result is known, so an empty picture is remembered too and not rebuilt on each
  // frame.
  built_ = true;
  image_ = MinimapImage::Build(map.world(), map.mapGeometry.Get());
  // An older texture may remain in texture_ here, which is why Paint also checks image_.empty().
  if (image_.empty()) return;
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The first row uploaded lies at v = 0 and holds the northern edge, matching WorldToUv, so no
  // flip is needed.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width(), image_.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image_.pixels().data());
  // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the picture the background shows instead of stretched edge pixels; the border colour is
  // set below.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const uint32_t bg = MinimapImage::kBackground;
  const float border[4] = {static_cast<float>(bg & 0xff) / 255.0f, static_cast<float>((bg >> 8) & 0xff) / 255.0f,
                           static_cast<float>((bg >> 16) & 0xff) / 255.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void MinimapPainter::Paint(Minimap& map, const UiRect& rect, ImDrawList& list, ImFont* font, float scale) {
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) return;
  EnsureTexture(map);
  // The rectangle is in unscaled units; from here on positions are in draw-list coordinates.
  const glm::vec2 centre = (rect.min + rect.max) * 0.5f * scale;
  const glm::vec2 half = (rect.max - rect.min) * 0.5f * scale;
  // Map space (y up, rim at 1) to draw-list coordinates (y down).
  auto toScreen = [&](glm::vec2 m) { return centre + glm::vec2(m.x * half.x, -m.y * half.y); };

  // The picture: a fan over the circle, or two triangles over the square (the full-screen map is
  // always square).
  std::vector<glm::vec2> rim;
  if (map.circular && !map.fullScreen()) {
    for (int i = 0; i < kRimSegments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / kRimSegments;
      rim.emplace_back(std::cos(a), std::sin(a));
    }
  } else {
    rim = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
  }
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  if (texture_ && !image_.empty()) {
    list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
    const int n = static_cast<int>(rim.size());
    // The reserved counts must match what is written below: the 48-point circle takes 144 indices
    // and 49 vertices, the square 12 and 5, as four triangles around the centre.
    list.PrimReserve(n * 3, n + 1);
    // Read after PrimReserve, which may restart the vertex index, and before the vertices are
    // written, since each write advances it.
    const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    // Texture coordinates come from the map's own conversion, so a changed view needs new
    // coordinates but no new texture.
    auto vertex = [&](glm::vec2 m) { list.PrimWriteVtx(V(toScreen(m)), V(image_.WorldToUv(map.MapToWorld(m))), white); };
    vertex(glm::vec2(0.0f));
    for (const glm::vec2& m : rim) vertex(m);
    for (int i = 0; i < n; ++i) {
      list.PrimWriteIdx(base);
      list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
      // The modulo joins the last triangle back to the first rim point.
      list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (i + 1) % n));
    }
    list.PopTextureID();
  } else {
    std::vector<ImVec2> outline;
    for (const glm::vec2& m : rim) outline.push_back(V(toScreen(m)));
    // Without a picture the shape is still filled, so lines and icons have a ground.
    list.AddConvexPolyFilled(outline.data(), static_cast<int>(outline.size()), IM_COL32(58, 46, 38, 230));
  }

  // The route lines, cut where they leave the map: each segment in short steps, a step drawn
  // only when both its ends lie inside the rim.
  auto inside = [&](glm::vec2 m) {
    // The point (0.8, 0.8) lies outside the circle, with a squared length of 1.28, but inside the
    // square.
    return map.circular && !map.fullScreen() ? glm::dot(m, m) <= 1.0f : std::max(std::fabs(m.x), std::fabs(m.y)) <= 1.0f;
  };
  for (const Ref<LineRenderer>& ref : map.routeLines) {
    LineRenderer* line = ref.Get();
    if (!line || !line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    const ImU32 color = ToU32(line->startColor);
    const float width = std::max(2.0f, 4.0f * scale);
    const std::vector<glm::vec3> points = line->WorldPositions();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const glm::vec2 a = map.WorldToMap(points[i]), b = map.WorldToMap(points[i + 1]);
      // A segment 0.5 long in map units gets 10 steps of 0.05. At least one step keeps very short
      // segments visible, and the cap of 200, reached at length 10, bounds the work for long ones.
      const int steps = std::clamp(static_cast<int>(glm::length(b - a) * 20.0f), 1, 200);
      for (int k = 0; k < steps; ++k) {
        const glm::vec2 p = glm::mix(a, b, static_cast<float>(k) / steps), q = glm::mix(a, b, static_cast<float>(k + 1) / steps);
        // A step crossing the rim is dropped whole, so the line may stop just short of it.
        if (inside(p) && inside(q)) list.AddLine(V(toScreen(p)), V(toScreen(q)), color, width);
      }
    }
  }

  // The full-screen map's path.
  if (map.fullScreen())
    if (LineRenderer* line = map.fullScreenLine.Get(); line && line->positionCount() > 1) {
      std::vector<ImVec2> path;
      for (const glm::vec3& p : line->WorldPositions()) path.push_back(V(toScreen(map.WorldToMap(p))));
      list.AddPolyline(path.data(), static_cast<int>(path.size()), ToU32(line->startColor), 0,
                       std::max(2.0f, 4.0f * scale));
    }

  // The items; the followed object's own icon gives way to the heading arrow drawn last.
  GameObject* followed = map.targetObject();
  // Stays white unless an item of the followed object supplies its colour; with several, the last
  // one in the layout wins.
  glm::vec4 playerColor(1.0f);
  for (const MapPlacement& p : map.Layout()) {
    MapItem* item = p.item.Get();
    if (!item) continue;
    if (SameThing(item->gameObject(), followed)) {
      playerColor = item->color;
      continue;
    }
    // Layout offsets have y up from the map's centre, so y is negated.
    const glm::vec2 at = centre + glm::vec2(p.pixels.x, -p.pixels.y) * scale;
    PaintIcon(list, font, item->icon, at, item->size * scale, p.rotation, item->color);
    // Parking icons are left without a label, having their own letter. The text starts at the
    // icon's right edge and is raised by half its 14-unit height to centre it.
    if (auto* marker = dynamic_cast<MapMarker*>(item); marker && !marker->label.empty() && font && item->icon != "parking")
      list.AddText(font, 14.0f * scale, ImVec2(at.x + item->size * 0.5f * scale, at.y - 7.0f * scale), white,
                   marker->label.c_str());
  }
  std::vector<ImVec2> outline;
  for (const glm::vec2& m : rim) outline.push_back(V(toScreen(m)));
  // Drawn after the items, so the rim line lies over icons at the border.
  list.AddPolyline(outline.data(), static_cast<int>(outline.size()), IM_COL32(240, 240, 240, 230), ImDrawFlags_Closed,
                   std::max(2.0f, 3.0f * scale));
  // With rotateWithTarget set the arrow simply points up; otherwise it turns by the followed
  // object's heading.
  const float heading = followed && !map.rotateWithTarget ? HeadingDegrees(*followed) : 0.0f;
  PaintIcon(list, font, "player", centre, 26.0f * scale, heading, playerColor);
}

// The callback keeps a Ref, so a map destroyed later is noticed and skipped. The painter and font
// are held as plain pointers and must outlive it. Without a map the returned callback is empty.
UiPainter::ItemOverlay MinimapPainter::Overlay(World& world, ImFont* font, float scale) {
  // The map is looked up once per frame, not once per painted item.
  Minimap* found = Minimap::Find(world);
  if (!found) return {};
  Ref<Minimap> map = found;
  return [this, map, font, scale](const Graphic& graphic, const UiRect& rect, ImDrawList& list) {
    Minimap* m = map.Get();
    if (!m) return;
    const GameObject& object = graphic.gameObject();
    // The small map belongs on the Minimap's own object. In full screen that one is skipped and
    // the object named by fullScreenMap is painted instead.
    const bool small = &object == &m->gameObject() && !m->fullScreen();
    const bool full = m->fullScreen() && m->fullScreenMap.Get() == &object;
    if (small || full) Paint(*m, rect, list, font, scale);
  };
}

// Picks a shape by icon name, with `at` as its centre and `size` as its full width or less;
// unknown names end as a plain dot.
void MinimapPainter::PaintIcon(ImDrawList& list, ImFont* font, const std::string& icon, glm::vec2 at, float size,
                               float degrees, const glm::vec4& color) {
  const float r = size * 0.5f;
  const ImU32 fill = ToU32(color), dark = IM_COL32(20, 20, 24, 255), white = IM_COL32(255, 255, 255, 255);
  if (IsHeading(icon)) {
    const float a = glm::radians(degrees);
    // Upright, size 26 puts the tip 13 above the centre, the tail corners 9.75 to each side and
    // 10.4 below, and the notch 4.55 below.
    const glm::vec2 tip = at + Turn({0.0f, -r}, a), left = at + Turn({-r * 0.75f, r * 0.8f}, a);
    const glm::vec2 notch = at + Turn({0.0f, r * 0.35f}, a), right = at + Turn({r * 0.75f, r * 0.8f}, a);
    const ImVec2 shape[4] = {V(tip), V(right), V(notch), V(left)};
    // The notch makes the outline concave, so it is filled as two triangles sharing the line from
    // tip to notch.
    list.AddTriangleFilled(V(tip), V(right), V(notch), fill);
    list.AddTriangleFilled(V(tip), V(notch), V(left), fill);
    list.AddPolyline(shape, 4, white, ImDrawFlags_Closed, std::max(1.5f, size * 0.08f));
  } else if (icon == "checkpoint") {
    // Discs from large to small leave rings: size 20 has radii 10, 8 and 5.5, so a dark ring 2
    // wide surrounds a white one 2.5 wide.
    list.AddCircleFilled(V(at), r, dark);
    list.AddCircleFilled(V(at), r * 0.8f, white);
    list.AddCircleFilled(V(at), r * 0.55f, fill);
  } else if (icon == "parking") {
    list.AddRectFilled(V(at - glm::vec2(r)), V(at + glm::vec2(r)), fill, r * 0.3f);
    list.AddRect(V(at - glm::vec2(r)), V(at + glm::vec2(r)), white, r * 0.3f, 0, std::max(1.5f, size * 0.08f));
    if (font) {
      const ImVec2 t = font->CalcTextSizeA(size * 0.8f, 1e9f, 0.0f, "P");
      list.AddText(font, size * 0.8f, ImVec2(at.x - t.x * 0.5f, at.y - t.y * 0.5f), white, "P");
    }
  } else if (icon == "fire") {
    // A disc and a triangle above it merge into a flame in one colour; the small core goes on last
    // to stay visible.
    list.AddCircleFilled(V(at + glm::vec2(0.0f, r * 0.25f)), r * 0.7f, fill);
    list.AddTriangleFilled(V(at + glm::vec2(-r * 0.62f, 0.0f)), V(at + glm::vec2(0.0f, -r)),
                           V(at + glm::vec2(r * 0.62f, 0.0f)), fill);
    list.AddCircleFilled(V(at + glm::vec2(0.0f, r * 0.35f)), r * 0.35f, IM_COL32(255, 230, 90, 255));
  } else {
    list.AddCircleFilled(V(at), r * 0.6f, fill);
    list.AddCircle(V(at), r * 0.6f, white, 0, std::max(1.0f, size * 0.06f));
  }
}

}  // namespace fr
