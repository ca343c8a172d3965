// Storefront currency payloads: a payload the storefront sends to a registered screen credits
// exactly the whole number its "currencyEarned" field holds (within 32 bits), or nothing, and
// never misbehaves however long or strange the text.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/Storefront.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"
#include "game/ads/ScutiManager.h"
#include "game/core/Constants.h"
#include "game/frontend/NumericField.h"

namespace {

constexpr int kBalance = 1000;

// One world for every input: a registered ScutiManager and the store kept open.
fr::World& StoreWorld() {
  static std::unique_ptr<fr::World> world = [] {
    game::RegisterGameTypes();
    auto app = std::make_shared<fr::AppContext>();
    fr::PreferenceStore::OpenIn(*app, fr::fuzz::Scratch() / "prefs.db");
    auto w = std::make_unique<fr::World>(app);
    w->CreateObject("ScutiManager")->AddComponent<game::ScutiManager>();
    w->Step(1.0 / 60.0);
    fr::Storefront::Of(*w).OpenStore();
    w->Step(1.0 / 60.0);
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fr::World& world = StoreWorld();
  const std::string payload = fr::fuzz::Text(data, size);
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world);
  prefs.SetInt(game::Constants::CoinsKey, kBalance);
  fr::Storefront& store = fr::Storefront::Of(world);
  store.SetNextPayload(payload);
  if (!store.ExchangeCurrency(0)) {
    std::fprintf(stderr, "fuzz_storefront_payload: the open store refused a grant\n");
    std::abort();
  }
  world.Step(1.0 / 60.0);
  const std::optional<int> amount = game::ExtractNumericValue(payload, game::Constants::CoinsEarnedKey);
  const long long expected = amount ? std::min<long long>(static_cast<long long>(kBalance) + *amount, INT32_MAX) : kBalance;
  const int coins = prefs.GetInt(game::Constants::CoinsKey, -1);
  if (coins != expected || (amount && *amount < 0)) {
    std::fprintf(stderr, "fuzz_storefront_payload: balance %d after the grant, %lld expected\n", coins, expected);
    std::abort();
  }
  return 0;
}
