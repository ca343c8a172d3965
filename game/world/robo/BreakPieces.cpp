/*
 * Flattens a model's drawn parts into direct children in two passes, gathering first and moving
 * after; Detached is set up front, so a second call returns at once.
 */
#include "game/world/robo/BreakPieces.h"

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void BreakPieces::Detach() {
  if (Detached) return;
  Detached = true;
  const fr::GameObject* keep = Keep.Get();
  std::vector<fr::GameObject*> found;
  for (fr::MeshRenderer* r : gameObject().GetComponentsInChildren<fr::MeshRenderer>(true)) {
    fr::GameObject& o = r->gameObject();
    // The root's own mesh stays put, since an object cannot become its own child.
    if (&o == &gameObject()) continue;
    if (keep && (&o == keep || o.transform().IsChildOf(keep->transform()))) continue;
    found.push_back(&o);
  }
  // Collected first: moving a piece must not change the walk over the tree.
  for (fr::GameObject* o : found) {
    o->transform().SetParent(&transform(), true);
    Pieces.emplace_back(o);
  }
  if (fr::Animator* animator = gameObject().GetComponent<fr::Animator>()) animator->SetEnabled(false);
}

}  // namespace game
