/*
 * Runs the main menu: at start the first-run gifts come first, then the screen event and the
 * storefront connection, which OnDestroy ends. The button handlers play the click sound before
 * they act. Scene changes either go through OpenScene, which leaves the target in
 * Constants::SceneToLoad for the loading scene to read, or load the target directly. Storefront
 * callbacks hide or restore the banner and credit exchanged coins.
 */
#include "game/frontend/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/device/Device.h"
#include "engine/services/Storefront.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/StorefrontLink.h"
#include "game/core/Constants.h"
#include "game/core/SaturatingAdd.h"
#include "game/frontend/ScreenCalls.h"

namespace game {
using screen::ButtonSound;
using screen::LogEvent;

void MainMenu::OnStart() {
  GiveDumnmySupplies();
  LogEvent("KEL4_MainMenu", "MasterAdsWrapper Instance Is Not Initialized!!!");
  // The three callbacks capture this, so they must be disconnected before the menu object goes
  // away.
  GUid = storefront_.Connect(
      world(), [this] { OnStoreReady(); }, [this] { OnScutiExit(); },
      [this](const std::string& payload) { OnCurencyExchanged(payload); });
}

void MainMenu::OnDestroy() { storefront_.Disconnect(); }

std::string MainMenu::NewGuid() { return StorefrontLink::NewGuid(); }

void MainMenu::BtnOpenStore() {
  ButtonSound();
  fr::Storefront::Of(world()).OpenStore();
}

void MainMenu::Btn_Play() {
  ButtonSound();
  OpenScene(Constants::CharacterSelectionScene);
  LogEvent("MM_BtnNext", "MasterAdsWrapper Is Not Initialized!!!");
}

void MainMenu::Btn_Me() {
  ButtonSound();
  // Skips the loading scene and leaves SceneToLoad as it was.
  world().LoadScene(Constants::CharacterSelectionScene);
}

void MainMenu::Btn_Quit() {
  ButtonSound();
  fr::Device::Quit();
}

void MainMenu::Btn_MoreFun() {
  ButtonSound();
  fr::Device::OpenUrl(Constants::AccountLink(world()));
}

void MainMenu::Btn_PrivacyPolicy() {
  ButtonSound();
  fr::Device::OpenUrl(Constants::PrivacyPolicyLink(world()));
}

void MainMenu::Btn_RateUs() {
  ButtonSound();
  fr::Device::OpenUrl(Constants::ThisGameLink(world()));
}

void MainMenu::OpenOVIQGame() {
  ButtonSound();
  fr::Device::OpenUrl(Constants::OVIQGameLink(world()));
}

void MainMenu::ShowPanel(fr::Ref<fr::GameObject> Panel) {
  ButtonSound();
  if (Panel) Panel->SetActive(true);
}

void MainMenu::HidePanel(fr::Ref<fr::GameObject> Panel) {
  ButtonSound();
  if (Panel) Panel->SetActive(false);
}

void MainMenu::SetUserConsent(bool agree) {
  ButtonSound();
  // Saved before the wrapper is looked up, so the answer is kept even when no wrapper is there to
  // receive it.
  fr::PreferenceStore::Of(world()).SetInt(Constants::UserConsentKey, agree ? 1 : 0);
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->initialize(agree);
  else
    fr::Log::Error("AdsManagerWrapper Not Initialized");
}

void MainMenu::OpenScene(const std::string& Name) {
  Constants::SceneToLoad = Name;
  world().LoadScene(Constants::LoadingScene);
}

void MainMenu::GiveDumnmySupplies() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  if (prefs.GetInt(Constants::FirstTimeCheckKey, 0) == 1) return;
  for (size_t i = 0; i < SuppliesPlayerPrefKeys.size(); ++i) {
    // Keys and amounts pair up by index; with three keys and two amounts the third key is logged
    // and skipped.
    if (i >= AmountofFreeSupplies.size()) {
      fr::Log::Error("MainMenu: no gift amount for supply key " + SuppliesPlayerPrefKeys[i]);
      continue;
    }
    const std::string& key = SuppliesPlayerPrefKeys[i];
    prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key, 0), AmountofFreeSupplies[i]));
  }
  // Indices start at 0, so a value of 1 marks only character 0 as owned and 0 marks none.
  for (int a = 0; a < NumberOfFreeCharacters; ++a) prefs.SetInt(Constants::PurchasedCharacterKeyFor(a), 1);
  // Later starts find this flag and return early, so the amounts are not added to the saved
  // supplies again.
  prefs.SetInt(Constants::FirstTimeCheckKey, 1);
}

void MainMenu::OnCurencyExchanged(const std::string& payload) { StorefrontLink::CreditExchange(world(), payload); }

void MainMenu::OnStoreReady() { StorefrontLink::HideBanner(); }

void MainMenu::OnScutiExit() { StorefrontLink::ShowBanner(); }

}  // namespace game
