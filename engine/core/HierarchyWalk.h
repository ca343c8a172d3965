#pragma once
// Depth-first walks over object trees in hierarchy order (a parent before its children, children
// in sibling order), without recursion so deep trees cannot overflow the stack.
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace fr {

// Calls `visit(GameObject&)` for each root in order and for the objects below it; when `visit`
// returns false the object's children are skipped. `visit` must not change the hierarchy.
template <class Visit>
void WalkHierarchy(std::span<GameObject* const> roots, Visit&& visit) {
  std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!visit(*o)) continue;
    const std::vector<Transform*>& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

// The same walk from one root.
template <class Visit>
void WalkHierarchy(GameObject& root, Visit&& visit) {
  GameObject* const roots[] = {&root};
  WalkHierarchy(std::span<GameObject* const>(roots), visit);
}

}  // namespace fr
