// Navigation mesh: paths around obstacles, unreachable targets, sampling, rays, and the build cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWalkable.h"
#include "tests/nav/NavTestScene.h"

namespace fr {
namespace {

using navtest::AddBox;
using navtest::AddGround;
using navtest::AddWall;

// These tests lay small box or triangle geometry into a World, let NavMeshSystem build a mesh from
// it, and check its queries against positions and lengths worked out from the box sizes. The
// fixture starts each of its tests with a built ground and wall; the others create their own world
// to control when the system appears and what it first sees. An edit to geometry or settings takes
// effect through Rebuild(), while in the scene tests a world step or the first query brings the
// mesh in. The outcome, buildCount() and meshHash() together tell a fresh Recast run from a mesh
// taken back from the cache.
float PathLength(const std::vector<glm::vec3>& corners) {
  float d = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
  return d;
}

// Distance on the ground plane. Height is left out because the mesh surface need not lie exactly
// at y = 0; the path test checks y separately, with 0.3 m of slack.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavMeshTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test queries a mesh that was not
  // built.
  void SetUp() override {
    AddGround(world);
    AddWall(world);
    ASSERT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  }
  World world;
  // Members are initialised in declaration order, so this must stay below `world`, which it is
  // obtained from.
  NavMeshSystem& nav = NavMeshSystem::Of(world);
};

// Three corners mean at least one bend between start and end. Going round a wall end takes two
// legs of at least sqrt(25 + 36) = 7.81 m, so the path must be longer than 15.62 m, against 10 m
// straight through.
TEST_F(NavMeshTest, PathGoesAroundTheObstacle) {
  const glm::vec3 from(-5.0f, 0.0f, 0.0f), to(5.0f, 0.0f, 0.0f);
  std::vector<glm::vec3> corners = nav.FindPath(from, to);
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(Flat(corners.front(), from), 0.05f);
  EXPECT_LT(Flat(corners.back(), to), 0.05f);
  // The rectangle is the wall itself, without the agent's clearance, so a corner close to the wall
  // passes but a cut through it does not.
  for (size_t i = 1; i < corners.size(); ++i)
    EXPECT_FALSE(navtest::SegmentCrossesRect(corners[i - 1], corners[i], -0.5f, 0.5f, -6.0f, 6.0f))
        << "segment " << i << " cuts through the wall";
  // It has to get round a wall end 6 m off the straight line.
  EXPECT_GT(PathLength(corners), 2.0f * std::sqrt(5.0f * 5.0f + 6.0f * 6.0f));
  for (const glm::vec3& c : corners) EXPECT_NEAR(c.y, 0.0f, 0.3f);
  EXPECT_EQ(nav.FindPath(from, from).size(), 1u);  // start and end coincide

  // Without the wall the same query is a straight line of two corners.
  world.Find("wall")->SetActive(false);
  // Switching the wall off reaches the mesh through this rebuild. The outcome is Built because the
  // ground alone has not been baked in this world before.
  ASSERT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  corners = nav.FindPath(from, to);
  ASSERT_EQ(corners.size(), 2u);
  EXPECT_NEAR(PathLength(corners), 10.0f, 0.05f);
}

TEST_F(NavMeshTest, UnreachableTargetsHaveNoCorners) {
  // A closed yard of walls (an island inside the ground) and a separate platform.
  AddBox(world, "yardW", {5.0f, 1.0f, 7.5f}, {0.5f, 2.0f, 5.5f}, true);
  // The east wall straddles the ground's edge: it covers x from 9.65 to 10.15 while the ground
  // ends at 10, so no strip is left outside it to walk along.
  AddBox(world, "yardE", {9.9f, 1.0f, 7.5f}, {0.5f, 2.0f, 5.5f}, true);
  AddBox(world, "yardS", {7.45f, 1.0f, 5.0f}, {5.4f, 2.0f, 0.5f}, true);
  AddBox(world, "yardN", {7.45f, 1.0f, 10.0f}, {5.4f, 2.0f, 0.5f}, true);
  // The platform's top is also at y = 0, but it starts at x = 36 and the ground ends at x = 10.
  // Only the 26 m gap makes it unreachable.
  AddBox(world, "island", {40.0f, -0.25f, 0.0f}, {8.0f, 0.5f, 8.0f}, false);
  ASSERT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  const glm::vec3 from(-5.0f, 0.0f, 0.0f);
  // The first two targets lie on the mesh but in pieces not joined to the start; the last two have
  // no mesh near them. All must fail alike.
  struct Case {
    const char* what;
    glm::vec3 to;
  } cases[] = {
      {"inside a closed yard", {7.45f, 0.0f, 7.5f}},
      {"on a separate platform", {40.0f, 0.0f, 0.0f}},
      {"far off the mesh", {200.0f, 0.0f, 0.0f}},
      {"high above the ground", {-3.0f, 30.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    // Filled with a point beforehand, so the empty check below proves that a failed search clears
    // the caller's vector.
    std::vector<glm::vec3> corners{glm::vec3(1.0f)};
    EXPECT_FALSE(nav.FindPath(from, c.to, corners)) << c.what;
    EXPECT_TRUE(corners.empty()) << c.what;
    EXPECT_TRUE(nav.FindPath(from, c.to).empty()) << c.what;
  }
  // The yard and the platform are on the mesh: paths inside each of them exist.
  EXPECT_FALSE(nav.FindPath({6.5f, 0.0f, 6.5f}, {8.5f, 0.0f, 8.5f}).empty());
  EXPECT_FALSE(nav.FindPath({38.0f, 0.0f, -2.0f}, {42.0f, 0.0f, 2.0f}).empty());
}

// The second argument limits the search: 1.5 m above the ground is within 2 m, 10 m is not. A
// point over open ground keeps its x and z.
TEST_F(NavMeshTest, SamplePositionFindsTheNearestMeshPoint) {
  std::optional<glm::vec3> p = nav.SamplePosition({3.0f, 1.5f, 3.0f}, 2.0f);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->x, 3.0f, 1e-3f);
  EXPECT_NEAR(p->z, 3.0f, 1e-3f);
  EXPECT_NEAR(p->y, 0.0f, 0.3f);
  EXPECT_FALSE(nav.SamplePosition({3.0f, 10.0f, 3.0f}, 2.0f).has_value());
  // Inside the wall the mesh ends an agent radius away from its side.
  EXPECT_FALSE(nav.SamplePosition({0.0f, 0.0f, 0.0f}, 0.4f).has_value());
  p = nav.SamplePosition({0.0f, 0.0f, 0.0f}, 2.0f);
  ASSERT_TRUE(p.has_value());
  // Either side of the wall is equally near, hence the absolute value. The wall's side is at 0.5,
  // so the mesh must stay at least 0.4 m clear of it.
  EXPECT_GE(std::abs(p->x), 0.9f);
}

// The ray runs along the mesh and stops at its edge, not at the wall's face: from x = -5 to about
// -1 is 4 m. The normal points back towards the start.
TEST_F(NavMeshTest, RaycastStopsAtTheObstacle) {
  NavRaycastHit hit = nav.Raycast({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -1.0f, 0.35f);  // wall side minus the agent radius
  EXPECT_NEAR(hit.distance, 4.0f, 0.35f);
  EXPECT_LT(hit.normal.x, -0.9f);

  // At z = -8 the ray passes 2 m beyond the wall's end. Without a hit, position and distance still
  // describe the full ray, here its end point and 10 m.
  hit = nav.Raycast({-5.0f, 0.0f, -8.0f}, {5.0f, 0.0f, -8.0f});
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);

  // A start off the mesh counts as a hit at distance 0, so a caller reads it as blocked rather
  // than as a clear way.
  hit = nav.Raycast({100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});  // starts off the mesh
  EXPECT_TRUE(hit.hit);
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(NavMeshTest, RebuildRunsRecastOnlyWhenTheGeometryChanged) {
  LogCapture cap;
  // SetUp has already built once, so the counts below are relative to this value.
  const int builds = nav.buildCount();
  const uint64_t original = nav.meshHash();
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Unchanged);
  EXPECT_EQ(nav.buildCount(), builds);

  GameObject* wall = world.Find("wall");
  wall->transform().SetPosition({3.0f, 1.0f, 0.0f});
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  EXPECT_EQ(nav.buildCount(), builds + 1);
  EXPECT_NE(nav.meshHash(), original);
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Unchanged);

  // Back where it was: the cached mesh comes back without Recast.
  wall->transform().SetPosition({0.0f, 1.0f, 0.0f});
  // The hash matches the first mesh again, so it is taken from the cache and the build count
  // stays. The path with at least three corners shows that the wall is really back in it.
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Reused);
  EXPECT_EQ(nav.buildCount(), builds + 1);
  EXPECT_EQ(nav.meshHash(), original);
  EXPECT_GE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).size(), 3u);

  // Disabling geometry and changing build settings both count as changes.
  wall->GetComponent<NavWalkable>()->SetEnabled(false);
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  wall->GetComponent<NavWalkable>()->SetEnabled(true);
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Reused);
  NavMeshSettings s = nav.settings();
  s.agentRadius = 0.8f;
  nav.SetSettings(s);
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  // Three new builds: the moved wall, the disabled wall and the larger radius. The two Reused
  // outcomes add nothing.
  EXPECT_EQ(nav.buildCount(), builds + 3);

  int builtLines = 0;
  // The capture began after SetUp, so that build's line is not among these. Searching backwards
  // from position 0 matches only at the start of the text.
  for (const std::string& t : cap.Texts(LogLevel::Info))
    if (t.rfind("Navigation mesh built: ", 0) == 0) ++builtLines;
  EXPECT_EQ(builtLines, 3);
}

