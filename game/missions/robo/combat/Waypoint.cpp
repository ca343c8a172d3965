/*
 * Hides only the marker's own renderer; the object itself stays active.
 */
#include "game/missions/robo/combat/Waypoint.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void Waypoint::OnStart() {
  if (fr::MeshRenderer* renderer = gameObject().GetComponent<fr::MeshRenderer>()) renderer->SetEnabled(false);
}

}  // namespace game
