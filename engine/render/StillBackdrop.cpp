/*
 * Tells whether any listed panel is active; empty lists and unresolved references count as not
 * showing.
 */
#include "engine/render/StillBackdrop.h"

#include "engine/core/GameObject.h"

namespace fr {

bool StillBackdrop::Showing() const {
  for (const Ref<GameObject>& panel : panels)
    if (const GameObject* p = panel.Get(); p && p->activeInHierarchy()) return true;
  return false;
}

}  // namespace fr
