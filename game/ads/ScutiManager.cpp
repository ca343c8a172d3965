/*
 * Passes storefront events on to StorefrontLink's shared helpers, from OnStart until the object is
 * destroyed.
 */
#include "game/ads/ScutiManager.h"

namespace game {

void ScutiManager::OnStart() {
  GUid = storefront_.Connect(
      world(), [this] { OnStoreReady(); }, [this] { OnScutiExit(); },
      [this](const std::string& payload) { OnCurencyExchanged(payload); });
}

// The handlers capture this object, so they are removed before it goes.
void ScutiManager::OnDestroy() { storefront_.Disconnect(); }

void ScutiManager::OnStoreReady() { StorefrontLink::HideBanner(); }

void ScutiManager::OnScutiExit() { StorefrontLink::ShowBanner(); }

void ScutiManager::OnCurencyExchanged(const std::string& payload) { StorefrontLink::CreditExchange(world(), payload); }

}  // namespace game
