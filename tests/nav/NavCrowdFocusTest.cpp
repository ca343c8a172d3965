// Crowd detail by focus: agents far from every focus point follow their paths without steering
// around each other; near one (or with no focus set) they avoid as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/nav/NavTestScene.h"

namespace fr {
namespace {

// Two agents walking at each other along z = 0; the largest sideways step either takes.
float HeadOnDeviation(const std::vector<glm::vec3>& focus, bool& bothArrived) {
  World world;
  navtest::AddGround(world, 30.0f);
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  nav.Rebuild();
  nav.crowd().SetFocus(focus, 10.0f);
  NavAgent* agents[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* o = world.CreateObject(i ? "east" : "west");
    o->transform().SetPosition({i ? 6.0f : -6.0f, 0.0f, 0.0f});
    agents[i] = o->AddComponent<NavAgent>();
  }
  world.Step(0.02);
  agents[0]->SetDestination({6.0f, 0.0f, 0.0f});
  agents[1]->SetDestination({-6.0f, 0.0f, 0.0f});
  float deviation = 0.0f;
  for (int i = 0; i < 400 && !(agents[0]->arrived() && agents[1]->arrived()); ++i) {
    world.Step(0.02);
    for (NavAgent* a : agents) deviation = std::max(deviation, std::fabs(a->transform().position().z));
  }
  bothArrived = agents[0]->arrived() && agents[1]->arrived();
  return deviation;
}

TEST(NavCrowdFocusTest, FarAgentsKeepToTheirPathsAndNearOnesAvoid) {
  bool arrived = false;
  const float unfocused = HeadOnDeviation({}, arrived);
  EXPECT_TRUE(arrived);
  EXPECT_GT(unfocused, 0.3f);  // they steer around each other
  const float near = HeadOnDeviation({glm::vec3(0.0f, 0.0f, 3.0f)}, arrived);
  EXPECT_TRUE(arrived);
  EXPECT_GT(near, 0.3f);
  const float far = HeadOnDeviation({glm::vec3(0.0f, 0.0f, 40.0f)}, arrived);
  EXPECT_TRUE(arrived);
  EXPECT_LT(far, 0.05f);  // straight through, no avoidance
}

}  // namespace
}  // namespace fr
