#pragma once
// CannonBehavior: one gun of an enemy. Each ShotLaser makes one projectile from the template at a
// muzzle; with two muzzles or more they fire in turn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CannonBehavior : public fr::Component {
 public:
  // The muzzles, in firing order.
  std::vector<fr::Ref<fr::GameObject>> m_muzzle;
  // The projectile copied for each shot (normally an inactive object carrying AddForce).
  fr::Ref<fr::GameObject> m_shotPrefab;

  // One projectile at the current muzzle's position and rotation, made active at the scene root;
  // the next call uses the next muzzle (after the last, the first). Returns the projectile, or
  // nullptr (with an error line) when there is no muzzle or no template.
  fr::GameObject* ShotLaser();
  // The muzzle the next shot leaves from.
  int currentMuzzleIndex() const { return CurrentMuzzleIndex; }

 private:
  int CurrentMuzzleIndex = 0;
};

}  // namespace game
