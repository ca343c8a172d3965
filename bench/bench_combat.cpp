// A robot level's fight, headless: 20 enemies (ten soldiers, ten armed vehicles from the shipped
// prefabs) chase a robot that walks a circle firing its gun, their homing shots fly at it, and
// twelve traffic cars drive a loop around them. Reported as game seconds per real second
// (x_real_time) beside the same level without the enemies, the plain baseline.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/Prefabs.h"
#include "engine/device/Device.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficWaypoint.h"
#include "engine/weapons/Launcher.h"
#include "engine/weapons/Projectile.h"
#include "engine/weapons/Weapon.h"
#include "game/GameTypes.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RobotCombat.h"
#include "game/missions/robo/combat/CarControl.h"
#include "game/missions/robo/combat/EnemyAI.h"
#include "game/missions/robo/combat/EnemyManager.h"
#include "game/missions/robo/combat/RoboGunTrigger.h"
#include "game/missions/robo/combat/TrafficeHandler.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kGameSeconds = 60.0;

// The robot mission controller's part in a fight: the fire button held, damage taken in silence.
class FightController : public fr::Component, public game::MissionController, public game::RobotCombat {
 public:
  void OnCreate() override { Register(Kind::Robot, this); }
  void LevelComplete() override {}
  void GameOver() override {}
  void FillFireSlider(float) override {}
  FireDisplay FireDisplayParts() const override { return {}; }
  fr::GameObject* MissionDrone() const override { return nullptr; }
  void GiveLevelCompleteReward(int) override {}
  void GiveRewardTime() override {}
  void PlayerDamage(int amount) override { damage += amount; }
  void PlayHapticPulse() override {}
  bool FirePressed() const override { return true; }
  void EnableSimpleFireFighter() override {}
  void ShowInstruction(const std::string&) override {}
  fr::GameObject* SprayButtonObject() const override { return nullptr; }
  bool ExtinguisherSprayPlaying() const override { return false; }
  void SprayExtinguisher() override {}
  fr::GameObject* PickButtonObject() const override { return nullptr; }
  fr::GameObject* RobotObject() const override { return nullptr; }
  long long damage = 0;
};

fr::GameObject* Make(fr::World& world, const std::string& name, glm::vec3 position, fr::GameObject* parent = nullptr) {
  fr::GameObject* o = world.CreateObject(name, parent);
  o->transform().SetPosition(position);
  return o;
}

// The robot: a tall kinematic box tagged "Player Robo" with a gun that fires while held.
fr::GameObject* Robot(fr::World& world) {
  fr::GameObject* robot = Make(world, "Robot", {20.0f, 0.0f, 0.0f});
  robot->tag = game::Constants::RoboTag;
  auto* box = robot->AddComponent<fr::BoxCollider>();
  box->size = glm::vec3(1.5f, 4.0f, 1.5f);
  box->center = glm::vec3(0.0f, 2.0f, 0.0f);
  robot->AddComponent<fr::RigidBody>()->SetKinematic(true);
  fr::GameObject* bullet = Make(world, "Bullet", {});
  auto* projectile = bullet->AddComponent<fr::Projectile>();
  projectile->damage = 1.0f;
  projectile->lifetime = 1.5f;
  bullet->SetActive(false);
  fr::GameObject* gun = Make(world, "Gun", {20.0f, 2.5f, 1.0f}, robot);
  gun->AddComponent<fr::Launcher>()->projectileTemplate = bullet;
  auto* weapon = gun->AddComponent<fr::Weapon>();
  weapon->fireRate = 6.0f;
  weapon->infiniteAmmunition = true;
  gun->AddComponent<game::RoboGunTrigger>();
  return robot;
}

