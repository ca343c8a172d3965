/*
 * Turns a button click into a flag that outlives the click.
 */
#include "game/ads/OpenAppHandle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"

namespace game {

void OpenAppHandle::OnStart() {
  fr::Button* button = gameObject().GetComponent<fr::Button>();
  if (!button) return;
  // Tested again at click time, because the listener may outlive this component.
  fr::Ref<OpenAppHandle> self(this);
  button->onClick.AddListener([self] {
    if (OpenAppHandle* handle = self.Get()) handle->AdHandle();
  });
}

void OpenAppHandle::AdHandle() { Constants::InAppPressed = true; }

}  // namespace game
