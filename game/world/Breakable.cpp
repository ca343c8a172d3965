#include "game/world/Breakable.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"

namespace game {
namespace {

void SetDoorOffset(const fr::Ref<fr::MeshRenderer>& door, float x) {
  if (fr::MeshRenderer* mesh = door.Get()) mesh->material()->SetMainTextureOffset(glm::vec2(x, 0.0f));
}

}  // namespace

void Breakable::OnTriggerEnter(fr::Collider& other) {
  // 1. Only the axe, only while a swing is under way, only while the door stands.
  if (IsBroken || !other.CompareTag(Constants::WeaponTag)) return;
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || !gm->IsAxePressed) return;
  // 2.
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayGlassBreakSound();
  fr::Log::Error("Number Of Hits : " + std::to_string(NumberofHits));
  // 3. One blow less; the picture or the break by what is left.
  --NumberofHits;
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
  // 4. The door breaks.
  IsBroken = true;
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
    // 1.
    gm->DisableAxeFighter();
    // 2.
    if (fr::GameObject* fighter = gm->FPSPlayerCharacter.Get())
      if (fr::GameObject* spot = FireFighterTransform.Get()) {
        fighter->transform().SetPosition(spot->transform().position());
        fighter->transform().SetRotation(spot->transform().rotation());
      }
    // 3.
    if (fr::GameObject* navigator = gm->FireFighterNavigator.Get()) navigator->SetActive(true);
  }
  // 4-5.
  if (fr::GameObject* destination = FireFighterDestination.Get()) destination->SetActive(true);
  if (fr::GameObject* door = ObjectToDestroy.Get()) world().Destroy(door);
}

}  // namespace game
