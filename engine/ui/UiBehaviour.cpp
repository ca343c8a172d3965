/*
 * Brackets the subclass hooks so that both run while the component is registered with its
 * UiSystem.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace fr {

void UiBehaviour::OnEnable() {
  ui().Register(*this);
  OnUiEnable();
}

void UiBehaviour::OnDisable() {
  OnUiDisable();
  ui().Unregister(*this);
}

UiSystem& UiBehaviour::ui() const { return UiSystem::Of(world()); }

}  // namespace fr
