/*
 * Finds the level's enemy manager by casting components, because EnemyForces is an interface and
 * not itself a component type.
 */
#include "game/missions/robo/EnemyForces.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

EnemyForces* EnemyForces::Active(const fr::World& world) {
  // With several matches, the world's object order decides which one is returned.
  for (fr::GameObject* object : world.AllObjects(false))
    for (const auto& c : object->components())
      if (auto* forces = fr::AsLive<EnemyForces>(c.get()))
        if (c->enabled() && object->activeInHierarchy()) return forces;
  return nullptr;
}

}  // namespace game
