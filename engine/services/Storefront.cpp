/*
 * Simulates a store page whose state changes at once while its notifications wait in a queue.
 * Opening, closing and granting update the fields and post an action; OnInput later runs the
 * queue, and Raise passes the event to the handlers subscribed at that moment. Closing does not
 * withdraw notifications already posted.
 */
#include "engine/services/Storefront.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Calls the handlers subscribed when it runs (a copy, so a handler may unsubscribe itself).
template <class Map, class... Args>
void Raise(const Map& handlers, const Args&... args) {
  std::vector<int> tokens;
  for (const auto& [token, h] : handlers) tokens.push_back(token);
  for (int token : tokens) {
    // Looked up again for each token, since an earlier handler may have unsubscribed this one.
    auto it = handlers.find(token);
    if (it != handlers.end() && it->second) {
      // The copy keeps the callable alive if it erases its own map entry while running.
      auto handler = it->second;
      handler(args...);
    }
  }
}

}  // namespace

Storefront& Storefront::Of(World& world) {
  if (auto* s = world.GetSystem<Storefront>()) return *s;
  return world.AddSystem<Storefront>(world);
}

int Storefront::SubscribeStoreReady(Handler handler) {
  ready_[nextToken_] = std::move(handler);
  return nextToken_++;
}

int Storefront::SubscribeStorefrontExit(Handler handler) {
  exit_[nextToken_] = std::move(handler);
  return nextToken_++;
}

int Storefront::SubscribeCurrencyExchanged(PayloadHandler handler) {
  exchanged_[nextToken_] = std::move(handler);
  return nextToken_++;
}

// The three maps draw tokens from one counter, so a token matches at most one entry and the other
// erases do nothing.
void Storefront::Unsubscribe(int token) {
  ready_.erase(token);
  exit_.erase(token);
  exchanged_.erase(token);
}

void Storefront::OpenStore() {
  if (open_) return;
  open_ = true;
  Log::Info("Storefront: store opened for " + (userId_.empty() ? std::string("an unknown user") : userId_));
  queue_.Post(world_, 0.0, [this] { Raise(ready_); });
}

void Storefront::CloseStore() {
  if (!open_) return;
  open_ = false;
  Log::Info("Storefront: store closed");
  queue_.Post(world_, 0.0, [this] { Raise(exit_); });
}

bool Storefront::ExchangeCurrency(long long amount) {
  if (!open_ || amount < 0) return false;
  // Counted even when a replacement payload is sent: if the first grant is replaced, the next
  // built payload carries grant 2.
  ++grants_;
  std::string payload;
  if (nextPayload_) {
    payload = std::move(*nextPayload_);
    nextPayload_.reset();
  } else {
    payload = nlohmann::json{{"currencyEarned", amount}, {"userId", userId_}, {"grant", grants_}}.dump();
  }
  Log::Info("Storefront: sent " + payload);
  queue_.Post(world_, 0.0, [this, payload] { Raise(exchanged_, payload); });
  return true;
}

}  // namespace fr