TEST(NavMeshSceneTest, SceneLoadsBuildOnceAndReuseTheCache) {
  World world;
  // The system is created before any scene is loaded, so each load below is followed by a step and
  // no Rebuild() call. The next test covers the opposite order.
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  world.RegisterScene("yard", SceneFromFunction([](World& w) {
                        AddGround(w);
                        AddWall(w);
                      }));
  world.RegisterScene("field", SceneFromFunction([](World& w) { AddGround(w, 30.0f); }));
  world.RegisterScene("menu", SceneFromFunction([](World& w) { w.CreateObject("title"); }));

  world.LoadScene("yard");
  world.Step(0.02);
  ASSERT_TRUE(nav.hasMesh());
  EXPECT_EQ(nav.buildCount(), 1);
  const uint64_t yard = nav.meshHash();

  world.ReloadScene();  // new objects, same geometry
  world.Step(0.02);
  EXPECT_EQ(nav.buildCount(), 1);
  EXPECT_EQ(nav.meshHash(), yard);

  world.LoadScene("field");
  world.Step(0.02);
  EXPECT_EQ(nav.buildCount(), 2);
  EXPECT_EQ(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).size(), 2u);

  world.LoadScene("menu");  // nothing walkable: no mesh, no paths
  world.Step(0.02);
  EXPECT_FALSE(nav.hasMesh());
  EXPECT_TRUE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).empty());

  world.LoadScene("yard");
  world.Step(0.02);
  // The cache outlives both the other scene and the one without a mesh: returning to the yard
  // costs no third build.
  EXPECT_EQ(nav.buildCount(), 2);
  EXPECT_EQ(nav.meshHash(), yard);
  EXPECT_GE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).size(), 3u);
}

