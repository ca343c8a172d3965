// Traffic cars: following waypoints, stopping at lights and behind cars, branches, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/traffic/CrossroadLight.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/traffic/TrafficWaypoint.h"

namespace fr {
namespace {

// Builds small waypoint graphs with traffic cars on them, runs simulated time and checks where the
// cars get to. The fixture holds one World in which the helpers create objects; they return plain
// component pointers, which the World keeps alive. A test links the waypoints, gives the car its
// first target, then advances the clock with Step or RunFor, and after that reads position, speed
// and flags. Tests that compare several runs build a local World for each, so that clock, lights
// and cars start afresh.
class TrafficCarTest : public ::testing::Test {
 protected:
  TrafficWaypoint* Point(const std::string& name, glm::vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<TrafficWaypoint>();
  }
  // Adds one directed edge. A loop needs its last point linked back to the first, and a second
  // call with the same `from` makes a branch.
  static void Link(TrafficWaypoint* from, TrafficWaypoint* to) { from->next.emplace_back(to); }
  // The target is handed over as it is and may be null, which the missing-target test uses. It is
  // set before the first step, so the car starts out with its route.
  TrafficCar* Car(const std::string& name, glm::vec3 at, TrafficWaypoint* target) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<TrafficCar>();
    c->target = target;
    return c;
  }
  // The cycle runs green, yellow, red, and `offset` is how far into it the light stands at t = 0.
  // With 10, 2, 20 and offset 12 = 10 + 2 the light starts at the beginning of red and turns green
  // at t = 20.
  CrossroadLight* Light(float green, float yellow, float red, float offset) {
    auto* l = world.CreateObject("light")->AddComponent<CrossroadLight>();
    l->greenDuration = green;
    l->yellowDuration = yellow;
    l->redDuration = red;
    l->offset = offset;
    return l;
  }
  // A straight road along +x: start (0) -> line (at `line`, stop line of `light`) -> end (2 * line).
  TrafficWaypoint* Road(float line, CrossroadLight* light) {
    // The light hangs on the waypoint at the stop line, which is also the car's first target.
    // `end` has no successor, so the road stops there.
    TrafficWaypoint* stop = Point("line", {line, 0.0f, 0.0f});
    TrafficWaypoint* end = Point("end", {2.0f * line, 0.0f, 0.0f});
    Link(stop, end);
    stop->light = light;
    return stop;
  }
  World world;
};

TEST_F(TrafficCarTest, FollowsTheWaypointLoopInOrder) {
  TrafficWaypoint* a = Point("A", {0, 0, 0});
  TrafficWaypoint* b = Point("B", {20, 0, 0});
  TrafficWaypoint* c = Point("C", {20, 0, 20});
  TrafficWaypoint* d = Point("D", {0, 0, 20});
  Link(a, b);
  Link(b, c);
  Link(c, d);
  Link(d, a);
  TrafficCar* car = Car("car", {0, 0, 0}, b);
  std::vector<std::string> order;
  float topSpeed = 0.0f;
  // 15 seconds of driving. The sixth target appears after five passed corners, 5 × 20 = 100 units,
  // which at about 10 units per second plus the start takes some 12 seconds.
  for (int i = 0; i < 60 * 15; ++i) {
    world.Step(1.0 / 60.0);
    const std::string at = car->target ? car->target->gameObject().name : "-";
    // Notes the target when it changes, so `order` holds the route and not one entry per step.
    if (order.empty() || order.back() != at) order.push_back(at);
    topSpeed = std::max(topSpeed, car->speed());
    const glm::vec3 p = car->transform().position();
    // Always on the square's edges.
    const float off = std::min({std::abs(p.z), std::abs(p.x - 20.0f), std::abs(p.z - 20.0f), std::abs(p.x)});
    // `off` is the distance to the nearest of the four lines the edges lie on. A car cutting the
    // corner at (19, 0, 1) would give 1 and end the test here.
    ASSERT_LT(off, 1e-3f) << "left the road at step " << i;
  }
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
            (std::vector<std::string>{"B", "C", "D", "A", "B", "C"}));
  EXPECT_GE(car->waypointsPassed(), 4);
  EXPECT_NEAR(topSpeed, car->maxSpeed, 1e-4f);
  // Mid-segment the body faces the way it drives.
  while (!(car->target == c && car->transform().position().z > 5.0f)) world.Step(1.0 / 60.0);
  // The segment from B to C runs along +z, and waiting for z > 5 leaves the turn at B behind. A
  // dot product above 0.99 allows about 8 degrees of error.
  EXPECT_GT(glm::dot(car->transform().forward(), glm::vec3(0, 0, 1)), 0.99f);
}

