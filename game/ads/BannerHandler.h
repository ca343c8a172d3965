#pragma once
// Put on a panel: the top banner is hidden while the panel is active and asked for again when it
// closes (subject to the mediation wrapper's rules).
#include "engine/core/Component.h"

namespace game {

class BannerHandler : public fr::Component {
 public:
  // Hides the banner, or logs "AdsManagerWrapper.Instance Is Not Initialized!!!!!!".
  void OnEnable() override;
  // Shows the banner at top centre, or logs the same error.
  void OnDisable() override;
};

}  // namespace game
