#pragma once
// Builds enemies for the combat tests: an "Enemy"-tagged box with a navigation agent, a body
// mesh, a health bar in its frame and one gun whose muzzles stand clear of the box, firing copies
// of an inactive homing projectile.
#include <string>
#include <vector>

#include "tests/game_robo/RoboTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/robo/combat/AddForce.h"
#include "game/missions/robo/combat/CannonBehavior.h"
#include "game/missions/robo/combat/EnemyAI.h"
#include "game/missions/robo/combat/EnemyManager.h"

namespace game::test {

struct EnemyParts {
  EnemyAI* ai = nullptr;
  CannonBehavior* gun = nullptr;
  fr::GameObject* bar = nullptr;
  fr::GameObject* frame = nullptr;
  fr::GameObject* body = nullptr;
};

class CombatTest : public RoboTest {
 protected:
  // An inactive projectile template hurting by `damage`.
  fr::GameObject* ShotTemplate(int damage = 10) {
    fr::GameObject* shot = Object("Laser");
    auto* sphere = shot->AddComponent<fr::SphereCollider>();
    sphere->radius = 0.2f;
    sphere->isTrigger = true;
    shot->AddComponent<AddForce>()->DamageAmount = damage;
    shot->SetActive(false);
    return shot;
  }

  // An enemy at `position` facing +z; `walking` gives it an animator, else it is a vehicle.
  EnemyParts Enemy(const std::string& name, glm::vec3 position, bool walking = false, int muzzles = 1) {
    EnemyParts e;
    fr::GameObject* o = Object(name, position);
    o->tag = Constants::EnemyTag;
    o->AddComponent<fr::BoxCollider>()->size = glm::vec3(1.0f);
    o->AddComponent<fr::NavAgent>()->speed = 4.0f;
    if (walking) o->AddComponent<fr::Animator>();
    e.body = Object(name + " Body", position, o);
    e.body->AddComponent<fr::MeshRenderer>()->size = glm::vec3(1.0f, 0.5f, 2.0f);
    e.frame = Object("BarFrame", position + glm::vec3(0.0f, 2.0f, 0.0f), o);
    e.bar = Object("Bar", position + glm::vec3(0.0f, 2.0f, 0.0f), e.frame);
    fr::GameObject* gunObject = Object("Gun", position, o);
    e.gun = gunObject->AddComponent<CannonBehavior>();
    for (int i = 0; i < muzzles; ++i)
      e.gun->m_muzzle.emplace_back(Object("Muzzle" + std::to_string(i), position + glm::vec3(float(i) - 1.0f, 1.0f, 1.5f), gunObject));
    e.gun->m_shotPrefab = ShotTemplate();
    e.ai = o->AddComponent<EnemyAI>();
    e.ai->HealthBar = e.bar;
    e.ai->Guns.emplace_back(e.gun);
    e.ai->Car = !walking;
    return e;
  }

  // Live homing projectiles in the world.
  std::vector<AddForce*> Shots() {
    std::vector<AddForce*> out;
    for (fr::GameObject* o : world().AllObjects(false))
      if (auto* shot = o->GetComponent<AddForce>(); shot && shot->IsAlive()) out.push_back(shot);
    return out;
  }
};

}  // namespace game::test
