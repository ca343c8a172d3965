/*
 * Switches pointer hits on or off, dirtying the layout only on a real change.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiSystem.h"

namespace fr {

void Graphic::SetRaycastTarget(bool on) {
  if (raycastTarget_ == on) return;
  raycastTarget_ = on;
  UiSystem::MarkLayoutDirty();
}

}  // namespace fr
