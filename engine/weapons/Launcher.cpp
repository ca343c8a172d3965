/*
 * Makes, aims and launches the projectiles of one shot. Launch gets each object from MakeOne,
 * which prefers the factory over the template, then places and turns it before handing it a
 * world-space velocity. The returned list and the running count include only projectiles that were
 * really launched.
 */
#include "engine/weapons/Launcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/weapons/Projectile.h"

namespace fr {
namespace {
std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}
}  // namespace

GameObject* Launcher::MakeOne() {
  if (projectileFactory) return projectileFactory(*this);
  if (GameObject* templ = projectileTemplate.Get()) {
    GameObject* copy = Instantiate(*templ);
    if (copy) copy->SetActive(true);
    return copy;
  }
  return nullptr;
}

std::vector<Projectile*> Launcher::Launch(GameObject* owner) {
  std::vector<Projectile*> out;
  const int count = std::clamp(projectilesPerShot, 1, 64);
  for (int i = 0; i < count; ++i) {
    GameObject* o = MakeOne();
    if (!o) {
      Log::Error("Launcher " + PathOf(gameObject()) + " has no projectile to launch");
      // Without an object the shot ends here with a single error; an object lacking a Projectile
      // is destroyed instead and the loop goes on.
      break;
    }
    Projectile* p = o->GetComponent<Projectile>();
    if (!p) {
      Log::Error("Launcher " + PathOf(gameObject()) + ": the projectile object has no Projectile");
      world().Destroy(o);
      continue;
    }
    glm::quat aim = transform().rotation();
    if (spread > 0.0f) {
      Random& r = world().random();
      const float tilt = glm::radians(r.Range(0.0f, spread));
      const float around = glm::radians(r.Range(0.0f, 360.0f));
      // Applied right to left: tilt away from forward, then spin that tilt around the forward
      // axis. With spread 5 and draws of 3 and 90, the shot leaves 3 degrees off axis, a quarter
      // turn round.
      aim = aim * glm::angleAxis(around, glm::vec3(0, 0, 1)) * glm::angleAxis(tilt, glm::vec3(1, 0, 0));
    }
    o->transform().SetPosition(transform().position());
    o->transform().SetRotation(aim);
    const float s = launchSpeed > 0.0f ? launchSpeed : p->speed;
    p->Launch(aim * glm::vec3(0, 0, s), owner);
    ++launched_;
    out.push_back(p);
  }
  return out;
}

}  // namespace fr
