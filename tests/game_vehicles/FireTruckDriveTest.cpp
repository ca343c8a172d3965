// The shipped fire truck (content/prefabs/FireTruck.json) on a flat street at the remote default
// top speed: how a loaded truck accelerates, coasts and meets a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Settings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameTypes.h"

namespace game {
namespace {

// The registered default of "KEL4_TruckSpeed", km/h: what the mission gives the truck offline.
constexpr float kRemoteDefaultTopSpeed = 200.0f;

// Each test drives the truck only through truck->input, starting from a truck that already rests
// on its wheels along +z.
class FireTruckDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    fr::GameObject* ground = world.CreateObject("ground");
    // The box is 1 high and centred at -0.5, so its upper face, the street, lies at y = 0.
    ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<fr::BoxCollider>()->size = glm::vec3(4000, 1, 4000);
    fr::GameObject* o = fr::Prefabs::Instantiate(world, "prefabs/FireTruck.json");
    ASSERT_NE(o, nullptr);
    o->transform().SetPosition(glm::vec3(0, 0.8f, 0));
    truck = o->GetComponent<fr::VehicleController>();
    ASSERT_NE(truck, nullptr);
    // The tests write the throttle themselves; player input must not compete with it.
    truck->usePlayerInput = false;
    truck->maxSpeed = kRemoteDefaultTopSpeed;
    Step(1.5);  // settles on its wheels
  }
  void Step(double seconds) {
    // Rounded, not truncated: with a 0.02 s step, 1.5 s may divide to 74.9999 and must still give
    // 75 steps.
    const int steps = static_cast<int>(std::lround(seconds / world.time().fixedDeltaTime));
    for (int i = 0; i < steps; ++i) world.Step(world.time().fixedDeltaTime);
  }
  float Z() const { return truck->transform().position().z; }

  fr::World world;
  fr::VehicleController* truck = nullptr;
};

// The engine forces the garage's trucks give the prefab in the mission scene.
std::vector<float> GarageEngineForces() {
  // Parsing runs with exceptions off, so a missing or broken scene file gives a value that is not
  // an object. The list then stays empty, and the caller's ASSERT_FALSE reports it instead of the
  // loop passing without testing a truck.
  std::ifstream in(fr::SceneFile::ContentRoot(fr::Settings()) / "scenes/Gameplay1.json");
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  std::vector<float> out;
  if (!scene.is_object()) return out;
  for (const auto& root : scene["objects"])
    if (root.value("id", "") == "CharacterHolder")
      for (const auto& truck : root["children"]) {
        const auto force = truck["overrides"][""]["components"]["VehicleController"]["maxEngineForce"];
        if (force.is_number()) out.push_back(force.get<float>());
      }
  return out;
}

TEST_F(FireTruckDriveTest, EveryGarageTruckReaches50KmhFromRestInSixToEightSeconds) {
  const std::vector<float> forces = GarageEngineForces();
  ASSERT_FALSE(forces.empty());
  const double dt = world.time().fixedDeltaTime;
  for (float force : forces) {
    SCOPED_TRACE(force);
    // One truck serves all forces, so each pass stops it, puts it back at the start and lets it
    // settle before measuring.
    truck->Stop();
    truck->transform().SetPosition(glm::vec3(0, 0.8f, 0));
    truck->maxEngineForce = force;
    Step(1.5);
    const float start = Z();
    truck->input.throttle = 1.0f;
    // -1 means 50 km/h was not reached. It also fails the lower bound of 6 s, so a truck too weak
    // to get there within the 10 s loop is caught.
    double t = 0.0, at50 = -1.0;
    float after5 = 0.0f;
    while (t < 10.0) {
      world.Step(dt);
      t += dt;
      // The summed time rarely equals 5.0 exactly; a window of half a step on either side picks
      // the one step nearest to it.
      if (std::fabs(t - 5.0) < dt / 2) after5 = Z() - start;
      if (at50 < 0.0 && truck->speed() >= 50.0f) at50 = t;
    }
    EXPECT_GE(at50, 6.0);
    EXPECT_LE(at50, 8.0);
    // Reaching 50 km/h (13.9 m/s) evenly in 7 s is about 2 m/s², which covers some 25 m in 5 s,
    // inside these bounds.
    EXPECT_GT(after5, 15.0f);
    EXPECT_LT(after5, 40.0f) << "a loaded truck covers far less than 120 m in its first 5 s";
    // The next pass settles for 1.5 s before it measures, and a throttle still held could move the
    // truck during that time.
    truck->input.throttle = 0.0f;
  }
}

TEST_F(FireTruckDriveTest, LettingGoCoastsDownWithDragAndRollingResistance) {
  truck->input.throttle = 1.0f;
  Step(8.0);
  const float fast = truck->speed();
  truck->input.throttle = 0.0f;
  Step(3.0);
  // The two bounds work together: the truck must lose more than 4 km/h in 3 s, yet still roll, so
  // letting go is neither frictionless nor a full stop.
  EXPECT_LT(truck->speed(), fast - 4.0f);
  EXPECT_GT(truck->speed(), 0.0f);
}

TEST_F(FireTruckDriveTest, AWallThrowsTheTruckBackAndTheWheelsStopPushingForAMoment) {
  fr::GameObject* wall = world.CreateObject("wall");
  wall->transform().SetPosition(glm::vec3(0, 1.5f, 30));
  wall->AddComponent<fr::BoxCollider>()->size = glm::vec3(20, 3, 1);
  truck->input.throttle = 1.0f;  // held all the way, as a player pressing into the wall would
  float fastest = 0.0f, slowest = 0.0f, cut = 0.0f;
  const double dt = world.time().fixedDeltaTime;
  for (int i = 0; i < static_cast<int>(12.0 / dt); ++i) {
    world.Step(dt);
    fastest = std::max(fastest, truck->speed());
    // Starts from 0, so it falls below zero only when the signed speed does, that is when the
    // truck moves backwards.
    slowest = std::min(slowest, truck->speed());
    cut = std::max(cut, truck->crashCutLeft());
  }
  EXPECT_GT(fastest, 30.0f);
  EXPECT_LT(slowest, -5.0f) << "the crash throws the truck back";
  EXPECT_GT(cut, 0.0f);
  // The limit comes to 26.2: the wall's near face is at 30 - 0.5 = 29.5, the truck's origin must
  // stay 3.5 before it, and 0.2 is tolerance.
  EXPECT_LT(truck->transform().position().z, 30.0f - 0.5f - 3.5f + 0.2f) << "the truck stays out of the wall";
}

}  // namespace
}  // namespace game
