/*
 * Moves the rider through boarding in three separately called steps: open the door, sit, close the
 * door and leave. The steps keep no record of each other, so their order rests with the caller.
 */
#include "game/missions/fire/Rider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

namespace {
void LogNoDoor(const fr::GameObject& rider) { fr::Log::Error("No Active Door in Rider " + rider.name + "!!!"); }
}  // namespace

fr::Animator* Rider::ActiveDoor() const {
  for (const fr::Ref<fr::Animator>& door : Door)
    if (fr::Animator* animator = door.Get(); animator && animator->gameObject().activeInHierarchy()) return animator;
  return nullptr;
}

// A missing door only logs an error; the rider is still moved, so the scene can go on.
void Rider::OpenDoor() {
  if (fr::Animator* door = ActiveDoor())
    door->Play(Constants::OpenDoorAnimation);
  else
    LogNoDoor(gameObject());
  layout::PlaceAt(&gameObject(), DoorLocation.Get());
}

void Rider::Sit() {
  if (fr::GameObject* seat = SitLocation.Get()) transform().SetPosition(seat->transform().position());
  transform().SetLocalScale(glm::vec3(SeatedScale));
}

void Rider::CloseDoor() {
  if (fr::Animator* door = ActiveDoor())
    door->Play(Constants::CloseDoorAnimation);
  else
    LogNoDoor(gameObject());
  Invoke(
      [this] {
        // The target is stored before the loading scene is requested, so it is already set when
        // that scene starts.
        Constants::SceneToLoad = Constants::LevelSelectionScene;
        world().LoadScene(Constants::LoadingScene);
      },
      LeaveDelay);
}

}  // namespace game
