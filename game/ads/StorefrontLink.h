#pragma once
// The storefront registration one screen makes (the main menu, or a ScutiManager where the menu
// is not used): ready and exit handlers, the installation's user id (read, or made once and
// saved under "ScutiUserID") handed to the storefront, then the currency handler; and the
// removal of all three when the screen goes, so that a later visit registers each once again.
#include <functional>
#include <string>

namespace fr {
class World;
}

namespace game {

class StorefrontLink {
 public:
  StorefrontLink() = default;
  StorefrontLink(const StorefrontLink&) = delete;
  StorefrontLink& operator=(const StorefrontLink&) = delete;
  // Disconnects.
  ~StorefrontLink() { Disconnect(); }

  // Subscribes, in this order: `ready`, `exit`, the user id, `exchanged`. Returns the user id.
  // A second call first drops the handlers of the first.
  std::string Connect(fr::World& world, std::function<void()> ready, std::function<void()> exit,
                      std::function<void(const std::string&)> exchanged);
  // Unsubscribes every handler Connect subscribed (the storefront may be gone already).
  void Disconnect();

  // The saved user id, or a new one saved now (hyphenated lower-case 8-4-4-4-12 hexadecimal).
  static std::string UserId(fr::World& world);
  // A new random id in that form, from the system's entropy.
  static std::string NewGuid();
  // Logs "Payload--------" + payload and "Currency Earned : " + amount (both at error level), then
  // adds the amount to "Coins" (saturating). A payload without a readable amount credits nothing.
  static void CreditExchange(fr::World& world, const std::string& payload);
  // Hides the top banner, or logs "AdsManagerWrapper Is Not Initialized!!!" without the wrapper.
  static void HideBanner(const char* missing = "AdsManagerWrapper Is Not Initialized!!!");
  // Shows the banner at top centre, or logs the same without the wrapper.
  static void ShowBanner(const char* missing = "AdsManagerWrapper Is Not Initialized!!!");

 private:
  fr::World* world_ = nullptr;
  int tokens_[3] = {0, 0, 0};
};

}  // namespace game
