/*
 * Flies a projectile and settles what happens when it touches something. OnPhysicsStep ages and
 * moves it, OnTriggerEnter filters contacts and deals damage, and both a hit and an outside caller
 * end in Impact. The hit_ and impacted_ flags make each of these happen once, and after an impact
 * a projectile that is kept stops moving and ageing.
 */
#include "engine/weapons/Projectile.h"

#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/weapons/Damageable.h"

namespace fr {

void Projectile::OnCreate() {
  GameObject& o = gameObject();
  if (!o.GetComponent<Collider>()) {
    auto* sphere = o.AddComponent<SphereCollider>();
    sphere->radius = 0.1f;
    sphere->isTrigger = true;
  }
  if (!o.GetComponent<RigidBody>()) o.AddComponent<RigidBody>()->SetKinematic(true);
  WantPhysicsStep();
}

void Projectile::OnStart() {
  // A Launch made before the first start wins; only an unlaunched projectile takes its own speed.
  if (!launched_) velocity_ = transform().forward() * speed;
}

void Projectile::Launch(const glm::vec3& velocity, GameObject* owner) {
  velocity_ = velocity;
  owner_ = owner;
  launched_ = true;
}

void Projectile::OnPhysicsStep() {
  if (impacted_) return;
  const double dt = time().deltaTime;
  age_ += dt;
  if (age_ >= lifetime) {
    world().Destroy(&gameObject());
    return;
  }
  if (gravityScale != 0.0f) {
    const auto* physics = world().GetSystem<PhysicsWorld>();
    const glm::vec3 g = physics ? physics->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
    // Velocity changes before the position does: with gravityScale 1, a 0.02 s step at -9.81 adds
    // -0.196 m/s, which already counts in this step's move.
    velocity_ += g * gravityScale * static_cast<float>(dt);
  }
  const glm::vec3 next = transform().position() + velocity_ * static_cast<float>(dt);
  RigidBody* body = gameObject().GetComponent<RigidBody>();
  if (body && body->isKinematic())
    body->MovePosition(next);
  else
    transform().SetPosition(next);
}

bool Projectile::Ignores(const Collider& other) const {
  GameObject* o = owner_.Get();
  if (!o) return false;
  const Transform& root = o->transform();
  return &other.gameObject() == o || other.transform().IsChildOf(root);
}

void Projectile::OnTriggerEnter(Collider& other) {
  if (hit_ || impacted_ || !IsAlive() || Ignores(other)) return;
  GameObject& struck = other.gameObject();
  const bool target = !targetTag.empty() && struck.CompareTag(targetTag);
  if (!target && other.isTrigger) return;
  // Set before TakeDamage, so a further contact raised from inside that call is ignored.
  hit_ = true;
  if (target) {
    Damageable* receiver = struck.GetComponent<Damageable>();
    GameObject* damagedObject = receiver ? &struck : nullptr;
    // A tagged collider may sit on a child object while the Damageable is on the object holding
    // the body.
    if (!receiver)
      if (RigidBody* body = other.attachedRigidbody()) {
        receiver = body->gameObject().GetComponent<Damageable>();
        if (receiver) damagedObject = &body->gameObject();
      }
    if (receiver) {
      damaged_ = damagedObject;
      receiver->TakeDamage(damage);
    }
  }
  Impact();
}

void Projectile::Impact() {
  if (impacted_) return;
  // Set before onImpact runs, so a listener that calls Impact again returns at once.
  impacted_ = true;
  impactPoint_ = transform().position();
  if (GameObject* templ = impactEffect.Get()) {
    if (GameObject* effect = Instantiate(*templ)) {
      effect->transform().SetPosition(impactPoint_);
      effect->transform().SetRotation(transform().rotation());
      effect->SetActive(true);
      if (impactEffectLifetime > 0.0f) world().Destroy(effect, impactEffectLifetime);
    }
  }
  onImpact.Invoke();
  if (destroyOnImpact) world().Destroy(&gameObject());
}

}  // namespace fr
