/*
 * Keeps the garage's view in step with the preference store. Paging goes through
 * DisplayCharacters, which sets CharacterIndex and lets DestroyCharacterLockObjects pick the owned
 * or the locked buttons; buying, selecting and the free trial then act on that index. Ownership,
 * coins and the tutorial flag are read from the preferences at each use, so a write has to come
 * before the refresh that depends on it. Selecting and the trial both leave through btnNext, which
 * picks the scene to load.
 */
#include "game/frontend/CharacterSelection.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/core/SaturatingAdd.h"
#include "game/frontend/ScreenCalls.h"
#include "game/frontend/ScreenDrag.h"

namespace game {
namespace {

// An empty reference is skipped, so callers can pass scene objects that were not assigned.
void SetActive(const fr::Ref<fr::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Exactly 1 arms the tutorial; a missing key reads as 0 and leaves it off.
bool TutorialArmed(fr::World& world) { return fr::PreferenceStore::Of(world).GetInt(Constants::PurchaseTutorialKey, 0) == 1; }

}  // namespace

void CharacterSelection::OnStart() {
  // Prices come first because DisplayCharacters writes the shown vehicle's price into the label.
  SetPrices();
  screen::LogEvent("KEL4_Garage");
  ShowPurchaseTutorial();
  DisplayCharacters(fr::PreferenceStore::Of(world()).GetInt(Constants::SelectedCharacterKey, 0));
  Instance = this;
}

void CharacterSelection::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

int CharacterSelection::CharacterCount() const {
  return CharacterModelsParent ? CharacterModelsParent->transform().childCount() : 0;
}

int CharacterSelection::PriceOf(int i) const {
  // The price list and the models are counted separately, so an index valid for one can lie
  // outside the other. btnPurchaseCharacter refuses a negative price, which makes -1 a usable "no
  // price".
  if (i < 0 || i >= static_cast<int>(CharacterCoinsPrice.size())) return -1;
  return CharacterCoinsPrice[static_cast<size_t>(i)];
}

bool CharacterSelection::Owned(int i) const {
  return fr::PreferenceStore::Of(world()).GetInt(Constants::PurchasedCharacterKeyFor(i), 0) == 1;
}

void CharacterSelection::SetPrices() {
  // Fills the existing entries without resizing, so a vehicle beyond the list's length stays
  // without a price.
  for (size_t i = 0; i < CharacterCoinsPrice.size(); ++i)
    CharacterCoinsPrice[i] = Constants::VehiclePrice(static_cast<int>(i));
}

void CharacterSelection::ShowPurchaseTutorial() {
  if (!TutorialArmed(world())) return;
  SetActive(PreviousCharacterButton, false);
  SetActive(NextCharacterButton, false);
  SetActive(NextCharacterIndicator, false);
  SetActive(BuyButtonIndicator, true);
  SetActive(SelectButton, false);
  SetActive(BackButton, false);
  SetActive(SettingsButton, false);
}

void CharacterSelection::DisableTutorial() {
  SetActive(PreviousCharacterButton, true);
  SetActive(NextCharacterButton, true);
  SetActive(BackButton, true);
  SetActive(SettingsButton, true);
  SetActive(FreeTrialButton, true);
  SetActive(BuyButtonIndicator, false);
  // DestroyCharacterLockObjects reads this flag on the next display; at 0, a locked vehicle offers
  // its free trial again.
  fr::PreferenceStore::Of(world()).SetInt(Constants::PurchaseTutorialKey, 0);
}

void CharacterSelection::DisplayCharacters(int CharacterNumber) {
  const int count = CharacterCount();
  // With 5 models, a saved 7 or -1 becomes 0. The test is skipped when there are no models, since
  // vehicle 0 would not exist either.
  if (count > 0 && (CharacterNumber < 0 || CharacterNumber >= count)) {
    fr::Log::Error("CharacterSelection: vehicle " + std::to_string(CharacterNumber) + " is not one of the " +
                   std::to_string(count) + " vehicles; vehicle 0 is shown");
    CharacterNumber = 0;
  }
  if (ScreenDrag* drag = ScreenDrag::Instance.Get()) drag->ResetObject();
  if (Timeline) {
    // The object is switched off first because activating one that is already active would not
    // restart it.
    Timeline->SetActive(false);
    Timeline->SetActive(true);
  }
  DestroyCharacterLockObjects(CharacterNumber);
  for (int j = 0; j < count; ++j) {
    fr::GameObject& model = CharacterModelsParent->transform().GetChild(j)->gameObject();
    if (j != CharacterNumber) {
      model.SetActive(false);
      continue;
    }
    // Assigned when the matching model is reached, so without models the index keeps its old
    // value.
    CharacterIndex = CharacterNumber;
    model.SetActive(true);
    if (Owned(CharacterNumber)) {
      SetActive(PriceBox, false);
    } else {
      SetActive(PriceBox, true);
      if (CoinsPriceText) CoinsPriceText->SetText("BUY\n" + std::to_string(PriceOf(CharacterNumber)));
    }
  }
}

void CharacterSelection::DestroyCharacterLockObjects(int CharacterNumber) {
  const bool owned = Owned(CharacterNumber);
  SetActive(CharacterLockObject, !owned);
  SetActive(BuyButton, !owned);
  SetActive(PriceBox, !owned);
  SetActive(SelectButton, owned);
  // While the tutorial is armed the trial stays hidden even for a locked vehicle, which leaves
  // buying as the way on.
  SetActive(FreeTrialButton, !owned && !TutorialArmed(world()));
}

void CharacterSelection::btnNextCharacter() {
  screen::ButtonSound();
  const int count = CharacterCount();
  // With 5 vehicles, index 4 wraps to 0 and index 2 goes to 3.
  DisplayCharacters(CharacterIndex + 1 >= count ? 0 : CharacterIndex + 1);
}

void CharacterSelection::btnPreviousCharacter() {
  screen::ButtonSound();
  const int count = CharacterCount();
  // With 5 vehicles, index 0 wraps to 4 and index 3 goes to 2.
  DisplayCharacters(CharacterIndex <= 0 ? count - 1 : CharacterIndex - 1);
}

void CharacterSelection::btnShowCharacter(int CharacterNumber) { DisplayCharacters(CharacterNumber); }

void CharacterSelection::btnPurchaseCharacter() {
  screen::ButtonSound();
  const int i = CharacterIndex;
  const int price = PriceOf(i);
  if (price < 0) {
    fr::Log::Error("CharacterSelection: no price for vehicle " + std::to_string(i) + "!!!");
    return;
  }
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  const int balance = prefs.GetInt(Constants::CoinsKey, 0);
  // A balance equal to the price is enough: 500 coins buy a vehicle at 500 and leave 0. The return
  // comes before the first write, so a refused purchase leaves the store untouched.
  if (balance < price) {
    SetActive(LowCoinsPanel, true);
    return;
  }
  // Stored before the refresh, because DestroyCharacterLockObjects reads this key to choose
  // between the owned and the locked view.
  prefs.SetInt(Constants::PurchasedCharacterKeyFor(i), 1);
  DestroyCharacterLockObjects(i);
  prefs.SetInt(Constants::CoinsKey, balance - price);
  SetActive(ConfettiFX, true);
  SetActive(BuyButtonIndicator, false);
  Constants::SelectedCharacter = i;
  // OnStart reads this key to choose the vehicle it shows, so the garage opens on the new purchase
  // next time.
  prefs.SetInt(Constants::SelectedCharacterKey, i);
  ApplyTexture(i);
  screen::ShowPopup("YOU HAVE PURCHASED THIS VEHICLE SUCCESSFULLY");
}

void CharacterSelection::btnSelectCharacter() {
  screen::RequestInterstitial();
  screen::ButtonSound();
  const int i = CharacterIndex;
  // Ownership is tested again here although the select button is hidden for locked vehicles, so
  // this path never saves an unowned vehicle as the choice.
  if (!Owned(i)) {
    SetActive(PurchaeCharacterPopUp, true);
    return;
  }
  Constants::SelectedCharacter = i;
  fr::PreferenceStore::Of(world()).SetInt(Constants::SelectedCharacterKey, i);
  btnNext();
  ApplyTexture(i);
}

void CharacterSelection::btnNext() {
  screen::ButtonSound();
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  std::string next = Constants::LevelSelectionScene;
  // An armed tutorial at level 7 leads to the current mode's game scene, at level 10 to level
  // selection. Clearing the flag makes later exits take the normal way.
  if (TutorialArmed(world())) {
    prefs.SetInt(Constants::PurchaseTutorialKey, 0);
    if (Constants::CurrentLevel != 10) next = Constants::GameSceneFor(Constants::CurrentMode);
  }
  // Set before the load, because the scene requested next is the loading scene and not the target
  // itself.
  Constants::SceneToLoad = next;
  world().LoadScene(Constants::LoadingScene);
}

void CharacterSelection::btnBack() {
  screen::ButtonSound();
  world().LoadScene(Constants::MainMenuScene);
}

void CharacterSelection::WatchRewardedVideo() {
  screen::ButtonSound();
  MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get();
  if (ads && ads->IsRewardedVideoAvailable()) {
    // The garage may be gone when the advert ends, so the callback holds a Ref and pays after Get
    // has found the object; a raw pointer could dangle.
    fr::Ref<CharacterSelection> self(this);
    ads->ShowRewardedVideo([self] {
      if (CharacterSelection* garage = self.Get()) garage->GetFreeCoins();
    });
    return;
  }
  if (!ads) fr::Log::Error("MaxAdsManagerWrapper.Instance Is Not Initialized!!!!!!!");
  // The notifier panel belongs to the facade, which is looked up separately, so it can appear even
  // when the advert manager is missing.
  if (MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get())
    SetActive(facade->NoRewardedNotifierPanel, true);
  else
    fr::Log::Error("MasterAdsWrapper Not Initialized");
  if (TutorialArmed(world())) DisableTutorial();
}

void CharacterSelection::GetFreeCoins() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // Saturation matters near the int limit, where a plain sum would overflow, which is undefined
  // behaviour in C++.
  prefs.SetInt(Constants::CoinsKey, SaturatingAdd(prefs.GetInt(Constants::CoinsKey, 0), RewardCoins));
}

void CharacterSelection::GetFreeTrial() {
  screen::ButtonSound();
  MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get();
  if (!facade) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  fr::Ref<CharacterSelection> self(this);
  facade->ShowRewardedVideo([self] {
    if (CharacterSelection* garage = self.Get()) garage->TrialReward();
  });
}

void CharacterSelection::TrialReward() {
  // Freezes game time behind the popup. The delay below counts game time, so btnNext waits until
  // the scale is above 0 again.
  world().time().timeScale = 0.0f;
  screen::ShowPopup("YOU HAVE BEEN REWARDED WITH FREE TRIAL OF THIS AMAZING TRUCK!");
  // Neither the ownership key nor the saved choice is written, so the vehicle is still locked when
  // the garage next opens.
  Constants::SelectedCharacter = CharacterIndex;
  ApplyTexture(CharacterIndex);
  SetActive(ConfettiFX, true);
  Invoke([this] { btnNext(); }, 1.25);
}

void CharacterSelection::ApplyTexture(int i) {
  if (!RoboTruckMaterial) return;
  // A missing material is passed over silently because it is optional, while an index without a
  // texture is logged and the material keeps its current one.
  if (i < 0 || i >= static_cast<int>(TruckTextures.size())) {
    fr::Log::Error("TruckTextures has no texture for vehicle " + std::to_string(i));
    return;
  }
  RoboTruckMaterial->SetTexture(fr::Material::kMainTex, TruckTextures[static_cast<size_t>(i)]);
}

void CharacterSelection::ShowPanel(fr::Ref<fr::GameObject> Panel) {
  screen::ButtonSound();
  SetActive(Panel, true);
}

void CharacterSelection::HidePanel(fr::Ref<fr::GameObject> Panel) {
  screen::ButtonSound();
  SetActive(Panel, false);
}

}  // namespace game
