#pragma once
// A flat test ground and a standard vehicle for the vehicle tests; one fixed step per frame.
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"

namespace fr::test {

class VehicleScene {
 public:
  VehicleScene() {
    GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = glm::vec3(4000, 1, 4000);
  }

  // A 1.5 t truck body on four wheels, standing at `at`, facing +Z.
  VehicleController* Vehicle(const std::string& name = "truck", glm::vec3 at = glm::vec3(0, 1.0f, 0)) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = glm::vec3(1.8f, 0.6f, 4.2f);
    box->center = glm::vec3(0, 0.2f, 0);
    auto* vc = o->AddComponent<VehicleController>();
    vc->usePlayerInput = false;
    o->GetComponent<RigidBody>()->SetCenterOfMass(glm::vec3(0, -0.3f, 0));
    return vc;
  }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Step(world.time().fixedDeltaTime);
  }
  static float Yaw(const Transform& t) {
    glm::vec3 f = t.forward();
    return std::atan2(f.x, f.z);
  }

  World world;
};

}  // namespace fr::test