TEST(NavMeshSceneTest, SystemMadeAfterTheSceneBuildsOnItsFirstQuery) {
  World world;
  world.RegisterScene("yard", SceneFromFunction([](World& w) {
                        AddGround(w);
                        AddWall(w);
                      }));
  world.LoadScene("yard");
  world.Step(0.02);
  // GetSystem only looks the system up, while Of creates it. This proves that the scene was loaded
  // and stepped without one.
  ASSERT_EQ(world.GetSystem<NavMeshSystem>(), nullptr);
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  EXPECT_GE(nav.FindPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).size(), 3u);
  EXPECT_EQ(nav.buildCount(), 1);
  // A second query of another kind uses the mesh the first one built.
  EXPECT_TRUE(nav.SamplePosition({5.0f, 0.0f, 5.0f}, 1.0f).has_value());
  EXPECT_EQ(nav.buildCount(), 1);
}

TEST(NavMeshInputTest, TriangleGeometryWithBadIndicesBuildsFromTheGoodOnes) {
  World world;
  GameObject* ground = world.CreateObject("ground");
  ground->transform().SetPosition({2.0f, 0.0f, 0.0f});
  auto* w = ground->AddComponent<NavWalkable>();
  w->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  w->triangles = {0, 3, 2, 0, 2, 1, 0, 9, 1};  // the third triangle names a missing vertex
  LogCapture cap;
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  EXPECT_TRUE(cap.Has(LogLevel::Warning,
                      "NavWalkable on ground: triangles has a bad index or length; those triangles are skipped"));
  // The quad is placed by its transform: it spans x in [-8, 12].
  EXPECT_TRUE(nav.SamplePosition({10.0f, 0.0f, 0.0f}, 0.5f).has_value());
  // x = -9.5 is inside the untransformed quad but 1.5 m outside the placed one, so this fails if
  // the position is ignored.
  EXPECT_FALSE(nav.SamplePosition({-9.5f, 0.0f, 0.0f}, 0.5f).has_value());
}

