#pragma once
// The one message box that announces rewards. It survives scene loads; its follow-up action runs
// once when the player closes it, and closing it sets the time scale back to 1.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class RewardPopup : public fr::Component {
 public:
  // The popup; set before its first frame.
  static inline fr::Ref<RewardPopup> Instance;

  // The panel that is shown and hidden.
  fr::Ref<fr::GameObject> PopupPanel;
  // Receives the reward text.
  fr::Ref<fr::Text> Description;
  // Runs once when the popup is closed, then is cleared; set it right after ShowPopup.
  std::function<void()> SecondaryAction;

  // Publishes Instance and makes the object survive scene loads.
  void OnStart() override;
  // Clears Instance when it is still this popup.
  void OnDestroy() override;

  // Hides the screen's native-advert icons, shows `RewardDescription` and opens the panel.
  void ShowPopup(const std::string& RewardDescription);
  // Time scale back to 1, panel closed, then PerformSecondaryAction.
  void HidePopup();
  // Runs and clears SecondaryAction (or logs "Secondary Action Not Assigned"), then asks the
  // screen's native-advert holder to update its icons.
  void PerformSecondaryAction();
};

}  // namespace game
