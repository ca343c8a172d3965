#pragma once
// Push messaging of the app-services platform, local. The first token subscription starts a
// registration that issues a random token (from the world's seed) after "push.token_delay_seconds"
// (0.5 by default); messages come from DeliverMessage. Notifications are delivered on the main
// thread in this system's input step. The token value is handed only to the subscribers: records
// say that a token was received ("push" / "token_received", no params), never what it is.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/ServiceQueue.h"

namespace fr {

class AnalyticsLog;

class PushMessaging final : public WorldSystem {
 public:
  // A received message.
  struct Message {
    std::string from;
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
  };
  using SubscriptionId = uint64_t;
  // Length of an issued token.
  static constexpr std::size_t TokenLength = 64;

  // The world's service, created on first use (see AnalyticsLog::Of for when).
  static PushMessaging& Of(World& world);
  explicit PushMessaging(World& world);

  // `onToken` gets the token once it is issued (at once in the next input step when it already
  // was). While the services are unavailable ("services.available" false) or registration is made
  // to fail, no token comes and the warning "Push messaging registration failed: no token" is
  // logged once per registration.
  SubscriptionId SubscribeTokenReceived(std::function<void(const std::string& token)> onToken);
  // `onMessage` gets every message delivered after this call.
  SubscriptionId SubscribeMessageReceived(std::function<void(const Message& message)> onMessage);
  // Ends a subscription; unknown ids are ignored.
  void Unsubscribe(SubscriptionId id);

  // Test hook: the message reaches the message subscribers in a later input step, recorded as
  // "push" / "message_received" with the params "from" and "message_id".
  void DeliverMessage(Message message);
  // Test switch: registrations started from now on issue no token.
  void SetRegistrationFails(bool fails) { registrationFails_ = fails; }
  // True once a token was issued.
  bool HasToken() const { return token_.has_value(); }
  // Seeds the token source; otherwise it is seeded from the world's seed at first use.
  void Seed(uint64_t seed);

  void OnInput(World& world) override;

 private:
  void StartRegistration();
  void NotifyToken(SubscriptionId only);
  std::string MakeToken();

  World& world_;
  AnalyticsLog& log_;
  ServiceQueue queue_;
  Random random_;
  bool seeded_ = false;
  bool registering_ = false;
  bool registrationFails_ = false;
  std::optional<std::string> token_;
  SubscriptionId nextId_ = 1;
  std::map<SubscriptionId, std::function<void(const std::string&)>> tokenHandlers_;
  std::map<SubscriptionId, std::function<void(const Message&)>> messageHandlers_;
};

}  // namespace fr
