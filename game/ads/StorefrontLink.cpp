/*
 * Ties one screen to the storefront and holds the helpers its handlers use. Connect keeps the
 * subscription tokens and the world, and Disconnect uses both to undo it. The user id and the coin
 * balance live in the preference store, so they outlast the screen. The banner helpers go through
 * the ads wrapper and log the caller's text when there is none.
 */
#include "game/ads/StorefrontLink.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/Storefront.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/core/SaturatingAdd.h"
#include "game/frontend/NumericField.h"

namespace game {

std::string StorefrontLink::Connect(fr::World& world, std::function<void()> ready, std::function<void()> exit,
                                    std::function<void(const std::string&)> exchanged) {
  // Must come before the tokens are overwritten, or the earlier handlers could no longer be
  // removed.
  Disconnect();
  world_ = &world;
  fr::Storefront& store = fr::Storefront::Of(world);
  tokens_[0] = store.SubscribeStoreReady(std::move(ready));
  tokens_[1] = store.SubscribeStorefrontExit(std::move(exit));
  const std::string id = UserId(world);
  store.SetUserId(id);
  tokens_[2] = store.SubscribeCurrencyExchanged(std::move(exchanged));
  return id;
}

void StorefrontLink::Disconnect() {
  // A null world means not connected, so the destructor can safely repeat an earlier Disconnect.
  if (!world_) return;
  if (fr::Storefront* store = world_->GetSystem<fr::Storefront>())
    for (int token : tokens_) store->Unsubscribe(token);
  world_ = nullptr;
}

std::string StorefrontLink::UserId(fr::World& world) {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world);
  // A saved id is returned as it stands, so the installation keeps the same one at every visit.
  if (prefs.HasKey(Constants::ScutiUserIDKey)) return prefs.GetString(Constants::ScutiUserIDKey);
  const std::string id = NewGuid();
  prefs.SetString(Constants::ScutiUserIDKey, id);
  return id;
}

std::string StorefrontLink::NewGuid() {
  // An identity, not game state: it comes from the system's entropy, not the seeded game random.
  std::random_device entropy;
  uint8_t b[16];
  for (int i = 0; i < 16; i += 4) {
    // One 32-bit draw fills four bytes, lowest first: 0x11223344 is stored as 44, 33, 22, 11.
    const uint32_t v = entropy();
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  // Keeps the low four bits and fixes the high ones, so 0xb7 becomes 0x47 and the third group
  // starts with 4.
  b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
  // Fixes only the top two bits: 0xff becomes 0xbf, and the fourth group starts with 8, 9, a or b.
  b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
  // Room for 32 digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

void StorefrontLink::CreditExchange(fr::World& world, const std::string& payload) {
  fr::Log::Error("Payload--------" + payload);
  const std::optional<int> amount = ExtractNumericValue(payload, Constants::CoinsEarnedKey);
  if (!amount) {
    fr::Log::Error("Currency Earned : none (no readable " + std::string(Constants::CoinsEarnedKey) + ")");
    return;
  }
  fr::Log::Error("Currency Earned : " + std::to_string(*amount));
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world);
  // Added to the balance read at this moment; a sum beyond the int range stops at the limit
  // instead of wrapping.
  prefs.SetInt(Constants::CoinsKey, SaturatingAdd(prefs.GetInt(Constants::CoinsKey, 0), *amount));
}

void StorefrontLink::HideBanner(const char* missing) {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->HideBanner();
  else
    fr::Log::Error(missing);
}

void StorefrontLink::ShowBanner(const char* missing) {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  else
    fr::Log::Error(missing);
}

}  // namespace game
