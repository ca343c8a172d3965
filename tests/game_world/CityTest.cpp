// The shipped city: its roads, bridges and roundabouts are on the navigation mesh, every objective
// lot is reached from the road beside it, and the traffic keeps to the roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/traffic/TrafficCar.h"
#include "game/GameTypes.h"
#include "tests/support/Sandbox.h"

namespace game::test {
namespace {

// The river is a band across the whole map between these two z values, so only z decides whether a
// point is over it.
constexpr float kRiverSouth = 250.0f, kRiverNorth = 310.0f;

// Sums the straight legs between corners; a path with fewer than two points has length 0.
float PathLength(const std::vector<glm::vec3>& path) {
  float length = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

// Distance in the xz plane from `c` to the segment a-b.
float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const glm::vec2 ab = b - a;
  // t is how far along a-b the nearest point lies, clamped so that it stays on the segment. When a
  // and b coincide the division would be 0 / 0, so t is 0 and the distance to a is returned.
  const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(c - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::distance(a + ab * t, c);
}

glm::vec2 Xz(const glm::vec3& p) { return {p.x, p.z}; }

// x values where the path is over the river.
std::vector<float> RiverCrossings(const std::vector<glm::vec3>& path) {
  std::vector<float> xs;
  for (size_t i = 1; i < path.size(); ++i) {
    const glm::vec3 a = path[i - 1], b = path[i];
    // Three lines are tested, z = 251, 280 and 309, so a path that slants off a bridge partway
    // over is caught too.
    for (float z : {kRiverSouth + 1.0f, 0.5f * (kRiverSouth + kRiverNorth), kRiverNorth - 1.0f}) {
      // A positive product means both ends are on the same side of the line. A leg parallel to the
      // river is skipped because the interpolation below would divide by zero.
      if ((a.z - z) * (b.z - z) > 0.0f || a.z == b.z) continue;
      // Interpolates x where the leg meets the line: from (0, 240) to (80, 320) in x and z, the
      // line z = 280 is met halfway, at x = 40. A corner exactly on a line may be reported twice,
      // which does no harm to the checks.
      xs.push_back(a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z));
    }
  }
  return xs;
}

// The city is loaded and its navigation mesh built once for the whole suite. The tests share that
// world, so one that changes it has to put it back.
class CityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The game's component types must be registered before the prefab that uses them is
    // instantiated.
    RegisterGameTypes();
    sandbox_ = std::make_unique<fr::test::Sandbox>("city_test");
    world_ = std::make_unique<fr::World>(sandbox_->app);
    fr::LogCapture cap;
    city_ = fr::Prefabs::Instantiate(*world_, "prefabs/City.json");
    // Loading happens before any test runs, so its errors are kept here for LoadsWithoutErrors to
    // report.
    errors_ = cap.Texts(fr::LogLevel::Error);
    world_->Step(1.0 / 60.0);
    fr::NavMeshSystem::Of(*world_).Rebuild();
  }
  static void TearDownTestSuite() {
    // The world was built on the sandbox's app, so it has to go first.
    world_.reset();
    sandbox_.reset();
  }
  static fr::NavMeshSystem& Nav() { return fr::NavMeshSystem::Of(*world_); }

  static std::unique_ptr<fr::test::Sandbox> sandbox_;
  static std::unique_ptr<fr::World> world_;
  static fr::GameObject* city_;
  static std::vector<std::string> errors_;
};
std::unique_ptr<fr::test::Sandbox> CityTest::sandbox_;
std::unique_ptr<fr::World> CityTest::world_;
fr::GameObject* CityTest::city_ = nullptr;
std::vector<std::string> CityTest::errors_;

TEST_F(CityTest, LoadsWithoutErrors) {
  ASSERT_NE(city_, nullptr);
  EXPECT_TRUE(errors_.empty()) << ::testing::PrintToString(errors_);
  EXPECT_TRUE(Nav().hasMesh());
}

