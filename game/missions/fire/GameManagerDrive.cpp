// The drive phase: its start, the on-road route, the vehicle camera, siren, horn and camera switch.
#include <string>

#include "engine/core/Log.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"
#include "game/guidance/OnRoadRoute.h"
#include "game/guidance/RouteDrawer.h"
#include "game/missions/fire/GameManagerHelpers.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

using namespace gmhelpers;

// ---------------------------------------------------------------- drive phase

void GameManager::OneTimeAStart() {
  // PlaySiren below flips the siren instead of switching it on, so a second run of these steps
  // would silence it. Returning when the phase change is refused prevents that.
  if (!EnterPhase(MissionPhase::Drive)) return;
  PlaySiren();
  SetLevelTimer(1);
  SetNavigationTarget();
}

void GameManager::SetNavigationTarget() {
  // A missing RemoteValues is only logged and the guidance still goes ahead; only an existing
  // instance that answers no ends the method here.
  if (!RemoteValues::Instance) {
    fr::Log::Error("RemoteValues Is Not Initialized!!!");
  } else if (!RemoteValues::Instance->CanShowOnRoadNavigation()) {
    return;
  }
  // CurrentLevel counts from zero, so guidance covers levels 0 to 4 of mode 1, the first five.
  if (Constants::CurrentMode != 1 || Constants::CurrentLevel > 4) return;
  if (SelectedCharacter) {
    if (OnRoadRoute* route = SpawnPoint ? SpawnPoint->GetComponent<OnRoadRoute>() : nullptr)
      route->ShowNavigation();
    else
      fr::Log::Error("CharacterSpawn Not Found!!!");
    layout::HideArrow(world());
  }
  // This second route does not depend on SelectedCharacter; it is set even when the block above
  // was skipped.
  if (AmbulanceNavigator)
    if (RouteDrawer* route = AmbulanceNavigator->GetComponent<RouteDrawer>()) route->SetTarget(NavigationTarget.Get());
}

void GameManager::AdjustCamera(float distance, float height) {
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetDistanceAndHeight(distance, height);
}

void GameManager::SetCoinsText(int amount) {
  if (CoinsText) CoinsText->SetText(std::to_string(amount));
}

// ---------------------------------------------------------------- siren, horn, camera switch

void GameManager::PlaySiren() {
  SirenPlaying = !SirenPlaying;
  ApplySirenLook(SirenButton, SirenOnSprite, SirenOffSprite, Attachments(), SirenPlaying);
}

void GameManager::SirenButtonHandler(bool enable) {
  SirenPlaying = enable;
  // Unlike PlaySiren, which keeps the button and swaps its sprite, this also hides the button
  // while the siren is off.
  if (SirenButton) SirenButton->gameObject().SetActive(enable);
  ApplySirenLook(SirenButton, SirenOnSprite, SirenOffSprite, Attachments(), enable);
}

void GameManager::PlayHorn(bool play) { PlayOrStopHorn(play); }

void GameManager::btnChangeCamera() {
  // Read before the switch, because the ladder camera takes over the vehicle camera's old state:
  // true hides the vehicle camera and shows LadderCam, false does the reverse.
  const bool vehicleCameraShown = RCCCamera && RCCCamera->activeSelf();
  ShowVehicleCamera(!vehicleCameraShown);
  SetActive(LadderCam, vehicleCameraShown);
}

void GameManager::SetLadderViewCam(fr::Ref<fr::GameObject> /*point*/) { ShowVehicleCamera(false); }

}  // namespace game
