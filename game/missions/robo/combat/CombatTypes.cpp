/*
 * Describes the combat components to the type registry, so that their fields and operations can be
 * reached by name. Each block binds a name to a member pointer, and two types add a check that
 * returns a message about inconsistent data. Members that the components fill for themselves at
 * run time are left out.
 */
#include "game/missions/robo/combat/CombatTypes.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/weapons/Weapon.h"
#include "game/missions/robo/combat/AddForce.h"
#include "game/missions/robo/combat/CannonBehavior.h"
#include "game/missions/robo/combat/CarControl.h"
#include "game/missions/robo/combat/EnemyAI.h"
#include "game/missions/robo/combat/EnemyManager.h"
#include "game/missions/robo/combat/ObjectSpawner.h"
#include "game/missions/robo/combat/Respawner.h"
#include "game/missions/robo/combat/RoboGunTrigger.h"
#include "game/missions/robo/combat/TrafficeHandler.h"
#include "game/missions/robo/combat/Waypoint.h"

namespace game {

// Each type has its own guard, so a type that is already registered is skipped while the rest are
// still added.
void RegisterCombatTypes(fr::TypeRegistry& reg) {
  if (!reg.Find<EnemyManager>())
    reg.Register<EnemyManager>("EnemyManager")
        .Field("NumberOfEnemies", &EnemyManager::NumberOfEnemies)
        .Field("OnlyKillEnemy", &EnemyManager::OnlyKillEnemy)
        .Field("Enemies", &EnemyManager::Enemies)
        .Check([](const EnemyManager& m) -> std::string {
          // The count-down ends the fight only when it matches the enemies there are.
          if (m.NumberOfEnemies == static_cast<int>(m.Enemies.size())) return "";
          // With 3 set and 2 enemies listed, two kills bring the count only to 1, and the step
          // from 1 to 0 that ends the fight is not reached.
          return "NumberOfEnemies is " + std::to_string(m.NumberOfEnemies) + " but " + std::to_string(m.Enemies.size()) +
                 " enemies are listed";
        })
        .Op("EnemyActive", &EnemyManager::EnemyActive)
        .Op("RecalculateEnemies", &EnemyManager::RecalculateEnemies);

  // Meshes has no entry because OnEnable clears and collects it anew. Health has to hold its
  // designer value before OnEnable, which copies it as the full bar: from 100, a hit of 25 leaves
  // a share of 0.75. An animator set here is kept, and only an empty one is searched for.
  if (!reg.Find<EnemyAI>())
    reg.Register<EnemyAI>("EnemyAI")
        .Field("Player", &EnemyAI::Player)
        .Field("ChasingDistance", &EnemyAI::ChasingDistance)
        .Field("AttackDistance", &EnemyAI::AttackDistance)
        .Field("_anim", &EnemyAI::_anim)
        .Field("DestroyedMaterial", &EnemyAI::DestroyedMaterial)
        .Field("Cardestroyed", &EnemyAI::Cardestroyed)
        .Field("Rig", &EnemyAI::Rig)
        .Field("Factor", &EnemyAI::Factor)
        .Field("Guns", &EnemyAI::Guns)
        .Field("shooting", &EnemyAI::shooting)
        .Field("Health", &EnemyAI::Health)
        .Field("HealthBar", &EnemyAI::HealthBar)
        .Field("WheelSpeed", &EnemyAI::WheelSpeed)
        .Field("Wheels", &EnemyAI::Wheels)
        .Field("Car", &EnemyAI::Car)
        .Op("Destroy", &EnemyAI::Destroy)
        .Op("inflictDamage", &EnemyAI::inflictDamage);

  // The check covers the muzzle list, while Required belongs to the shot template, the field named
  // just before it.
  if (!reg.Find<CannonBehavior>())
    reg.Register<CannonBehavior>("CannonBehavior")
        .Field("m_muzzle", &CannonBehavior::m_muzzle)
        .Check([](const CannonBehavior& gun) -> std::string {
          if (gun.m_muzzle.empty()) return "a gun needs at least one muzzle";
          // Reports the first gap by its zero-based index. ShotLaser would lose a shot each time
          // the turn came to that entry.
          for (size_t i = 0; i < gun.m_muzzle.size(); ++i)
            if (!gun.m_muzzle[i]) return "muzzle " + std::to_string(i) + " is missing";
          return "";
        })
        .Field("m_shotPrefab", &CannonBehavior::m_shotPrefab)
        .Required()
        .Op("ShotLaser", &CannonBehavior::ShotLaser);

  // The target has no entry, as the projectile finds the robot by tag.
  if (!reg.Find<AddForce>())
    reg.Register<AddForce>("AddForce")
        .Field("offset", &AddForce::offset)
        .Field("DamageAmount", &AddForce::DamageAmount)
        .Op("destroy", &AddForce::destroy);

  // An empty list is valid here and stands for every weapon on the object and below it, so no
  // check is attached.
  if (!reg.Find<RoboGunTrigger>())
    reg.Register<RoboGunTrigger>("RoboGunTrigger").Field("Weapons", &RoboGunTrigger::Weapons);

  if (!reg.Find<TrafficeHandler>())
    reg.Register<TrafficeHandler>("TrafficeHandler").Field("TrafficObjects", &TrafficeHandler::TrafficObjects);
  // These four have no designer fields and are registered by name alone; CarControl finds its
  // mover itself.
  if (!reg.Find<Waypoint>()) reg.Register<Waypoint>("Waypoint");
  if (!reg.Find<CarControl>()) reg.Register<CarControl>("CarControl");
  if (!reg.Find<Respawner>()) reg.Register<Respawner>("Respawner");
  if (!reg.Find<ObjectSpawner>()) reg.Register<ObjectSpawner>("ObjectSpawner");
}

}  // namespace game
