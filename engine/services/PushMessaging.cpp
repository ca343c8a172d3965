/*
 * Issues one push token and passes messages to subscribers through a queue. Token notices,
 * registrations and messages are posted to queue_ and run from OnInput, not from inside the
 * subscribing or delivering call. The token state goes from none, through registering_, to a set
 * token_; a failed registration falls back to none. Both handler maps draw ids from the one
 * nextId_ counter, so an id names a single subscription and Unsubscribe can try both maps.
 */
#include "engine/services/PushMessaging.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AppServices.h"
#include "engine/services/ServiceSettings.h"

namespace fr {
namespace {
constexpr uint64_t kSeedSalt = 0x7075736870757368ull;  // keeps the token apart from the game's draws
constexpr char kTokenAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}  // namespace

PushMessaging& PushMessaging::Of(World& world) {
  if (auto* p = world.GetSystem<PushMessaging>()) return *p;
  return world.AddSystem<PushMessaging>(world);
}

PushMessaging::PushMessaging(World& world) : world_(world), log_(AnalyticsLog::Of(world)) {}

void PushMessaging::Seed(uint64_t seed) {
  random_.Seed(seed);
  seeded_ = true;
}

std::string PushMessaging::MakeToken() {
  // An earlier Seed call wins, since it sets seeded_.
  if (!seeded_) Seed(world_.random().seed() ^ kSeedSalt);
  std::string token;
  token.reserve(TokenLength);
  for (std::size_t i = 0; i < TokenLength; ++i) token += kTokenAlphabet[random_.Range(0, 64)];
  return token;
}

PushMessaging::SubscriptionId PushMessaging::SubscribeTokenReceived(std::function<void(const std::string&)> onToken) {
  const SubscriptionId id = nextId_++;
  tokenHandlers_[id] = std::move(onToken);
  // While no token exists, the registration's NotifyToken(0) reaches this handler too, even when
  // another subscriber started it.
  if (token_)
    queue_.Post(world_, 0.0, [this, id] { NotifyToken(id); });
  else
    StartRegistration();
  return id;
}

PushMessaging::SubscriptionId PushMessaging::SubscribeMessageReceived(std::function<void(const Message&)> onMessage) {
  const SubscriptionId id = nextId_++;
  messageHandlers_[id] = std::move(onMessage);
  return id;
}

void PushMessaging::Unsubscribe(SubscriptionId id) {
  tokenHandlers_.erase(id);
  messageHandlers_.erase(id);
}

void PushMessaging::StartRegistration() {
  if (registering_) return;
  registering_ = true;
  const double delay = ServiceSettings::Seconds(Settings::Of(world_), "push.token_delay_seconds", 0.5);
  const bool fails = registrationFails_;
  queue_.Post(world_, delay, [this, fails] {
    // Cleared on failure as well, so the next token subscription can start another attempt. The
    // forced failure was captured at the start, while service availability is read only now.
    registering_ = false;
    if (fails || !AppServices::DependenciesAvailable(Settings::Of(world_))) {
      Log::Warning("Push messaging registration failed: no token");
      return;
    }
    token_ = MakeToken();
    log_.Append("push", "token_received");
    NotifyToken(0);
  });
}

void PushMessaging::NotifyToken(SubscriptionId only) {
  if (!token_) return;
  std::vector<SubscriptionId> ids;
  // Ids start at 1, so 0 can stand for all handlers. They are gathered before any call because a
  // handler may change the map, and looked up again so that one removed meanwhile is skipped.
  for (const auto& entry : tokenHandlers_)
    if (only == 0 || entry.first == only) ids.push_back(entry.first);
  const std::string token = *token_;
  for (SubscriptionId id : ids) {
    auto it = tokenHandlers_.find(id);
    if (it != tokenHandlers_.end() && it->second) it->second(token);
  }
}

void PushMessaging::DeliverMessage(Message message) {
  queue_.Post(world_, 0.0, [this, message = std::move(message)] {
    nlohmann::ordered_json params;
    params["from"] = message.from;
    params["message_id"] = message.messageId;
    log_.Append("push", "message_received", std::move(params));
    std::vector<SubscriptionId> ids;
    for (const auto& entry : messageHandlers_) ids.push_back(entry.first);
    for (SubscriptionId id : ids) {
      auto it = messageHandlers_.find(id);
      if (it != messageHandlers_.end() && it->second) it->second(message);
    }
  });
}

void PushMessaging::OnInput(World& world) { queue_.Run(world); }

}  // namespace fr
