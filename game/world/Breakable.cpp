#include "game/world/Breakable.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/world/CameraShake.h"

namespace game {
namespace {

void SetDoorOffset(const fr::Ref<fr::MeshRenderer>& door, float x) {
  if (fr::MeshRenderer* mesh = door.Get()) mesh->material()->SetMainTextureOffset(glm::vec2(x, 0.0f));
}

void SetDoorGlow(const fr::Ref<fr::MeshRenderer>& door, const glm::vec4& glow) {
  if (fr::MeshRenderer* mesh = door.Get()) mesh->material()->SetColor(fr::Material::kEmissionColor, glow);
}

}  // namespace

void Breakable::OnTriggerEnter(fr::Collider& other) {
  // Only the axe, only while a swing is under way, only while the door stands.
  if (IsBroken || !other.CompareTag(Constants::WeaponTag)) return;
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->IsAxePressed) return;
  // Each blow sounds and is logged.
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayGlassBreakSound();
  fr::Log::Error("Number Of Hits : " + std::to_string(NumberofHits));
  // One blow less, shown by a white flash; the picture or the break by what is left.
  --NumberofHits;
  if (NumberofHits >= 1) {
    SetDoorGlow(DoorMesh, HitFlashColor);
    Invoke([this] { SetDoorGlow(DoorMesh, glm::vec4(0.0f)); }, HitFlashSeconds);
  }
  if (NumberofHits >= 2) {
    SetDoorOffset(DoorMesh, 0.38f);
    gm->IsAxePressed = false;
    return;
  }
  if (NumberofHits == 1) {
    SetDoorOffset(DoorMesh, 0.72f);
    gm->IsAxePressed = false;
    return;
  }
  // The door breaks, with a jolt of the camera.
  IsBroken = true;
  CameraShake::ShakeMain(world(), BreakShakeMetres, BreakShakeSeconds);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayDoorBreakSound();
  gm->IsAxePressed = false;
  if (fr::Animator* hostage = Hostage.Get()) {
    hostage->applyRootMotion = true;
    hostage->Play(Constants::RunningAnimation);
  }
  if (fr::GameObject* door = ObjectToDestroy.Get()) door->SetActive(false);
  Invoke([this] { DisableAxeFighter(); }, HandBackDelay);
}

void Breakable::DisableAxeFighter() {
  if (GameManager* gm = GameManager::Instance.Get()) {
    // The axe goes back to the mission controller.
    gm->DisableAxeFighter();
    // The fighter stands at his spot beside the broken door.
    if (fr::GameObject* fighter = gm->FPSPlayerCharacter.Get())
      if (fr::GameObject* spot = FireFighterTransform.Get()) {
        fighter->transform().SetPosition(spot->transform().position());
        fighter->transform().SetRotation(spot->transform().rotation());
      }
    // His route to the next objective shows again.
    if (fr::GameObject* navigator = gm->FireFighterNavigator.Get()) navigator->SetActive(true);
  }
  // The next destination shows and the broken door is removed.
  if (fr::GameObject* destination = FireFighterDestination.Get()) destination->SetActive(true);
  if (fr::GameObject* door = ObjectToDestroy.Get()) world().Destroy(door);
}

}  // namespace game
