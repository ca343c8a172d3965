/*
 * Carries out shared mission steps on scene objects, the preference store and the singleton
 * services. The functions keep no state of their own: the selected character, the current level
 * and mode and the next scene live in Constants, so RestoreSelectedCharacter has to run before
 * SelectedVehicle for a saved choice to count. A missing piece ends in a logged error, a skipped
 * step or a fallback, while FadeTransition and LevelCompleteWait spread their work over game time
 * as sequences.
 */
#include "game/missions/MissionSupport.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/device/Cursor.h"
#include "engine/minimap/Minimap.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/core/RemoteValues.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"

namespace game::mission {

// Falls back to the minimap object itself when it has no parent, so nullptr means only that the
// minimap is missing.
fr::GameObject* MiniMapRoot(const fr::Ref<fr::GameObject>& miniMap) {
  if (!miniMap) return nullptr;
  fr::Transform* parent = miniMap->transform().parent();
  return parent ? &parent->gameObject() : miniMap.Get();
}

bool ShowMiniMap(const fr::Ref<fr::GameObject>& miniMap, bool show) {
  fr::GameObject* root = MiniMapRoot(miniMap);
  if (!root) {
    fr::Log::Error("Minimap Not Assigned");
    return false;
  }
  // Switches the root rather than the minimap object, so whatever else sits under the same parent
  // is shown or hidden with it.
  root->SetActive(show);
  return true;
}

bool SetMiniMapPlayer(const fr::Ref<fr::GameObject>& miniMap, fr::GameObject* player) {
  // A missing object and an object without the Minimap component end in the same error.
  fr::Minimap* map = miniMap ? miniMap->GetComponent<fr::Minimap>() : nullptr;
  if (!map) {
    fr::Log::Error("Minimap Not Assigned");
    return false;
  }
  map->SetTarget(player);
  return true;
}

LevelHolder* Levels(const fr::Ref<fr::GameObject>& holderObject) {
  return holderObject ? holderObject->GetComponent<LevelHolder>() : nullptr;
}

LevelHolder* RequireLevels(const fr::Ref<fr::GameObject>& holderObject, const char* op, const char* missingText) {
  if (!holderObject) {
    fr::Log::Error(missingText);
    return nullptr;
  }
  LevelHolder* levels = Levels(holderObject);
  if (!levels) fr::Log::Error(std::string("LevelManager.") + op + " could not be called on " + holderObject->name);
  return levels;
}

fr::GameObject* LevelChild(const fr::Ref<fr::GameObject>& holderObject, int index) {
  if (!holderObject) return nullptr;
  fr::Transform& holder = holderObject->transform();
  // The range is checked before GetChild, so an index of -1 or one equal to childCount gives
  // nullptr.
  if (index < 0 || index >= holder.childCount()) return nullptr;
  return &holder.GetChild(index)->gameObject();
}

int LevelCount(const fr::Ref<fr::GameObject>& holderObject) {
  return holderObject ? holderObject->transform().childCount() : 0;
}

void LogAnalyticsEvent(const std::string& name, const char* missingText) {
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get())
    ads->FirebaseLogEvent(name);
  else
    fr::Log::Error(missingText);
}

void SendProgressionEvent(fr::World& world, int kind, const std::string& environment) {
  // CurrentLevel counts from zero, so a value of 4 is reported as stage "5".
  fr::ProgressionAnalytics::Of(world).AddProgressionEvent(static_cast<fr::ProgressionAnalytics::Kind>(kind), environment,
                                                          std::to_string(Constants::CurrentLevel + 1));
}

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
}

void EnableSounds() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->EnableSounds();
}

void LoadThroughLoading(fr::World& world, const std::string& scene) {
  // Stored before the load, because the load call itself names only the loading scene and not the
  // final target.
  Constants::SceneToLoad = scene;
  world.LoadScene(Constants::LoadingScene);
}

void RestoreSelectedCharacter(fr::World& world) {
  Constants::SelectedCharacter = fr::PreferenceStore::Of(world).GetInt(Constants::SelectedCharacterKey, 0);
}

void ReleaseCursor(fr::World& world) { fr::Cursor::Of(world).Lock(false); }

