#pragma once
// FocusNavigation: put on the root of a screen (or a popup) whose buttons the keyboard and the
// gamepad drive. While it is active and enabled, UiFocus moves a focus over the buttons below it
// and presses them; `backButton` is the button that Escape / B presses.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class FocusNavigation final : public Component {
 public:
  // Pressed by Escape or the gamepad's B / Back while it can be reached (active, interactable,
  // not covered); none: those keys do nothing here.
  Ref<GameObject> backButton;
  // Focused first when the focus has nowhere to be; otherwise the top-left button.
  Ref<GameObject> firstSelected;

  // Registers with the world's UiFocus.
  void OnEnable() override;
  // Unregisters.
  void OnDisable() override;
};

}  // namespace fr
