#pragma once
// The storefront registration of a scene without the main menu: the installation's user id, the
// banner hidden while the store is up and shown again when it closes, and the coins the
// storefront grants added to the saved balance. A scene holds this or the main menu, not both.
#include <string>

#include "engine/core/Component.h"
#include "game/ads/StorefrontLink.h"

namespace game {

class ScutiManager : public fr::Component {
 public:
  // The storefront user id of this installation.
  std::string GUid;
  // Key of the saved user id (same text as Constants::ScutiUserIDKey).
  std::string ScutiUserIDKey = "ScutiUserID";
  // The payload's amount field (same text as Constants::CoinsEarnedKey).
  std::string CoinsEarnedKey = "currencyEarned";
  // The saved balance (same text as Constants::CoinsKey).
  std::string CoinsKey = "Coins";

  // Ready and exit handlers, the user id (read, or made once and saved) handed to the
  // storefront, then the currency handler.
  void OnStart() override;
  // Removes the three handlers.
  void OnDestroy() override;

  // Store up: the banner is hidden (or "AdsManagerWrapper Is Not Initialized!!!").
  void OnStoreReady();
  // Store closed: the banner comes back at top centre (or the same error).
  void OnScutiExit();
  // Logs the payload and its amount, then adds the amount to "Coins"; an unreadable payload
  // credits nothing.
  void OnCurencyExchanged(const std::string& payload);

 private:
  StorefrontLink storefront_;
};

}  // namespace game