fr::GameObject* SelectedVehicle(const fr::Ref<fr::GameObject>& holderObject, const char* controller) {
  if (!holderObject) {
    fr::Log::Error(std::string("CharacterHolder Not Assigned in ") + controller + "!!!");
    return nullptr;
  }
  fr::Transform& holder = holderObject->transform();
  if (holder.childCount() == 0) {
    fr::Log::Error("CharacterHolder has no vehicles!!!");
    return nullptr;
  }
  // A local copy: falling back to 0 below leaves Constants::SelectedCharacter and the stored
  // choice unchanged.
  int index = Constants::SelectedCharacter;
  if (index < 0 || index >= holder.childCount()) {
    fr::Log::Error("Selected Character " + std::to_string(index) + " is not a vehicle of CharacterHolder (" +
                   std::to_string(holder.childCount()) + " vehicles); vehicle 0 is spawned instead");
    index = 0;
  }
  return &holder.GetChild(index)->gameObject();
}

void ApplyRemoteTruckSpeed(fr::GameObject& vehicle) {
  // Before remote configuration starts (or without it) the accessor answers the registered default.
  if (RemoteValues::Instance) {
    // A vehicle without a controller is skipped without an error.
    if (auto* controller = vehicle.GetComponent<fr::VehicleController>())
      controller->maxSpeed = RemoteValues::Instance->GetTruckSpeed();
  } else {
    fr::Log::Error("RemoteValues Instance is Not Initialized!!!!");
  }
}

void PayLevelReward(fr::World& world, int multiplier, fr::Text* text) {
  // Widened before multiplying, so the product is not limited to int. If the level reward were
  // 500, a multiplier of 2 would pay 1000.
  const long long paid = static_cast<long long>(multiplier) * Constants::RewardCoinsOnLevelComplete;
  fr::PreferenceStore::Of(world).AddInt(Constants::CoinsKey, paid);
  if (text) text->SetText(std::to_string(paid));
}

void AdvanceSelectedLevel(fr::World& world) {
  Constants::CurrentLevel += 1;
  // The key is built from CurrentMode, so the mode must be set before this call or the level is
  // saved under another one.
  fr::PreferenceStore::Of(world).SetInt(Constants::SelectedLevelKeyFor(Constants::CurrentMode), Constants::CurrentLevel);
}

// Without a RemoteValues instance the left side is already true, so the right side never
// dereferences a missing holder.
bool CanShowBriefing() { return !RemoteValues::Instance || RemoteValues::Instance->CanShowInstructions(); }

fr::Sequence FadeTransition(fr::Ref<fr::GameObject> fade, std::function<void()>* action) {
  if (fade) fade->SetActive(true);
  co_await fr::Wait(2.0);
  // The slot is read only after the wait, so an action set, replaced or cleared during those two
  // seconds is the one that counts.
  if (action && *action) {
    // Moved out and cleared before it runs, so an action that stores a follow-up in the same slot
    // does not have it wiped afterwards.
    std::function<void()> run = std::move(*action);
    *action = nullptr;
    run();
  }
  if (fade) fade->SetActive(false);
}

// The controller pointer is used only after the wait, and only on the fallback path, so it must
// still be valid at that time.
fr::Sequence LevelCompleteWait(double delay, MissionController* controller) {
  co_await fr::Wait(delay);
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get()) {
    ads->ShowRewardedInterStitialHandler();
  } else {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    // With no facade to run the rewarded step, the reward is requested here at the single rate.
    controller->GiveLevelCompleteReward(1);
  }
}

void ShowFacadeInterstitial() {
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get())
    ads->ShowInterstitial();
  else
    fr::Log::Error("Master Ads Wrapper Not Initialized!!!");
}

void AnnounceSurpriseLevel(fr::World& world) {
  if (RewardPopup* popup = RewardPopup::Instance.Get()) {
    // Closing the popup sets the time scale back to 1; the loading scene waits until then.
    world.time().timeScale = 0.0f;
    popup->ShowPopup("YOU HAVE SUCCESSFULLY UNLOCKED THE SURPRISE LEVEL!");
  } else {
    // Without the popup nothing would ever restore the time scale: the game goes on unfrozen.
    fr::Log::Error("RewardPopup Not Initialized!!!");
  }
}

void AttachEffect(const fr::Ref<fr::GameObject>& effect, fr::GameObject* parent, const glm::vec3& local) {
  if (!effect || !parent) return;
  fr::Transform& fx = effect->transform();
  // The parent is set first because the local position that follows is measured from it. The
  // rotation is then set in world space, so the parent's own turn does not tilt the effect.
  fx.SetParent(&parent->transform(), false);
  fx.SetLocalPosition(local);
  // The quaternion constructor takes w first, so these values are the identity.
  fx.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game::mission
