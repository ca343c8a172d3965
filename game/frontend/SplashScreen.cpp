/*
 * Runs start-up along one path with two entrances. OnStart goes straight to BeginWithConsent when
 * a usable answer is stored; otherwise it waits for Ok or No, which store the answer and call the
 * same method. BeginWithConsent sets loadStarted_, after which Ok, No and further calls of it
 * return at once. From there the LoadGame coroutine carries on to the scene change.
 */
#include "game/frontend/SplashScreen.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/device/Device.h"
#include "engine/services/ProgressionAnalytics.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"

namespace game {
namespace {

void InitializeMediation(bool agree) {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->initialize(agree);
  else
    fr::Log::Error("AdsManagerWrapper Not Initialized");
}

void SetActive(const fr::Ref<fr::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The saved answer: 1 or 0 stored as an integer; anything else (absent, another type or value)
// counts as no answer, so the player is asked.
std::optional<bool> SavedConsent(fr::World& world) {
  auto entry = fr::PreferenceStore::Of(world).Entry(Constants::UserConsentKey);
  // The type is checked first because std::get<int> throws when the variant holds something else.
  if (!entry || entry->Type() != fr::PrefType::Int) return std::nullopt;
  const int value = std::get<int>(entry->value);
  if (value != 0 && value != 1) return std::nullopt;
  return value == 1;
}

}  // namespace

void SplashScreen::OnStart() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  if (!prefs.HasKey(Constants::D0AdDateKey))
    prefs.SetString(Constants::D0AdDateKey, MaxAdsManagerWrapper::LocalDateText(world().clock().NowLocal()));
  // The switches overwrite stored progress; turning them off later does not bring the old values
  // back.
  if (TestAllLevels) {
    prefs.SetInt(Constants::Mode3UnlockedLevels, 10);
    prefs.SetInt(Constants::Mode2UnlockedLevels, 10);
    prefs.SetInt(Constants::Mode1UnlockedLevels, 10);
  }
  if (TestAllModes) {
    prefs.SetInt(Constants::Mode2UnlockBoundaryKey, 1);
    prefs.SetInt(Constants::Mode3UnlockBoundaryKey, 1);
  }
  fr::Device::SetSleepTimeout(fr::Device::kNeverSleep);
  if (std::optional<bool> consent = SavedConsent(world())) {
    BeginWithConsent(*consent);
  } else {
    SetActive(SplashPanel, false);
    SetActive(UserConsentPanel, true);
  }
}

void SplashScreen::Ok() {
  // Without this a second press would save again and schedule a second event.
  if (loadStarted_) return;
  Answer(true);
  // Three seconds fall well inside the 15 s before LoadGame leaves the scene.
  Invoke([this] { FBEvent(); }, 3.0);
}

void SplashScreen::No() {
  if (loadStarted_) return;
  Answer(false);
}

void SplashScreen::Answer(bool agree) {
  // A refusal is stored as 0 rather than left out, so SavedConsent counts it as an answer and the
  // next start skips the panel.
  fr::PreferenceStore::Of(world()).SetInt(Constants::UserConsentKey, agree ? 1 : 0);
  BeginWithConsent(agree);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
}

void SplashScreen::PrivacyPolicy() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
  fr::Device::OpenUrl(Constants::PrivacyPolicyLink(world()));
}

void SplashScreen::FBEvent() {
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get())
    ads->FirebaseLogEvent("PrivacyPolicyAccepted");
  else
    fr::Log::Error("MasterAdsWrapper Is Not Initialized!!!");
}

void SplashScreen::BeginWithConsent(bool agree) {
  if (loadStarted_) return;
  // Set before the calls below, so a call that comes back here from one of them stops at the
  // guard.
  loadStarted_ = true;
  SetActive(UserConsentPanel, false);
  SetActive(SplashPanel, true);
  // Initialised before the sequence starts, which gives the mediation 12 s until ShowAppOpen.
  InitializeMediation(agree);
  StartSequence(LoadGame());
}

// Each co_await gives control back to the game and resumes here when its wait is over, so the
// splash keeps running meanwhile.
fr::Sequence SplashScreen::LoadGame() {
  co_await fr::Wait(2.0);
  fr::ProgressionAnalytics::Of(world()).Initialize();
  co_await fr::Wait(10.0);
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->ShowAppOpen();
  else
    fr::Log::Error("AdsManagerWrapper Not Initialized");
  co_await fr::Wait(3.0);
  // The first mission opens directly only when remote values exist, allow it, and FirstLoadKey is
  // absent or 0; in every other case the main menu follows.
  const bool direct = RemoteValues::Instance && RemoteValues::Instance->CanGotoGP() &&
                      fr::PreferenceStore::Of(world()).GetInt(RemoteValues::FirstLoadKey, 0) == 0;
  // Must be written before the loading scene is opened, since the destination is passed on only
  // through it.
  Constants::SceneToLoad = direct ? Constants::GameSceneFor(1) : Constants::MainMenuScene;
  world().LoadScene(Constants::LoadingScene);
}

}  // namespace game
