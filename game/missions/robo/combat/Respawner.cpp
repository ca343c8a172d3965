/*
 * Each deactivation adds another unit; nothing here undoes it.
 */
#include "game/missions/robo/combat/Respawner.h"

namespace game {

void Respawner::OnDisable() { transform().Translate(transform().up()); }

}  // namespace game
