#pragma once
// The minimap model: the object it follows (the player of the moment), its interface root (a
// RectTransform whose anchored position moves the whole map on screen), the items it shows and a
// full-screen map with its own path line. Showing and hiding the minimap is done through its
// object. The renderer draws Layout().
//
// Map space: centred on the followed object; world +X is map right and world +Z map up, turned
// with the followed object's heading while rotateWithTarget is set (its heading then points up).
// `range` world metres reach the rim (fullScreenRange while the full-screen map is open).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EventOf.h"
#include "engine/minimap/MapPlacement.h"

namespace fr {

class LineRenderer;
class MapItem;
class RectTransform;

class Minimap : public Component {
 public:
  // --- designer fields ---
  Ref<GameObject> target;          // followed object
  Ref<RectTransform> uiRoot;       // empty: the RectTransform on this object
  float range = 60.0f;             // metres from the centre to the rim
  bool rotateWithTarget = true;
  bool circular = true;            // the rim is a circle (else the square's edge)
  Ref<GameObject> fullScreenMap;   // shown exactly while the full-screen map is open
  Ref<LineRenderer> fullScreenLine;  // the path drawn on the full-screen map
  float fullScreenRange = 300.0f;
  Ref<GameObject> mapGeometry;     // what the map's picture shows from above (the city); empty: everything
  std::vector<Ref<LineRenderer>> routeLines;  // drawn on the map too while active, inside its rim
  EventOf<bool> onFullScreenChanged; // true when it opens, false when it closes

  // Follows another object from now on (nullptr: none; the map then centres on the world origin).
  void SetTarget(GameObject* object) { target = object; }
  GameObject* targetObject() const { return target.Get(); }

  // The interface root: uiRoot, else the RectTransform on this object, else nullptr.
  RectTransform* root() const;
  // Moves the interface root; without a root it logs "Minimap <path> has no interface root" and
  // returns false.
  bool SetAnchoredPosition(glm::vec2 position);
  // (0, 0) without a root.
  glm::vec2 anchoredPosition() const;

  // Puts a removed item back / takes it off the map; false for nullptr.
  bool AddItem(MapItem* item);
  bool RemoveItem(MapItem* item);
  // The items of this world that are shown, in the order they were enabled.
  std::vector<MapItem*> Items() const;

  // Opens or closes the full-screen map (its object follows; onFullScreenChanged on a change).
  void ShowFullScreen(bool open);
  bool fullScreen() const { return fullScreen_; }

  // A world point in map space (see above); the rim is at length 1.
  glm::vec2 WorldToMap(const glm::vec3& world) const;
  // The world point (at height 0) that WorldToMap takes to `map`.
  glm::vec3 MapToWorld(glm::vec2 map) const;
  // Where each shown item goes: items beyond the rim are left out unless they clamp to it.
  std::vector<MapPlacement> Layout() const;

  // The first active and enabled minimap of the world, or nullptr.
  static Minimap* Find(World& world);

 private:
  float HeadingDegrees(const GameObject& o) const;

  bool fullScreen_ = false;
};

}  // namespace fr
