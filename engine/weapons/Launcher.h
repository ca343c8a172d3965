#pragma once
// A muzzle: launches projectiles from its object's position along its forward axis. Each
// projectile comes from the factory when one is set, else as a copy of the template (at the
// scene root, made active); it is placed at the muzzle, turned to its aim, and launched with
// launchSpeed (or the projectile's own speed when launchSpeed is 0 or less), the aim scattered
// within `spread` degrees by the world's random source.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class Projectile;

class Launcher : public Component {
 public:
  // Makes one projectile object (it is placed and launched by the launcher); nullptr for none.
  using Factory = std::function<GameObject*(Launcher&)>;

  // --- designer fields ---
  Ref<GameObject> projectileTemplate;
  Factory projectileFactory;
  float launchSpeed = 0.0f;   // m/s; 0 or less: the projectile's own speed
  float spread = 0.0f;        // degrees of random scatter around the forward axis
  int projectilesPerShot = 1; // kept within 1..64

  // One shot: the projectiles launched (an error is logged for each that could not be made).
  std::vector<Projectile*> Launch(GameObject* owner);
  // Projectiles launched so far.
  int launchedCount() const { return launched_; }

 private:
  GameObject* MakeOne();
  int launched_ = 0;
};

}  // namespace fr
