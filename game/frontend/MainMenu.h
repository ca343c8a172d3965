#pragma once
// The controller of "Main Menu": first-run gifts (supplies and free vehicles), the storefront user
// id, the buttons that lead to play, the garage, the store pages, the privacy policy and the
// partner game, the coins of storefront exchanges and the advertising-consent choice.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/StorefrontLink.h"

namespace game {

class MainMenu : public fr::Component {
 public:
  // Vehicles 0 .. NumberOfFreeCharacters − 1 are owned from the first run on.
  int NumberOfFreeCharacters = 1;
  // Saved integer keys that receive a first-run gift ...
  std::vector<std::string> SuppliesPlayerPrefKeys;
  // ... of the amount at the same index (keys without an amount get nothing).
  std::vector<int> AmountofFreeSupplies;
  // The storefront user id of this installation (36 characters, lower-case hexadecimal groups).
  std::string GUid;

  // First-run gifts, the "KEL4_MainMenu" event, then the storefront registration: ready and exit
  // handlers, the user id (read, or made once and saved) handed to the storefront, the currency
  // handler.
  void OnStart() override;
  // Removes the three storefront handlers, so that a later visit registers each once.
  void OnDestroy() override;

  // Button sound, "Loading" → "Character Selection", then the event "MM_BtnNext".
  void Btn_Play();
  // Button sound, "Character Selection" directly.
  void Btn_Me();
  // Button sound, the application ends after this frame.
  void Btn_Quit();
  // Button sound, the maker's page on the store.
  void Btn_MoreFun();
  // Button sound, the privacy-policy page.
  void Btn_PrivacyPolicy();
  // Button sound, the game's store page.
  void Btn_RateUs();
  // Button sound, the partner game's page.
  void OpenOVIQGame();
  // Button sound, the storefront's store page opens (its own store button).
  void BtnOpenStore();
  // Button sound, the panel activated / deactivated.
  void ShowPanel(fr::Ref<fr::GameObject> Panel);
  void HidePanel(fr::Ref<fr::GameObject> Panel);
  // Button sound, the advertising-consent answer saved under "UserConsent" and handed to the
  // mediation; the consent panel is not asked again.
  void SetUserConsent(bool agree);
  // No sound: Constants::SceneToLoad = Name, then "Loading".
  void OpenScene(const std::string& Name);

  // Once per installation (guarded by the bare "Purchased Character" flag): the supply gifts
  // (saturating) and the free vehicles.
  void GiveDumnmySupplies();
  // Adds the payload's "currencyEarned" amount to "Coins" (saturating); an unreadable payload
  // credits nothing.
  void OnCurencyExchanged(const std::string& payload);
  // Storefront opened: the top banner is hidden.
  void OnStoreReady();
  // Storefront closed: the top banner comes back at top centre.
  void OnScutiExit();

  // A new random id in the hyphenated lower-case form (8-4-4-4-12 hexadecimal digits).
  static std::string NewGuid();

 private:
  StorefrontLink storefront_;
};

}  // namespace game
