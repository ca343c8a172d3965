#pragma once
// UiOverlapCheck: finds the places where a screen's layout collides. An element is an active,
// enabled interactable (a selectable, joystick, event trigger, drag surface or scroll view) or a
// text with something to show, on an enabled canvas. Two elements collide when their screen rects
// share more than `tolerance` pixels on both axes, unless one lies inside the other in the
// hierarchy (a button's label, a slider's handle).
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace fr {

class GameObject;
class World;

// Two elements whose rects overlap, each named by its path from the root.
struct UiOverlap {
  std::string first;
  std::string second;
  UiRect firstRect;
  UiRect secondRect;
  // "first / second", the way checks and scenarios print it.
  std::string Describe() const;
};

class UiOverlapCheck {
 public:
  // Every visible element of the world, in hierarchy order.
  static std::vector<GameObject*> Elements(World& world);
  // Every colliding pair of visible elements, in hierarchy order; empty for a clean layout.
  static std::vector<UiOverlap> Find(World& world, float tolerance = 0.5f);
  // The object's path from its root ("HUD/GamePlay/SirenButton").
  static std::string PathOf(const GameObject& object);
};

}  // namespace fr
