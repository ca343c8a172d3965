#pragma once
// Small scene builders shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace fr::test {

// Writes "<object> enter|stay|exit <other object>" for every trigger callback it receives.
class TriggerJournal : public Component {
 public:
  explicit TriggerJournal(std::vector<std::string>* out) : out_(out) {}
  void OnTriggerEnter(Collider& c) override { Note("enter", c); }
  void OnTriggerStay(Collider& c) override { Note("stay", c); }
  void OnTriggerExit(Collider& c) override { Note("exit", c); }
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& line : *out_)
      if (line.rfind(gameObject().name + " " + what + " ", 0) == 0) ++n;
    return n;
  }

 private:
  void Note(const char* what, Collider& c) { out_->push_back(gameObject().name + " " + what + " " + c.gameObject().name); }
  std::vector<std::string>* out_;
};

// One world with physics and helpers to place bodies and colliders; one fixed step per Step().
class PhysicsScene {
 public:
  PhysicsScene() : physics(PhysicsWorld::Of(world)) {}

  GameObject* Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f), GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  BoxCollider* Box(GameObject* o, glm::vec3 size, bool trigger = false) {
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  SphereCollider* Sphere(GameObject* o, float radius, bool trigger = false) {
    auto* s = o->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
  }
  RigidBody* Body(GameObject* o, bool kinematic = false, float mass = 1.0f) {
    auto* b = o->AddComponent<RigidBody>();
    b->SetMass(mass);
    b->SetKinematic(kinematic);
    return b;
  }
  // A wide static floor whose top face is at y = 0.
  GameObject* Floor() {
    GameObject* o = Object("floor", glm::vec3(0, -0.5f, 0));
    Box(o, glm::vec3(200, 1, 200));
    return o;
  }
  // One frame of exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Step(world.time().fixedDeltaTime);
  }

  World world;
  PhysicsWorld& physics;
  std::vector<std::string> journal;
};

}  // namespace fr::test
