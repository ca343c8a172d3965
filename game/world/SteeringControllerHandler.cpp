/*
 * A click on one of the three choice images plays a sound, writes the control type to the world's
 * VehicleSettings and redraws all three choices from what is stored there. The component keeps no
 * copy of the choice, so enabling the panel again also shows a change made elsewhere. The click
 * listeners are added on the first enable; the privacy page and the closing of panels are
 * independent of this path.
 */
#include "game/world/SteeringControllerHandler.h"

#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"

namespace game {

namespace {
void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
}

void Show(const fr::Ref<fr::Image>& image, const std::string& sprite, const fr::Ref<fr::GameObject>& highlight,
          bool chosen) {
  if (fr::Image* i = image.Get()) i->SetSprite(sprite);
  if (fr::GameObject* h = highlight.Get()) h->SetActive(chosen);
}

fr::Button* ButtonOf(const fr::Ref<fr::Image>& image) {
  fr::Image* i = image.Get();
  return i ? i->gameObject().GetComponent<fr::Button>() : nullptr;
}
}  // namespace

void SteeringControllerHandler::OnEnable() {
  // Enabling can happen many times; without this flag the listeners would pile up and one click
  // would run the choice repeatedly.
  if (!bound_) {
    bound_ = true;
    // The listeners hold this Ref and resolve it at each click, so a click that arrives after the
    // component is gone does nothing.
    fr::Ref<SteeringControllerHandler> self(this);
    auto bind = [&self](const fr::Ref<fr::Image>& image, void (SteeringControllerHandler::*choose)()) {
      if (fr::Button* button = ButtonOf(image))
        button->onClick.AddListener([self, choose] {
          if (SteeringControllerHandler* handler = self.Get()) (handler->*choose)();
        });
    };
    bind(ButtonControlImage, &SteeringControllerHandler::Arrows);
    bind(TiltControlImage, &SteeringControllerHandler::Tilt);
    bind(SteeringControlImage, &SteeringControllerHandler::SteeringWheel);
  }
  RefreshButtons();
}

void SteeringControllerHandler::RefreshButtons() {
  const int type = fr::VehicleSettings::Of(world()).mobileControlType();
  // An unknown type leaves before any sprite is touched; otherwise all three choices would be
  // drawn as unpressed.
  if (type != fr::VehicleSettings::kTouchButtons && type != fr::VehicleSettings::kTilt &&
      type != fr::VehicleSettings::kSteeringWheel)
    return;
  const bool buttons = type == fr::VehicleSettings::kTouchButtons;
  const bool tilt = type == fr::VehicleSettings::kTilt;
  const bool wheel = type == fr::VehicleSettings::kSteeringWheel;
  Show(ButtonControlImage, buttons ? ButtonPressedSprite : ButtonUnPressedSprite, ButtonHighlited, buttons);
  Show(TiltControlImage, tilt ? TiltPressedSprite : TiltUnPressedSprite, TiltHighlited, tilt);
  Show(SteeringControlImage, wheel ? SteeringPressedSprite : SteeringUnPressedSprite, SteeringHighlited, wheel);
}

void SteeringControllerHandler::Choose(int type) {
  PlayButtonSound();
  // Must come before the refresh, which reads the type back from the settings.
  fr::VehicleSettings::Of(world()).SetMobileControlType(type);
  RefreshButtons();
}

void SteeringControllerHandler::Arrows() { Choose(fr::VehicleSettings::kTouchButtons); }

void SteeringControllerHandler::Tilt() { Choose(fr::VehicleSettings::kTilt); }

void SteeringControllerHandler::SteeringWheel() { Choose(fr::VehicleSettings::kSteeringWheel); }

void SteeringControllerHandler::Btn_PrivacyPolicy() {
  PlayButtonSound();
  fr::Device::OpenUrl(Constants::PrivacyPolicyLink(world()));
}

void SteeringControllerHandler::HidePanel(fr::Ref<fr::GameObject> panel) {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get()) ads->ShowInterstitial();
  PlayButtonSound();
  if (fr::GameObject* p = panel.Get()) p->SetActive(false);
}

}  // namespace game
