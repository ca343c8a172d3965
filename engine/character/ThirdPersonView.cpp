/*
 * Builds a camera spot from the target's position and a view rotation, shortens the line to it
 * when a collider is in the way, then moves and turns its object. The spot is worked out afresh on
 * each call, so the camera goes back out once the way is clear.
 */
#include "engine/character/ThirdPersonView.h"

#include <algorithm>
#include <cmath>

#include "engine/character/FreeLookCamera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace fr {

bool ThirdPersonView::Place() {
  GameObject* t = target.Get();
  if (!t) return false;
  glm::quat view;
  if (FreeLookCamera* fl = look.Get()) {
    view = fl->viewRotation();
  } else {
    const glm::vec3 f = t->transform().forward();
    const float yaw = (std::fabs(f.x) + std::fabs(f.z) < 1e-6f) ? 0.0f : std::atan2(f.x, f.z);
    view = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
  }
  const glm::vec3 lookPoint = t->transform().position() + glm::vec3(0, lookHeight, 0);
  // With the defaults, a target at the origin and a view along +Z, the look point is (0, 1.5, 0)
  // and the camera goes to (0, 1.9, -3.5).
  glm::vec3 wanted = lookPoint - view * glm::vec3(0, 0, std::max(0.0f, distance)) + glm::vec3(0, height, 0);

  if (avoidObstacles) {
    if (auto* physics = world().GetSystem<PhysicsWorld>()) {
      const glm::vec3 toCamera = wanted - lookPoint;
      const float reach = glm::length(toCamera);
      const glm::vec3 dir = reach > 1e-4f ? toCamera / reach : glm::vec3(0.0f);
      // The target's own colliders are stepped over (a few times at most).
      float from = 0.0f;
      for (int tries = 0; tries < 4 && reach - from > 1e-4f; ++tries) {
        RaycastHit hit;
        if (!physics->Raycast(lookPoint + dir * from, dir, hit, reach - from)) break;
        Collider* c = hit.collider.Get();
        const bool own = c && (&c->gameObject() == t || c->transform().IsChildOf(t->transform()));
        if (!own) {
          // The lower limit of zero keeps the camera from landing beyond the look point when the
          // hit is nearer than the margin.
          wanted = lookPoint + dir * std::max(0.0f, from + hit.distance - obstacleMargin);
          break;
        }
        from += hit.distance + 0.01f;
      }
    }
  }
  transform().SetPosition(wanted);
  if (glm::length(lookPoint - wanted) > 1e-4f) transform().LookAt(lookPoint);
  placed_ = wanted;
  return true;
}

}  // namespace fr
