#pragma once
// The rewards-storefront SDK, simulated offline: one store per world with a user id, a store page
// that opens and closes, and currency grants. Its notifications (store ready, storefront exit,
// currency exchanged with a JSON payload) are raised on the main thread in a later frame than
// the call that caused them, once per subscribed handler. Every grant is written to the log as
// "Storefront: sent <payload>". Test switch: SetNextPayload replaces the next grant's payload.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/services/ServiceQueue.h"

namespace fr {

class Storefront final : public WorldSystem {
 public:
  using Handler = std::function<void()>;
  using PayloadHandler = std::function<void(const std::string& payload)>;

  explicit Storefront(World& world) : world_(world) {}
  // The world's storefront, added on first use.
  static Storefront& Of(World& world);

  // Each returns a token (never 0) for Unsubscribe.
  int SubscribeStoreReady(Handler handler);
  int SubscribeStorefrontExit(Handler handler);
  int SubscribeCurrencyExchanged(PayloadHandler handler);
  // Removes the handler of that token; unknown tokens are ignored. A notification already due
  // does not reach a handler removed before it is raised.
  void Unsubscribe(int token);
  // Handlers subscribed now (all three kinds).
  std::size_t Subscribers() const { return ready_.size() + exit_.size() + exchanged_.size(); }

  // The id the store knows the player by.
  void SetUserId(const std::string& id) { userId_ = id; }
  const std::string& userId() const { return userId_; }

  // Opens the store page; store ready follows in a later frame. Does nothing while open.
  void OpenStore();
  // Closes the store page; storefront exit follows in a later frame. Does nothing while closed.
  void CloseStore();
  // True while the store page is open.
  bool isOpen() const { return open_; }
  // Grants `amount` game coins (0 or more) while the store is open: the payload
  // {"currencyEarned": amount, "userId": ..., "grant": n} is raised in a later frame. False
  // (nothing sent) while closed or for a negative amount.
  bool ExchangeCurrency(long long amount);
  // Grants sent in this world.
  int grants() const { return grants_; }
  // Test switch: the next grant sends this text as its payload instead.
  void SetNextPayload(std::string payload) { nextPayload_ = std::move(payload); }

  void OnInput(World& world) override { queue_.Run(world); }

 private:
  World& world_;
  ServiceQueue queue_;
  std::map<int, Handler> ready_, exit_;
  std::map<int, PayloadHandler> exchanged_;
  int nextToken_ = 1;
  std::string userId_;
  bool open_ = false;
  int grants_ = 0;
  std::optional<std::string> nextPayload_;
};

}  // namespace fr
