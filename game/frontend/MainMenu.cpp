#include "game/frontend/MainMenu.h"

#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/device/Device.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/core/SaturatingAdd.h"
#include "game/frontend/NumericField.h"
#include "game/frontend/ScreenCalls.h"

namespace game {
using screen::ButtonSound;
using screen::LogEvent;

void MainMenu::OnStart() {
  GiveDumnmySupplies();
  LogEvent("KEL4_MainMenu", "MasterAdsWrapper Instance Is Not Initialized!!!");
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  if (prefs.HasKey(Constants::ScutiUserIDKey)) {
    GUid = prefs.GetString(Constants::ScutiUserIDKey);
  } else {
    GUid = NewGuid();
    prefs.SetString(Constants::ScutiUserIDKey, GUid);
  }
}

std::string MainMenu::NewGuid() {
  // An identity, not game state: it comes from the system's entropy, not the seeded game random.
  std::random_device entropy;
  uint8_t b[16];
  for (int i = 0; i < 16; i += 4) {
    const uint32_t v = entropy();
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

void MainMenu::Btn_Play() {
  ButtonSound();
  OpenScene(Constants::CharacterSelectionScene);
  LogEvent("MM_BtnNext", "MasterAdsWrapper Is Not Initialized!!!");
}

void MainMenu::Btn_Me() {
  ButtonSound();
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
    if (i >= AmountofFreeSupplies.size()) {
      fr::Log::Error("MainMenu: no gift amount for supply key " + SuppliesPlayerPrefKeys[i]);
      continue;
    }
    const std::string& key = SuppliesPlayerPrefKeys[i];
    prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key, 0), AmountofFreeSupplies[i]));
  }
  for (int a = 0; a < NumberOfFreeCharacters; ++a) prefs.SetInt(Constants::PurchasedCharacterKeyFor(a), 1);
  prefs.SetInt(Constants::FirstTimeCheckKey, 1);
}

void MainMenu::OnCurencyExchanged(const std::string& payload) {
  fr::Log::Error("Payload--------" + payload);
  const std::optional<int> amount = ExtractNumericValue(payload, Constants::CoinsEarnedKey);
  if (!amount) {
    fr::Log::Error("Currency Earned : none (no readable " + std::string(Constants::CoinsEarnedKey) + ")");
    return;
  }
  fr::Log::Error("Currency Earned : " + std::to_string(*amount));
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  prefs.SetInt(Constants::CoinsKey, SaturatingAdd(prefs.GetInt(Constants::CoinsKey, 0), *amount));
}

void MainMenu::OnStoreReady() {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->HideBanner();
  else
    fr::Log::Error("AdsManagerWrapper Is Not Initialized!!!");
}

void MainMenu::OnScutiExit() {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  else
    fr::Log::Error("AdsManagerWrapper Is Not Initialized!!!");
}

}  // namespace game
