/*
 * Converts between world and map space and works out where each shown item's icon goes. WorldToMap
 * takes the offset from the target, turns it by the target's heading and divides by the range in
 * use; MapToWorld undoes those steps in reverse order. Layout passes the shown items through
 * WorldToMap, drops or clamps those past the rim, then scales to pixels.
 */
#include "engine/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/minimap/MapItem.h"
#include "engine/ui/RectTransform.h"

namespace fr {

RectTransform* Minimap::root() const {
  if (RectTransform* r = uiRoot.Get()) return r;
  return gameObject().GetComponent<RectTransform>();
}

bool Minimap::SetAnchoredPosition(glm::vec2 position) {
  RectTransform* r = root();
  if (!r) {
    std::string path = gameObject().name;
    for (const Transform* t = transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    Log::Error("Minimap " + path + " has no interface root");
    return false;
  }
  r->SetAnchoredPosition(position);
  return true;
}

glm::vec2 Minimap::anchoredPosition() const {
  RectTransform* r = root();
  return r ? r->anchoredPosition() : glm::vec2(0.0f);
}

bool Minimap::AddItem(MapItem* item) {
  if (!item) return false;
  item->Restore();
  return true;
}

bool Minimap::RemoveItem(MapItem* item) {
  if (!item) return false;
  item->Remove();
  return true;
}

std::vector<MapItem*> Minimap::Items() const { return MapItem::ShownItems(world()); }

void Minimap::ShowFullScreen(bool open) {
  // Set even when the state is unchanged, so a map object switched elsewhere is brought back in
  // line; the event below fires only on a real change.
  if (GameObject* map = fullScreenMap.Get()) map->SetActive(open);
  if (open == fullScreen_) return;
  fullScreen_ = open;
  onFullScreenChanged.Invoke(open);
}

float Minimap::HeadingDegrees(const GameObject& o) const {
  const glm::vec3 f = o.transform().forward();
  // Facing straight up or down leaves no horizontal direction to measure, so the heading counts as
  // 0.
  if (std::fabs(f.x) + std::fabs(f.z) < 1e-6f) return 0.0f;
  // With x first, 0 is world +Z and 90 is world +X, clockwise seen from above.
  return glm::degrees(std::atan2(f.x, f.z));
}

glm::vec2 Minimap::WorldToMap(const glm::vec3& worldPoint) const {
  const GameObject* t = target.Get();
  const glm::vec3 centre = t ? t->transform().position() : glm::vec3(0.0f);
  glm::vec2 rel(worldPoint.x - centre.x, worldPoint.z - centre.z);
  if (rotateWithTarget && t) {
    // Turn the map so that the heading points up: rotate by the heading, clockwise positive.
    const float a = glm::radians(HeadingDegrees(*t));
    const float c = std::cos(a), s = std::sin(a);
    // Heading 90 with a point 30 m towards +X: (30, 0) becomes (0, 30), straight up, and a range
    // of 60 makes it (0, 0.5).
    rel = glm::vec2(rel.x * c - rel.y * s, rel.x * s + rel.y * c);
  }
  const float r = fullScreen_ ? fullScreenRange : range;
  return r > 0.0f ? rel / r : glm::vec2(0.0f);
}

glm::vec3 Minimap::MapToWorld(glm::vec2 map) const {
  const GameObject* t = target.Get();
  const glm::vec3 centre = t ? t->transform().position() : glm::vec3(0.0f);
  glm::vec2 rel = map * (fullScreen_ ? fullScreenRange : range);
  if (rotateWithTarget && t) {
    // The inverse of WorldToMap's turn.
    const float a = glm::radians(HeadingDegrees(*t));
    const float c = std::cos(a), s = std::sin(a);
    rel = glm::vec2(rel.x * c + rel.y * s, -rel.x * s + rel.y * c);
  }
  return glm::vec3(centre.x + rel.x, 0.0f, centre.z + rel.y);
}

std::vector<MapPlacement> Minimap::Layout() const {
  std::vector<MapPlacement> out;
  glm::vec2 half(0.0f);
  if (RectTransform* r = root()) {
    half = r->rect().size() * 0.5f;
  }
  const GameObject* t = target.Get();
  const float mapTurn = (rotateWithTarget && t) ? HeadingDegrees(*t) : 0.0f;
  for (MapItem* item : Items()) {
    MapPlacement p;
    p.item = item;
    p.position = WorldToMap(item->transform().position());
    // At (0.9, 0.9) the circle's reach is about 1.27, out of range, while the square's is 0.9,
    // still inside.
    const float reach = circular ? glm::length(p.position) : std::max(std::fabs(p.position.x), std::fabs(p.position.y));
    if (reach > 1.0f) {
      if (!item->clampToBorder) continue;
      // Dividing both parts by the reach keeps the direction: (1.5, 2) on a circle has reach 2.5
      // and lands at (0.6, 0.8).
      p.position /= reach;
      p.clamped = true;
    }
    p.pixels = p.position * half;
    if (item->rotateWithObject) {
      // The difference of two headings can pass half a turn, so it is wrapped: 170 minus -170 is
      // 340, which becomes -20.
      float turn = std::fmod(HeadingDegrees(item->gameObject()) - mapTurn, 360.0f);
      if (turn > 180.0f) turn -= 360.0f;
      if (turn <= -180.0f) turn += 360.0f;
      p.rotation = turn;
    }
    out.push_back(p);
  }
  return out;
}

Minimap* Minimap::Find(World& world) {
  for (Minimap* m : world.FindObjectsOfType<Minimap>())
    if (m->isActiveAndEnabled()) return m;
  return nullptr;
}

}  // namespace fr
