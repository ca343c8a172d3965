/*
 * Lists pairs of visible UI elements whose screen rects collide. Elements reduces the world's
 * active objects to those with a live control or non-empty text, an enabled canvas and a rect with
 * area. Find measures each of them once, then compares them pairwise, running the cheap rect test
 * before the hierarchy walks and the hit test.
 */
#include "engine/ui/UiOverlapCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace fr {
namespace {

template <class T>
bool HasLive(const GameObject& o) {
  for (T* c : o.GetComponents<T>())
    if (c->isActiveAndEnabled()) return true;
  return false;
}

bool IsElement(const GameObject& o) {
  if (HasLive<Selectable>(o) || HasLive<Joystick>(o) || HasLive<EventTrigger>(o) || HasLive<DragSurface>(o) ||
      HasLive<ScrollRect>(o))
    return true;
  for (Text* t : o.GetComponents<Text>())
    if (t->isActiveAndEnabled() && !t->text().empty()) return true;
  return false;
}

bool Related(const GameObject& a, const GameObject& b) {
  return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

}  // namespace

std::string UiOverlap::Describe() const { return first + " / " + second; }

std::string UiOverlapCheck::PathOf(const GameObject& object) {
  std::string path = object.name;
  // Walking up, each parent's name goes in front: "c", then "b/c", then "a/b/c".
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

namespace {
// The outermost canvas object above `o` (its screen), or null.
const GameObject* ScreenRoot(const GameObject& o) {
  const GameObject* root = nullptr;
  // The walk does not stop at the first canvas; a later match overwrites it, so a nested canvas
  // yields to the one above.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) root = &t->gameObject();
  return root;
}
}  // namespace

std::vector<GameObject*> UiOverlapCheck::Elements(World& world) {
  UiSystem& ui = UiSystem::Of(world);
  std::vector<GameObject*> out;
  for (GameObject* o : world.AllObjects(false)) {
    if (!o->activeInHierarchy() || !IsElement(*o)) continue;
    Canvas* canvas = ui.CanvasOf(*o);
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    const UiRect r = ui.ScreenRect(*o);
    if (r.width() <= 0.0f || r.height() <= 0.0f) continue;
    out.push_back(o);
  }
  return out;
}

std::vector<UiOverlap> UiOverlapCheck::Find(World& world, float tolerance) {
  UiSystem& ui = UiSystem::Of(world);
  const std::vector<GameObject*> elements = Elements(world);
  std::vector<UiRect> rects;
  rects.reserve(elements.size());
  for (GameObject* o : elements) rects.push_back(ui.ScreenRect(*o));
  std::vector<UiOverlap> out;
  // Starting j after i visits each pair once and never pairs an element with itself; 4 elements
  // make 6 pairs.
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const UiRect shared = rects[i].Intersect(rects[j]);
      // Being thin on one axis is enough to dismiss a pair: at a tolerance of 0.5, an overlap of
      // 30 by 0.4 pixels is dropped.
      if (shared.width() <= tolerance || shared.height() <= tolerance) continue;
      if (Related(*elements[i], *elements[j])) continue;
      // On two screens where one covers the other there (a popup over a menu), the player sees
      // only the top one.
      const GameObject* rootI = ScreenRoot(*elements[i]);
      const GameObject* rootJ = ScreenRoot(*elements[j]);
      if (rootI != rootJ) {
        // One point, the centre of the shared area, decides: (10, 10) to (30, 20) is tested at
        // (20, 15). If nothing is hit there, or a third screen is, the pair is still reported.
        const GameObject* hit = ui.HitTest((shared.min + shared.max) * 0.5f);
        const GameObject* hitRoot = hit ? ScreenRoot(*hit) : nullptr;
        if (hitRoot && (hitRoot == rootI || hitRoot == rootJ)) continue;
      }
      out.push_back({PathOf(*elements[i]), PathOf(*elements[j]), rects[i], rects[j]});
    }
  return out;
}

}  // namespace fr