TEST_F(TrafficCarTest, StopsBeforeARedLightAndGoesOnGreen) {
  // Red from t = 0 to t = 20, then green.
  TrafficWaypoint* line = Road(50.0f, Light(10.0f, 2.0f, 20.0f, 12.0f));
  TrafficCar* car = Car("car", {0, 0, 0}, line);
  world.RunFor(15.0);
  const float stopX = 50.0f - car->stopDistance;
  // Exactly zero: the car has to come to rest and not creep towards the line.
  EXPECT_EQ(car->speed(), 0.0f);
  EXPECT_TRUE(car->waitingAtLight());
  EXPECT_LE(car->transform().position().x, stopX + 1e-4f);
  // Together with the check above this is a one-sided band: up to 0.1 short of the stopping point
  // is fine, but past it just rounding error is.
  EXPECT_GT(car->transform().position().x, stopX - 0.1f);
  world.RunFor(4.9);  // still red
  EXPECT_LE(car->transform().position().x, stopX + 1e-4f);
  world.RunFor(5.0);  // green since t = 20
  EXPECT_FALSE(car->waitingAtLight());
  EXPECT_GT(car->transform().position().x, 50.0f);
  // At t = 24.9 the line is behind the car, while `end` at x = 100 is still out of reach after 4.9
  // seconds of green.
  EXPECT_EQ(car->waypointsPassed(), 1);
}

TEST_F(TrafficCarTest, QueuesBehindTheCarAhead) {
  TrafficWaypoint* line = Road(60.0f, Light(10.0f, 2.0f, 30.0f, 12.0f));
  TrafficCar* first = Car("first", {10, 0, 0}, line);
  TrafficCar* second = Car("second", {0, 0, 0}, line);
  // Offset 12 starts this light in red as well, here until t = 30, so at t = 20 both cars should
  // be standing.
  world.RunFor(20.0);
  // The gap runs between the two object positions, not from bumper to bumper, and `followDistance`
  // is compared with that.
  const float gap = first->transform().position().x - second->transform().position().x;
  EXPECT_TRUE(first->waitingAtLight());
  // Both cars have the same waypoint as target, yet the second is held by the car in front of it,
  // which shows as blocked().
  EXPECT_TRUE(second->blocked());
  EXPECT_EQ(second->speed(), 0.0f);
  EXPECT_GE(gap, second->followDistance - 1e-3f);
  EXPECT_LT(gap, second->followDistance + 0.5f);
  world.RunFor(20.0);  // green at t = 30: both drive on, keeping their distance
  EXPECT_GT(second->transform().position().x, 60.0f);
  EXPECT_GE(first->transform().position().x - second->transform().position().x, second->followDistance - 1e-3f);
}

TEST_F(TrafficCarTest, YellowStopsTheCarsThatCanStop) {
  // The car reaches 10 m/s after 3.3 s; yellow comes at `green`. From 10 m/s it needs 8.3 m to stop.
  struct Case {
    float green;
    bool passes;
  } cases[] = {{5.0f, false}, {9.0f, false}, {11.0f, true}, {11.5f, true}};
  // At yellow the car has covered about 10 × green − 16.7 m, the 16.7 being lost while speeding
  // up. Green 9 puts it at 73.3, with 26.7 m left, so it can stop. Green 11 puts it at 93.3, and
  // the remaining 6.7 m are less than the 8.3 m it needs, so it drives through.
  for (const Case& c : cases) {
    World w;
    auto* light = w.CreateObject("light")->AddComponent<CrossroadLight>();
    light->greenDuration = c.green;
    light->yellowDuration = 2.0f;
    light->redDuration = 30.0f;
    GameObject* lineObj = w.CreateObject("line");
    lineObj->transform().SetPosition({100, 0, 0});
    auto* line = lineObj->AddComponent<TrafficWaypoint>();
    line->light = light;
    GameObject* endObj = w.CreateObject("end");
    endObj->transform().SetPosition({200, 0, 0});
    line->next.emplace_back(endObj->AddComponent<TrafficWaypoint>());
    GameObject* carObj = w.CreateObject("car");
    auto* car = carObj->AddComponent<TrafficCar>();
    car->target = line;
    // Ten seconds after yellow begins the light is 8 seconds into its 30 of red, so a car that
    // stopped must still be standing.
    w.RunFor(c.green + 10.0);  // long into red
    EXPECT_EQ(carObj->transform().position().x > 100.0f, c.passes) << c.green;
    if (!c.passes) {
      EXPECT_NEAR(carObj->transform().position().x, 100.0f - car->stopDistance, 0.1f) << c.green;
    }
  }
}

