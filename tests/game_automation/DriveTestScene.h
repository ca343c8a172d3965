#pragma once
// A small driving ground for the autopilot tests: a flat walkable ground, obstacles (walls that the
// navigation mesh knows about, crates that only physics knows about), a truck on the player's
// devices and goal triggers that count the entries of the truck.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/automation/AutoDriver.h"
#include "game/automation/PlayerPad.h"

namespace game::autotest {

// Counts the entries of objects tagged "Player" into its trigger.
class EntryCounter : public fr::Component {
 public:
  int entries = 0;
  void OnTriggerEnter(fr::Collider& other) override {
    fr::RigidBody* body = other.attachedRigidbody();
    if (other.CompareTag("Player") || (body && body->gameObject().CompareTag("Player"))) ++entries;
  }
};

class DriveScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  DriveScene() {
    fr::GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<fr::BoxCollider>()->size = glm::vec3(300, 1, 300);
    ground->AddComponent<fr::NavWalkable>()->size = glm::vec3(300, 1, 300);
  }

  // A wall both physics and the navigation mesh know about.
  fr::GameObject* Wall(const char* name, glm::vec3 center, glm::vec3 size) {
    fr::GameObject* o = Crate(name, center, size);
    auto* w = o->AddComponent<fr::NavWalkable>();
    w->size = size;
    w->obstacle = true;
    return o;
  }
  // A solid box only physics knows about (the route runs through it).
  fr::GameObject* Crate(const char* name, glm::vec3 center, glm::vec3 size) {
    fr::GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(center);
    o->AddComponent<fr::BoxCollider>()->size = size;
    return o;
  }
  // A 1.5 t truck tagged "Player" driven by the player's devices, at `at` facing `yawDegrees`.
  fr::VehicleController* Truck(glm::vec3 at, float yawDegrees = 0.0f) {
    fr::GameObject* o = world.CreateObject("truck");
    o->tag = "Player";
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(glm::vec3(0, yawDegrees, 0));
    auto* box = o->AddComponent<fr::BoxCollider>();
    box->size = glm::vec3(2.0f, 1.0f, 5.0f);
    box->center = glm::vec3(0, 0.4f, 0);
    auto* vc = o->AddComponent<fr::VehicleController>();
    vc->maxSpeed = 120.0f;
    vc->wheelBase = 3.2f;
    vc->wheelTrack = 1.8f;
    o->GetComponent<fr::RigidBody>()->SetCenterOfMass(glm::vec3(0, -0.3f, 0));
    return vc;
  }
  // A goal trigger (4 × 3 × 4 m) on the ground at `at`.
  EntryCounter* Goal(glm::vec3 at, glm::vec3 size = glm::vec3(4, 3, 4)) {
    fr::GameObject* o = world.CreateObject("goal");
    o->transform().SetPosition(at + glm::vec3(0, size.y * 0.5f, 0));
    auto* box = o->AddComponent<fr::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o->AddComponent<EntryCounter>();
  }

  // Drives for at most `seconds` of frames, until `done` holds after a frame; true when it did.
  template <class Done>
  bool DriveUntil(fr::VehicleController& truck, glm::vec3 goal, bool stop, double seconds, Done done) {
    for (double t = 0.0; t < seconds; t += kFrame) {
      pad.Open();
      driver.Drive(truck, goal, stop, 2.0f, pad, kFrame);
      pad.Close();
      world.Step(kFrame);
      if (done()) return true;
    }
    return false;
  }

  fr::World world;
  PlayerPad pad{world};
  AutoDriver driver{world};
};

}  // namespace game::autotest
