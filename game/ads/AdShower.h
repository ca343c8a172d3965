#pragma once
// Put on a panel: shows or hides adverts 0.3 real seconds after the panel opens and undoes the
// rectangle banner and the banner hiding when it closes.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

class AdShower : public fr::Component {
 public:
  // Seconds of real time between the panel opening and the advert requests.
  static constexpr double DelaySeconds = 0.3;

  bool ShowBanner = false;
  bool ShowRectBanner = false;
  bool ShowIntestitial = false;
  bool HideBanner = false;

  // Starts the delayed advert requests.
  void OnEnable() override;
  // Hides the rectangle banner it showed and brings back the banner it hid.
  void OnDisable() override;

 private:
  fr::Sequence ShowAds();
};

}  // namespace game