TEST(NavMeshInputTest, BadSettingsFailWithAnErrorAndLeaveNoMesh) {
  World world;
  AddGround(world);
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  // A good mesh is built first, so the checks below show that a failed build drops it instead of
  // leaving the old one in use.
  ASSERT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  NavMeshSettings s = nav.settings();
  s.cellSize = 0.0f;
  nav.SetSettings(s);
  LogCapture cap;
  EXPECT_EQ(nav.Rebuild(), NavBuildOutcome::Failed);
  EXPECT_TRUE(cap.Has(LogLevel::Error,
                      "Navigation mesh build failed: settings (cell sizes and agent height must be positive, "
                      "radius, climb and tileSize not negative)"));
  EXPECT_FALSE(nav.hasMesh());
  EXPECT_TRUE(nav.FindPath({0, 0, 0}, {1, 0, 1}).empty());
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value());
}

TEST(NavMeshInputTest, TiledAndSingleTileMeshesGiveTheSamePathShape) {
  // A tileSize of 0 gives one tile for the whole mesh; 32 must split this ground into several.
  for (int tileSize : {0, 32}) {
    World world;
    AddGround(world, 40.0f);
    AddWall(world);
    NavMeshSystem& nav = NavMeshSystem::Of(world);
    NavMeshSettings s;
    s.tileSize = tileSize;
    nav.SetSettings(s);
    ASSERT_EQ(nav.Rebuild(), NavBuildOutcome::Built) << tileSize;
    EXPECT_EQ(nav.tileCount() > 1, tileSize != 0);
    std::vector<glm::vec3> corners = nav.FindPath({-15.0f, 0.0f, 1.0f}, {15.0f, 0.0f, 1.0f});
    ASSERT_GE(corners.size(), 3u) << tileSize;
    // The nearer wall end is 5 m sideways from z = 1, so the ideal length is 2 * sqrt(225 + 25) =
    // 31.62 m. The 2 m of slack leaves room for the agent's clearance and for differences between
    // the tilings.
    EXPECT_NEAR(PathLength(corners), 2.0f * std::sqrt(15.0f * 15.0f + 5.0f * 5.0f), 2.0f) << tileSize;
    for (size_t i = 1; i < corners.size(); ++i)
      EXPECT_FALSE(navtest::SegmentCrossesRect(corners[i - 1], corners[i], -0.5f, 0.5f, -6.0f, 6.0f)) << tileSize;
  }
}

}  // namespace
}  // namespace fr