// Twelve cars on a loop of eight waypoints around the fight, kept by the traffic handler.
void Traffic(fr::World& world) {
  std::vector<fr::TrafficWaypoint*> loop;
  for (int i = 0; i < 8; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
    loop.push_back(Make(world, "Waypoint", {80.0f * std::cos(a), 0.0f, 80.0f * std::sin(a)})->AddComponent<fr::TrafficWaypoint>());
  }
  for (size_t i = 0; i < loop.size(); ++i) loop[i]->next = {loop[(i + 1) % loop.size()]};
  auto* handler = Make(world, "Traffic", {})->AddComponent<game::TrafficeHandler>();
  for (int i = 0; i < 12; ++i) {
    fr::GameObject* car = Make(world, "TrafficCar", loop[i % 8]->position());
    car->SetActive(false);
    car->AddComponent<fr::MeshRenderer>()->size = glm::vec3(1.8f, 1.4f, 4.2f);
    auto* mover = car->AddComponent<fr::TrafficCar>();
    mover->target = loop[(i + 1) % 8];
    car->AddComponent<game::CarControl>();
    handler->TrafficObjects.emplace_back(car);
  }
}

// The level: ground with its navigation mesh, the controller, the robot, traffic, and `enemies`
// enemies in a ring 45-60 m out.
std::unique_ptr<fr::World> Level(int enemies) {
  game::RegisterGameTypes();
  game::Constants::ResetRuntime();
  game::Constants::CurrentMode = 3;
  game::Constants::CurrentLevel = 4;
  game::MissionController::ResetRegistry();
  game::EnemyManager::Instance.Reset();
  fr::Device::SetMemoryMB(4096);
  auto world = std::make_unique<fr::World>();
  fr::PhysicsWorld::Of(*world).SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
  auto* ground = Make(*world, "Ground", {0.0f, -0.5f, 0.0f});
  ground->AddComponent<fr::NavWalkable>()->size = glm::vec3(240.0f, 1.0f, 240.0f);
  ground->AddComponent<fr::BoxCollider>()->size = glm::vec3(240.0f, 1.0f, 240.0f);
  fr::NavMeshSystem::Of(*world).Rebuild();
  Make(*world, "RoboModeManager", {})->AddComponent<FightController>();
  Robot(*world);
  Traffic(*world);
  auto* manager = Make(*world, "Enemies", {})->AddComponent<game::EnemyManager>();
  manager->NumberOfEnemies = enemies;
  for (int i = 0; i < enemies; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
    const float r = 45.0f + 15.0f * static_cast<float>(i % 2);
    fr::GameObject* enemy =
        fr::Prefabs::Instantiate(*world, i % 2 ? "prefabs/robo/ArmedVehicle.json" : "prefabs/robo/Soldier.json");
    enemy->transform().SetPosition({r * std::cos(a), 0.0f, r * std::sin(a)});
    auto* ai = enemy->GetComponent<game::EnemyAI>();
    ai->Health = 1000000;  // they fight for the whole run
    ai->ChasingDistance = 100;
    manager->Enemies.emplace_back(enemy);
  }
  world->Step(kFrame);
  return world;
}

// Runs the fight for kGameSeconds, the robot walking a 20 m circle at 3 m/s.
void Fight(benchmark::State& state, int enemies) {
  fr::Log::SetConsole(false);
  double gameSeconds = 0.0;
  bool fought = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = Level(enemies);
    fr::GameObject* robot = world->FindWithTag(game::Constants::RoboTag);
    const double start = world->time().time;
    state.ResumeTiming();
    while (world->time().time - start < kGameSeconds) {
      const float a = static_cast<float>((world->time().time - start) * 3.0 / 20.0);
      robot->transform().SetPosition({20.0f * std::cos(a), 0.0f, 20.0f * std::sin(a)});
      world->Step(kFrame);
    }
    state.PauseTiming();
    gameSeconds += world->time().time - start;
    const auto* controller = world->FindObjectOfType<FightController>();
    fought = fought && (enemies == 0 || (controller && controller->damage > 0));
    world.reset();
    state.ResumeTiming();
  }
  fr::Device::Reset();
  if (!fought) state.SkipWithError("the enemies never hit the robot");
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_RobotLevelWith20Enemies(benchmark::State& state) { Fight(state, 20); }
BENCHMARK(BM_RobotLevelWith20Enemies)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_RobotLevelWithoutEnemies(benchmark::State& state) { Fight(state, 0); }
BENCHMARK(BM_RobotLevelWithoutEnemies)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
