/*
 * Fires one gun: picks a muzzle in turn, copies the shot template and places the copy there.
 * EnemyAI's volley calls it once for each gun and ignores the result.
 */
#include "game/missions/robo/combat/CannonBehavior.h"

#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"

namespace game {

fr::GameObject* CannonBehavior::ShotLaser() {
  // A muzzle list shorter than two always fires from the first muzzle.
  const int count = static_cast<int>(m_muzzle.size());
  const int index = count < 2 ? 0 : CurrentMuzzleIndex % count;
  // The turn moves on before the checks below, so a missing muzzle costs one shot and the next
  // call tries the following muzzle. With 3 muzzles the index runs 0, 1, 2, 0.
  if (count >= 2) CurrentMuzzleIndex = (index + 1) % count;
  fr::GameObject* muzzle = count > 0 ? m_muzzle[index].Get() : nullptr;
  fr::GameObject* templ = m_shotPrefab.Get();
  if (!muzzle || !templ) {
    // When both are missing, the muzzle is the one reported.
    fr::Log::Error(std::string(muzzle ? "Projectile Not Assigned in CannonBehavior " : "Muzzle Not Assigned in CannonBehavior ") +
                   gameObject().name + "!!!");
    return nullptr;
  }
  fr::GameObject* shot = fr::Instantiate(*templ);
  if (!shot) return nullptr;
  // The pose is set before activation, so the shot never becomes active at the template's place.
  shot->transform().SetPosition(muzzle->transform().position());
  shot->transform().SetRotation(muzzle->transform().rotation());
  shot->SetActive(true);
  return shot;
}

}  // namespace game
