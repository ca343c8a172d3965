/*
 * Translates between objects and the textual paths that name them in the hierarchy. RelativePath
 * climbs from the descendant and builds each step with PathSegment; FindByPath goes down again,
 * resolving each step with FindSegment. Both take siblings in the order ChildObjects gives, so an
 * index holds only while same-named siblings keep their order.
 */
#include "engine/data/ObjectPath.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRefText.h"

namespace fr {

std::string ObjectPath(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

std::vector<GameObject*> ChildObjects(const GameObject& object) {
  std::vector<GameObject*> out;
  for (Transform* t : object.transform().children()) out.push_back(&t->gameObject());
  return out;
}

// Counts the same-named siblings before the object: among Wheel, Axle, Wheel the last one becomes
// "Wheel[1]", and the first stays plain "Wheel".
std::string PathSegment(const GameObject& object, const std::vector<GameObject*>& siblings) {
  int index = 0;
  for (GameObject* s : siblings) {
    if (s == &object) break;
    if (s->name == object.name) ++index;
  }
  return index == 0 ? object.name : object.name + "[" + std::to_string(index) + "]";
}

std::string RelativePath(const GameObject& ancestor, const GameObject& descendant) {
  std::string path;
  for (const GameObject* o = &descendant; o && o != &ancestor;) {
    const Transform* parent = o->transform().parent();
    // A hierarchy root has no parent to number it under, so the climb ends without adding its
    // name.
    if (!parent) break;
    std::string seg = PathSegment(*o, ChildObjects(parent->gameObject()));
    path = path.empty() ? seg : seg + "/" + path;
    o = &parent->gameObject();
  }
  return path;
}

GameObject* FindSegment(const std::vector<GameObject*>& candidates, std::string_view segment) {
  std::string_view name = segment;
  int index = 0;
  if (!segment.empty() && segment.back() == ']') {
    size_t open = segment.rfind('[');
    if (open != std::string_view::npos) {
      std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
      int parsed = 0;
      auto res = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
      // The whole bracket content must be a non-negative number. "Wheel[2]" gives name "Wheel" and
      // index 2, while "Wheel[x]" stays a plain name with index 0.
      if (!digits.empty() && res.ec == std::errc() && res.ptr == digits.data() + digits.size() && parsed >= 0) {
        name = segment.substr(0, open);
        index = parsed;
      }
    }
  }
  for (GameObject* c : candidates) {
    if (!c->IsAlive() || c->name != name) continue;
    // Each live match uses up one count: for index 1 the first Wheel lowers it to 0 and the second
    // is returned.
    if (index-- == 0) return c;
  }
  // A name that itself ends in "[k]" is matched literally as a fallback.
  if (name.size() != segment.size())
    for (GameObject* c : candidates)
      if (c->IsAlive() && c->name == segment) return c;
  return nullptr;
}

GameObject* FindByPath(GameObject& from, std::string_view path) {
  GameObject* current = &from;
  for (std::string_view seg = TakePathSegment(path); !seg.empty(); seg = TakePathSegment(path)) {
    // The first match is final: when a later segment fails, no other sibling is tried.
    current = FindSegment(ChildObjects(*current), seg);
    if (!current) return nullptr;
  }
  return current;
}

}  // namespace fr
