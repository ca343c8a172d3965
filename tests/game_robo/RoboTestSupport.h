#pragma once
// Shared by the robot-combat and refugee tests: a private game sandbox, a world with physics
// (no gravity) and a flat navigation mesh, and a recording stand-in for the robot mission
// controller that implements the operations enemies, projectiles and refugees call.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GameSandbox.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Device.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RobotCombat.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"

namespace game::test {

// Stands in for the robot mission controller and records what it is asked.
class RoboDouble : public fr::Component, public MissionController, public RobotCombat {
 public:
  int completes = 0, fails = 0, fireFighters = 0, hapticPulses = 0, sprayToggles = 0;
  std::vector<int> damage;
  std::vector<std::string> instructions;
  bool firePressed = false;
  bool sprayPlaying = false;
  fr::Ref<fr::GameObject> pickButton, sprayButton, robot, fireBackground, refugeeParent, refugeePoint;
  fr::Ref<fr::Slider> fireSlider;

  void OnCreate() override { MissionController::Register(Kind::Robot, this); }
  void LevelComplete() override { ++completes; }
  void GameOver() override { ++fails; }
  void FillFireSlider(float) override {}
  FireDisplay FireDisplayParts() const override { return {fireBackground.Get(), fireSlider.Get(), nullptr, nullptr}; }
  fr::GameObject* MissionDrone() const override { return nullptr; }
  void GiveLevelCompleteReward(int) override {}
  void GiveRewardTime() override {}

  void PlayerDamage(int amount) override { damage.push_back(amount); }
  void PlayHapticPulse() override { ++hapticPulses; }
  bool FirePressed() const override { return firePressed; }
  void EnableSimpleFireFighter() override { ++fireFighters; }
  void ShowInstruction(const std::string& text) override { instructions.push_back(text); }
  fr::GameObject* SprayButtonObject() const override { return sprayButton.Get(); }
  bool ExtinguisherSprayPlaying() const override { return sprayPlaying; }
  void SprayExtinguisher() override {
    ++sprayToggles;
    sprayPlaying = !sprayPlaying;
  }
  fr::GameObject* PickButtonObject() const override { return pickButton.Get(); }
  fr::GameObject* RobotObject() const override { return robot.Get(); }

  // What the pick button does: picks the active refugee onto the robot.
  void PickRefugee() {
    RefugeeCharacter* refugee = RefugeeCharacter::Instance.Get();
    if (!refugee) return;
    if (fr::GameObject* button = pickButton.Get()) button->SetActive(false);
    refugee->PickAction(refugeeParent.Get(), refugeePoint.Get());
  }
};

class RoboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_ = std::make_unique<GameSandbox>("fr_game_robo_");
    RegisterGameTypes();
    world_ = sandbox_->MakeWorld();
    fr::PhysicsWorld::Of(*world_).SetGravity(glm::vec3(0.0f));
    fr::Device::Reset();
  }
  void TearDown() override {
    world_.reset();
    fr::Device::Reset();
    sandbox_.reset();
  }

  fr::World& world() { return *world_; }
  // Game time in frames of 0.02 s (one physics step each).
  void Run(double seconds) { world_->RunFor(seconds, 0.02); }
  double Now() const { return world_->time().time; }

  fr::GameObject* Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f), fr::GameObject* parent = nullptr) {
    fr::GameObject* o = world_->CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  // The recording controller, with a pick button, a spray button and a fire display.
  RoboDouble* Controller() {
    auto* c = Object("RoboModeManager")->AddComponent<RoboDouble>();
    c->pickButton = Object("PickButton");
    c->pickButton->SetActive(false);
    c->sprayButton = Object("SprayButton");
    c->fireBackground = Object("FireHealthBG");
    c->fireSlider = Object("FireSlider")->AddComponent<fr::Slider>();
    return c;
  }
  // A 1 m kinematic box tagged "Player Robo" at `position`.
  fr::GameObject* Robot(glm::vec3 position, const std::string& tag = Constants::RoboTag) {
    fr::GameObject* o = Object("Robot", position);
    o->tag = tag;
    o->AddComponent<fr::BoxCollider>()->size = glm::vec3(1.0f);
    auto* body = o->AddComponent<fr::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    return o;
  }
  // A flat walkable floor of `half` metres each way around the origin, with its mesh built.
  void Floor(float half = 60.0f) {
    auto* ground = Object("Ground", glm::vec3(0.0f, -0.5f, 0.0f))->AddComponent<fr::NavWalkable>();
    ground->size = glm::vec3(2.0f * half, 1.0f, 2.0f * half);
    fr::NavMeshSystem::Of(world()).Rebuild();
  }

  std::unique_ptr<GameSandbox> sandbox_;
  std::unique_ptr<fr::World> world_;
};

}  // namespace game::test
