#pragma once
// SteeringControllerHandler: the in-mission settings panel. It chooses how vehicles are steered
// (the vehicle controller's mobile control type: touch buttons 0, tilt 1, steering wheel 2) and
// shows the choice on three buttons, opens the privacy-policy page and closes panels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class SteeringControllerHandler : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // The touch-buttons choice; a button on its object calls Arrows.
  fr::Ref<fr::Image> ButtonControlImage;
  // The tilt choice; a button on its object calls Tilt.
  fr::Ref<fr::Image> TiltControlImage;
  // The steering-wheel choice; a button on its object calls SteeringWheel.
  fr::Ref<fr::Image> SteeringControlImage;
  std::string ButtonPressedSprite;
  std::string ButtonUnPressedSprite;
  std::string TiltPressedSprite;
  std::string TiltUnPressedSprite;
  std::string SteeringPressedSprite;
  std::string SteeringUnPressedSprite;
  // Shown only while the matching choice is set.
  fr::Ref<fr::GameObject> ButtonHighlited;
  fr::Ref<fr::GameObject> TiltHighlited;
  fr::Ref<fr::GameObject> SteeringHighlited;

  // Binds the three buttons the first time only, then refreshes them from the current setting.
  void OnEnable() override;

  // Button sound, touch buttons chosen, buttons refreshed.
  void Arrows();
  // Button sound, tilt chosen, buttons refreshed.
  void Tilt();
  // Button sound, steering wheel chosen, buttons refreshed.
  void SteeringWheel();
  // Button sound, then the privacy-policy page opens in the system browser (http and https
  // addresses only; anything else is refused with an error line).
  void Btn_PrivacyPolicy();
  // Requests an interstitial advert, plays the button sound and hides the panel (when given).
  void HidePanel(fr::Ref<fr::GameObject> panel);

  // Pressed sprite and highlight for the current choice, unpressed sprites and no highlight for
  // the others; any choice but 0, 1 and 2 changes nothing.
  void RefreshButtons();

 private:
  void Choose(int type);
  bool bound_ = false;
};

}  // namespace game
