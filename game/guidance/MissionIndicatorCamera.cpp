/*
 * Chooses the camera that the off-screen overlay projects with. OnStart hands the static Resolve
 * to the overlay as a callback, and Resolve keeps no state, so each call judges the cameras as
 * they are at that moment.
 */
#include "game/guidance/MissionIndicatorCamera.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/minimap/OffscreenIndicator.h"
#include "engine/render/Camera.h"
#include "game/missions/fire/GameManager.h"

namespace game {

fr::Camera* MissionIndicatorCamera::Resolve(fr::World& world) {
  GameManager* gm = GameManager::Instance.Get();
  // A missing manager, an inactive rig or a disabled camera under it falls through to the next
  // choice instead of ending the search.
  if (fr::GameObject* rig = gm ? gm->RCCCamera.Get() : nullptr; rig && rig->activeInHierarchy())
    if (fr::Camera* camera = rig->GetComponentInChildren<fr::Camera>(); camera && camera->isActiveAndEnabled())
      return camera;
  if (fr::Camera* main = fr::Camera::Main(world)) return main;
  // The on-foot and drone cameras carry no main-camera tag: the one drawn on top shows the player.
  std::vector<fr::Camera*> cameras = fr::Camera::AllCameras(world);
  return cameras.empty() ? nullptr : cameras.back();
}

void MissionIndicatorCamera::OnStart() {
  if (fr::OffscreenIndicator* overlay = gameObject().GetComponent<fr::OffscreenIndicator>())
    overlay->cameraResolver = &MissionIndicatorCamera::Resolve;
  else
    fr::Log::Error("MissionIndicatorCamera " + gameObject().name + " has no OffscreenIndicator on its object");
}

}  // namespace game
