#include "game/missions/robo/combat/CombatTypes.h"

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

void RegisterCombatTypes(fr::TypeRegistry& reg) {
  if (!reg.Find<EnemyManager>())
    reg.Register<EnemyManager>("EnemyManager")
        .Field("NumberOfEnemies", &EnemyManager::NumberOfEnemies)
        .Field("OnlyKillEnemy", &EnemyManager::OnlyKillEnemy)
        .Field("Enemies", &EnemyManager::Enemies)
        .Op("EnemyActive", &EnemyManager::EnemyActive)
        .Op("RecalculateEnemies", &EnemyManager::RecalculateEnemies);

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

  if (!reg.Find<CannonBehavior>())
    reg.Register<CannonBehavior>("CannonBehavior")
        .Field("m_muzzle", &CannonBehavior::m_muzzle)
        .Field("m_shotPrefab", &CannonBehavior::m_shotPrefab)
        .Required()
        .Op("ShotLaser", &CannonBehavior::ShotLaser);

  if (!reg.Find<AddForce>())
    reg.Register<AddForce>("AddForce")
        .Field("offset", &AddForce::offset)
        .Field("DamageAmount", &AddForce::DamageAmount)
        .Op("destroy", &AddForce::destroy);

  if (!reg.Find<RoboGunTrigger>())
    reg.Register<RoboGunTrigger>("RoboGunTrigger").Field("Weapons", &RoboGunTrigger::Weapons);

  if (!reg.Find<TrafficeHandler>())
    reg.Register<TrafficeHandler>("TrafficeHandler").Field("TrafficObjects", &TrafficeHandler::TrafficObjects);
  if (!reg.Find<Waypoint>()) reg.Register<Waypoint>("Waypoint");
  if (!reg.Find<CarControl>()) reg.Register<CarControl>("CarControl");
  if (!reg.Find<Respawner>()) reg.Register<Respawner>("Respawner");
  if (!reg.Find<ObjectSpawner>()) reg.Register<ObjectSpawner>("ObjectSpawner");
}

}  // namespace game