TEST_F(TrafficCarTest, BranchPicksAreDeterministicAndUseEveryBranch) {
  // Builds the same diamond each time, fork to left or right, then join and back to fork, and
  // returns the branches taken. The seed is the one thing that differs between runs.
  auto run = [](uint32_t seed) {
    World w;
    auto point = [&](const char* name, glm::vec3 at) {
      GameObject* o = w.CreateObject(name);
      o->transform().SetPosition(at);
      return o->AddComponent<TrafficWaypoint>();
    };
    TrafficWaypoint* fork = point("fork", {0, 0, 0});
    TrafficWaypoint* left = point("left", {10, 0, 10});
    TrafficWaypoint* right = point("right", {10, 0, -10});
    TrafficWaypoint* join = point("join", {20, 0, 0});
    fork->next = {left, right};
    left->next = {join};
    right->next = {join};
    join->next = {fork};
    auto* car = w.CreateObject("car")->AddComponent<TrafficCar>();
    car->target = left;
    car->routeSeed = seed;
    std::vector<std::string> picks;
    // Starts from the given target `left`, so that one is not counted as a pick.
    TrafficWaypoint* last = car->target.Get();
    for (int i = 0; i < 50 * 120; ++i) {
      w.Step(0.02);
      TrafficWaypoint* now = car->target.Get();
      // Between two picks the target moves on to join and fork, so taking the same branch twice in
      // a row is still noted twice.
      if (now != last && (now == left || now == right)) picks.push_back(now->gameObject().name);
      last = now;
    }
    return picks;
  };
  const std::vector<std::string> a = run(7), b = run(7);
  EXPECT_EQ(a, b);
  ASSERT_GE(a.size(), 10u);
  EXPECT_EQ(std::set<std::string>(a.begin(), a.end()), (std::set<std::string>{"left", "right"}));
  // This holds for these two seeds. A changed random sequence could make two seeds agree by
  // chance.
  EXPECT_NE(run(8), a);
}

TEST_F(TrafficCarTest, MotionDoesNotDependOnTheFrameRate) {
  // Three cars through a fast light cycle, sampled every 100 fixed steps.
  auto run = [](double frame) {
    World w;
    auto* light = w.CreateObject("light")->AddComponent<CrossroadLight>();
    light->greenDuration = 3.0f;
    light->yellowDuration = 1.0f;
    light->redDuration = 4.0f;
    GameObject* lineObj = w.CreateObject("line");
    lineObj->transform().SetPosition({40, 0, 5});
    auto* line = lineObj->AddComponent<TrafficWaypoint>();
    line->light = light;
    GameObject* endObj = w.CreateObject("end");
    endObj->transform().SetPosition({140, 0, 5});
    line->next.emplace_back(endObj->AddComponent<TrafficWaypoint>());
    std::vector<TrafficCar*> cars;
    for (int i = 0; i < 3; ++i) {
      GameObject* o = w.CreateObject("car");
      o->transform().SetPosition({-12.0f * static_cast<float>(i), 0, 0});
      cars.push_back(o->AddComponent<TrafficCar>());
      cars.back()->target = line;
    }
    std::vector<glm::vec3> out;
    // Ten samples at 2, 4, up to 20 seconds of fixed time. A 0.04 frame makes two fixed steps and
    // a 0.01 frame half of one, so both runs land exactly on each multiple of 100. lround absorbs
    // the rounding error of the summed time.
    for (int sample = 1; sample <= 10; ++sample) {
      while (std::lround(w.time().fixedTime / 0.02) < 100 * sample) w.Step(frame);
      for (TrafficCar* c : cars) out.push_back(c->transform().position());
    }
    return out;
  };
  const auto a = run(0.04), b = run(0.01);
  // Compared without a tolerance: the positions must match to the last bit.
  EXPECT_EQ(a, b);
  EXPECT_GT(a.back().x, 40.0f);  // the last car made it across in the end
}

TEST_F(TrafficCarTest, EndOfTheRoadAndMissingTarget) {
  TrafficWaypoint* end = Point("end", {30, 0, 0});
  TrafficCar* car = Car("car", {0, 0, 0}, end);
  // Has to exist before the world runs, because the warning about the empty target is looked up in
  // it afterwards.
  LogCapture cap;
  TrafficCar* idle = Car("idle", {0, 0, 10}, nullptr);
  world.RunFor(15.0);
  // An exact match: the car ends on the waypoint itself, and its target is then cleared.
  EXPECT_EQ(car->transform().position(), glm::vec3(30, 0, 0));
  EXPECT_EQ(car->speed(), 0.0f);
  EXPECT_FALSE(car->target);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "TrafficCar on idle: target is empty; the car stands still"));
  EXPECT_EQ(idle->transform().position(), glm::vec3(0, 0, 10));
  // Cars without a target still count, both the idle one and the one that has arrived. Going
  // inactive is what takes a car off the list, with no step needed.
  EXPECT_EQ(TrafficSystem::Of(world).cars().size(), 2u);
  idle->gameObject().SetActive(false);
  EXPECT_EQ(TrafficSystem::Of(world).cars().size(), 1u);
}

}  // namespace
}  // namespace fr