TEST_F(CityTest, TheRiverIsCrossedOnlyOnTheBridges) {
  struct Case {
    const char* name;
    glm::vec3 from, to;
    float bridge;  // the x of the bridge the path must take
  };
  // Each path must keep to the named bridge on all three river lines. From x = 0 the bridge at x =
  // 160 is nearer than the one at x = -240, so the shortest way round takes it.
  const Case cases[] = {
      {"up the x = -240 road", {-240, 0, -390}, {-240, 0, 390}, -240},
      {"up the x = 160 road", {160, 0, -390}, {160, 0, 390}, 160},
      {"from the far south-west to the lot across the west bridge", {-400, 0, -400}, {-200, 0, 360}, -240},
      {"from the far east to the lot across the east bridge", {400, 0, 0}, {200, 0, 360}, 160},
      // The x = 0 road ends at the bank: the way north goes round by a bridge.
      {"from the end of the x = 0 road to the far bank", {0, 0, 244}, {0, 0, 316}, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> path = Nav().FindPath(c.from, c.to);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(glm::distance(path.back(), c.to), 1.0f) << "the path ends short of its goal";
    const std::vector<float> xs = RiverCrossings(path);
    // Without any crossing the loop below would check nothing and pass.
    ASSERT_FALSE(xs.empty());
    for (float x : xs) EXPECT_LE(std::abs(x - c.bridge), 7.5f) << "over the water at x = " << x;
  }
}

TEST_F(CityTest, RoundaboutsAreDrivenRoundTheirIsland) {
  const glm::vec2 centres[] = {{-160, -160}, {240, 80}};
  const glm::vec2 approaches[] = {{0, 1}, {1, 0}};
  for (const glm::vec2 centre : centres) {
    for (const glm::vec2 d : approaches) {
      SCOPED_TRACE(::testing::Message() << "centre " << centre.x << ", " << centre.y << " along " << d.x << ", "
                                        << d.y);
      // Start and goal lie 60 m either side of the centre, so the straight line between them runs
      // through the middle of the island.
      const glm::vec2 a = centre - d * 60.0f, b = centre + d * 60.0f;
      const std::vector<glm::vec3> path = Nav().FindPath({a.x, 0, a.y}, {b.x, 0, b.y});
      // Two points would be that straight line; a third means the path has at least one bend.
      ASSERT_GE(path.size(), 3u) << "the straight line through the junction is blocked";
      EXPECT_LT(glm::distance(Xz(path.back()), b), 1.0f);
      float closest = INFINITY;
      for (size_t i = 1; i < path.size(); ++i)
        closest = std::min(closest, SegmentDistance(Xz(path[i - 1]), Xz(path[i]), centre));
      EXPECT_GE(closest, 7.0f) << "the path crosses the island";
      EXPECT_LE(closest, 20.0f) << "the path leaves the ring";
      // The straight line is 120 m. Going round half a circle of 14 m radius takes 92 m of
      // approach and about 44 m of arc, 136 m in all, so a longer detour through other streets
      // fails.
      EXPECT_LT(PathLength(path), 140.0f);
    }
  }
}

TEST_F(CityTest, EveryLotAndTheAmbulanceBayAreReachedFromTheRoadBeside) {
  struct Case {
    const char* name;
    glm::vec3 spot, road;
  };
  const Case cases[] = {
      {"R1", {120, 0, -200}, {120, 0, -160}},  {"R2", {-200, 0, -200}, {-200, 0, -160}},
      {"R3", {-280, 0, -40}, {-240, 0, -40}},  {"R4", {280, 0, -280}, {280, 0, -240}},
      {"R5", {-200, 0, 360}, {-240, 0, 360}},  {"R6", {200, 0, 120}, {200, 0, 80}},
      {"R7", {-360, 0, -200}, {-360, 0, -160}}, {"R8", {360, 0, 120}, {400, 0, 120}},
      {"R9", {200, 0, 360}, {160, 0, 360}},    {"R10", {-40, 0, -360}, {-40, 0, -320}},
      {"ambulance bay", {-166, 0, 120}, {-160, 0, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The length limit below is the direct distance plus a tenth and one metre: for R1, 40 m away,
    // that is 45 m, too little for a way round an obstacle.
    const std::vector<glm::vec3> path = Nav().FindPath(c.road, c.spot);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(glm::distance(path.back(), c.spot), 1.0f);
    // Nothing stands between the road and the middle of the lot.
    EXPECT_LT(PathLength(path), glm::distance(c.road, c.spot) * 1.1f + 1.0f);
  }
}

TEST_F(CityTest, TrafficDrivesOnTheRoadsWhenSwitchedOn) {
  fr::GameObject* traffic = nullptr;
  for (fr::Transform* t : city_->transform().children())
    if (t->gameObject().name == "Traffic") traffic = &t->gameObject();
  ASSERT_NE(traffic, nullptr);
  EXPECT_FALSE(traffic->activeSelf()) << "a level switches its traffic on";
  traffic->SetActive(true);
  const std::vector<fr::TrafficCar*> cars = traffic->GetComponentsInChildren<fr::TrafficCar>();
  ASSERT_GE(cars.size(), 8u);
  // On a road: within its half width of a road line, or on a roundabout's ring.
  auto onRoad = [](glm::vec2 p) {
    // Roundabouts are tested first because their centres lie on the road grid: the line test below
    // would accept a car standing on the island. Within 21 m of a centre only the ring beyond 8 m
    // counts as road.
    for (const glm::vec2 c : {glm::vec2(-160, -160), glm::vec2(240, 80)}) {
      const float r = glm::distance(p, c);
      if (r < 21.0f) return r > 8.0f;
    }
    // Distance to the nearest multiple of 80, the spacing of the road lines: 165 is 5 m off the
    // line at 160, while 40 is 40 m off.
    const auto offLine = [](float v) { return std::abs(v - 80.0f * std::round(v / 80.0f)); };
    // One coordinate near a line is enough, as the other runs along the road.
    return std::min(offLine(p.x), offLine(p.y)) <= 6.0f;
  };
  std::vector<float> driven(cars.size(), 0.0f);
  std::vector<glm::vec2> last;
  for (const fr::TrafficCar* car : cars) last.push_back(Xz(car->transform().position()));
  for (int frame = 0; frame < 90 * 60; ++frame) {
    world_->Step(1.0 / 60.0);
    // Positions are sampled twice a second, at most about 4.5 m apart at 9 m/s, which is close
    // enough to notice a car cutting a corner.
    if (frame % 30 != 0) continue;
    for (size_t i = 0; i < cars.size(); ++i) {
      const glm::vec2 p = Xz(cars[i]->transform().position());
      ASSERT_TRUE(onRoad(p)) << cars[i]->gameObject().name << " left the road at " << p.x << ", " << p.y;
      // Adds the straight distance between samples, so bends count slightly short of what was
      // really driven.
      driven[i] += glm::distance(p, last[i]);
      last[i] = p;
    }
  }
  for (size_t i = 0; i < cars.size(); ++i) {
    // Full speed throughout would give 810 m, so the 500 m limit allows for slowing and queuing
    // but not for a car that stays stuck.
    const fr::TrafficCar* car = cars[i];
    // 90 s at up to 9 m/s, with the bends and the cars ahead: most of the way.
    EXPECT_GT(driven[i], 500.0f) << car->gameObject().name << " is held up";
    EXPECT_GE(car->waypointsPassed(), 1) << car->gameObject().name;
    EXPECT_TRUE(Nav().SamplePosition(car->transform().position(), 1.0f).has_value());
  }
  // The world is shared by the suite, so the traffic is switched off again as it was found.
  traffic->SetActive(false);
}

}  // namespace
}  // namespace game::test
