#include "engine/ui/Button.h"

namespace fr {

void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace fr
