/*
 * At start, spawns a copy of the level prefab for this object and gives it the object's position
 * and rotation.
 */
#include "game/missions/fire/InstatantiateLevels.h"

#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"

namespace game {

void InstatantiateLevels::OnStart() {
  fr::GameObject* original = LevelPrefab.Get();
  if (!original) {
    fr::Log::Error("LevelPrefab Not Assigned in InstatantiateLevels " + gameObject().name + "!!!");
    return;
  }
  fr::GameObject* copy = fr::Instantiate(*original, &gameObject());
  if (!copy) return;
  copy->transform().SetPosition(transform().position());
  copy->transform().SetRotation(transform().rotation());
  // From here on the field names the live copy, not the prefab.
  LevelPrefab = copy;
}

}  // namespace game
