// Raycasts: closest hit, normal and distance, triggers skipped unless asked, moved, disabled and
// scaled colliders, meshes, and bad mesh data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/physics/PhysicsTestKit.h"

namespace fr::test {
namespace {

// The tests place colliders with the builders inherited from PhysicsScene, cast rays from known
// points and compare the hits with distances worked out from the shapes. Most cast straight after
// creating or changing an object, with no world step between, so a raycast must pick up the
// current state of the scene by itself. Only the two mesh tests step the world, one to let a ball
// settle and one to show when errors are logged.
class RaycastTest : public ::testing::Test, protected PhysicsScene {};

TEST_F(RaycastTest, HitsTheClosestColliderWithPointNormalAndDistance) {
  GameObject* near = Object("near", glm::vec3(0, 0, 5));
  auto* nearBox = Box(near, glm::vec3(2.0f));
  Box(Object("far", glm::vec3(0, 0, 10)), glm::vec3(2.0f));
  RaycastHit hit;
  // The direction is not of unit length, yet the distance is in metres: the near box's front face
  // is at 5 - 1 = 4, not 4 / 3.
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 3), hit));
  EXPECT_EQ(hit.collider.Get(), nearBox);
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_FALSE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit, 3.5f));  // too short
  EXPECT_FALSE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, -1), hit));       // behind
  EXPECT_FALSE(physics.Raycast(glm::vec3(0), glm::vec3(0), hit));              // no direction
}

// The top face is at y = 0, and the same 2 mm tolerance holds 1800 m from the centre as at it, so
// precision must not fall off with the size of the box.
TEST_F(RaycastTest, IsPreciseOnAHugeBox) {
  Box(Object("ground", glm::vec3(0, -0.5f, 0)), glm::vec3(4000, 1, 4000));
  RaycastHit hit;
  for (float x : {0.0f, 13.7f, 950.0f, -1800.0f}) {
    SCOPED_TRACE(x);
    ASSERT_TRUE(physics.Raycast(glm::vec3(x, 0.7f, 3.0f), glm::vec3(0, -1, 0), hit, 1.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f);
    EXPECT_NEAR(hit.distance, 0.7f, 2e-3f);
  }
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
  auto* trigger = Box(Object("zone", glm::vec3(0, 0, 3)), glm::vec3(1.0f), true);
  auto* wall = Box(Object("wall", glm::vec3(0, 0, 8)), glm::vec3(1.0f));
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider.Get(), wall);
  // The zone's front face at 2.5 m lies before the wall's at 7.5 m, so including triggers changes
  // which collider is closest. The maximum distance is spelled out to reach the flag after it.
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit, 100.0f, true));
  EXPECT_EQ(hit.collider.Get(), trigger);
}

TEST_F(RaycastTest, SeesMovedScaledAndDisabledCollidersAsTheyAreNow) {
  GameObject* o = Object("post", glm::vec3(0, 0, 5));
  auto* box = Box(o, glm::vec3(1.0f));
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // Moved after an earlier ray has already seen it, so a position remembered from that ray would
  // still give 4.5 instead of 8.5.
  o->transform().SetPosition(glm::vec3(0, 0, 9));
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  o->transform().SetLocalScale(glm::vec3(1, 1, 4));  // 4 m deep now
  // The box is now 4 m deep around z = 9, which puts its front face at 9 - 2 = 7.
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
  box->center = glm::vec3(0, 0, 0.5f);  // half a local unit, scaled to 2 m
  // The offset moves the box's middle to 9 + 2 = 11 and its front face to 9.
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  box->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  box->SetEnabled(true);
  EXPECT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  // The component's switch and the object's switch each take the collider out of raycasts on their
  // own.
  o->SetActive(false);
  EXPECT_FALSE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
}

TEST_F(RaycastTest, HitsRotatedCapsulesAndSpheres) {
  GameObject* pipe = Object("pipe", glm::vec3(0, 0, 6));
  auto* capsule = pipe->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 6.0f;
  capsule->direction = 0;  // along X
  pipe->transform().SetEulerAngles(glm::vec3(0, 90, 0));  // now along Z: the ray meets a cap
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider.Get(), capsule);
  // The height includes both caps: half of 6 m reaches from z = 6 back to 3. Without the rotation
  // the ray would meet the side at 5.5.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-2f);
  GameObject* ball = Object("ball", glm::vec3(0, 5, 0));
  Sphere(ball, 1.0f);
  ASSERT_TRUE(physics.Raycast(glm::vec3(0), glm::vec3(0, 1, 0), hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, ExactOnRotatedBoxesCapsuleSidesAndFromInside) {
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float distance;  // < 0: no hit
    glm::vec3 normal;
  };
  GameObject* crate = Object("crate", glm::vec3(10, 0, 0));
  Box(crate, glm::vec3(2.0f));
  crate->transform().SetEulerAngles(glm::vec3(0, 45, 0));  // a corner faces -X
  GameObject* post = Object("post", glm::vec3(0, 0, 10));
  auto* capsule = post->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4.0f;
  GameObject* room = Object("room", glm::vec3(0, 0, -10));
  Box(room, glm::vec3(4.0f));
  // Half the diagonal of a 2 m square is sqrt(2), so the crate's leading corner is at x = 8.586.
  // The first ray runs 0.3 m beside it, and a 45 degree face recedes by the same 0.3 m, giving
  // 8.886.
  const float corner = 10.0f - std::sqrt(2.0f);
  // The post stands along Y and spans y from -2 to 2, so a ray at y = 1 meets its side and one at
  // y = 3 clears it. The room's box is not hit by a ray starting inside it; that ray goes on to
  // the post's side at z = 9.5, 19.5 m away.
  std::vector<Case> cases = {
      {"box face at 45 degrees", {0, 0.5f, 0.3f}, {1, 0, 0}, corner + 0.3f, {-0.7071f, 0, 0.7071f}},
      {"capsule side", {-5, 1.0f, 10}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
      {"capsule cap from above", {0, 8, 10}, {0, -1, 0}, 6.0f, {0, 1, 0}},
      {"past the capsule", {-5, 3.0f, 10}, {1, 0, 0}, -1.0f, {0, 0, 0}},
      {"from inside the room", {0, 0, -10}, {0, 0, 1}, 19.5f, {0, 0, -1}},  // meets the post instead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool got = physics.Raycast(c.origin, c.direction, hit, 50.0f);
    ASSERT_EQ(got, c.distance >= 0.0f);
    // An expected miss has no distance or normal to compare.
    if (!got) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
  }
}

// A flat square at local y = 0, made of two triangles that share a diagonal. Their winding gives
// right-handed normals along -Y, so rays and balls coming from above meet the back of the
// triangles.
std::shared_ptr<PhysicsMesh> Quad(float half) {
  auto m = std::make_shared<PhysicsMesh>();
  m->vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

TEST_F(RaycastTest, StaticMeshIsHitAndBallsRestOnIt) {
  GameObject* ground = Object("ground", glm::vec3(0, -1, 0));
  ground->AddComponent<MeshCollider>()->mesh = Quad(50.0f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(glm::vec3(3, 5, 3), glm::vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
  GameObject* ball = Object("ball", glm::vec3(0, 2, 0));
  Body(ball);
  Sphere(ball, 0.5f);
  // The ball falls from y = 2 and must come to rest one radius above the mesh, at -1 + 0.5 = -0.5.
  Step(150);
  EXPECT_NEAR(ball->transform().position().y, -0.5f, 0.05f);
}

TEST_F(RaycastTest, BadMeshDataIsReportedOnceAndLeftOut) {
  LogCapture cap;
  // The parent is there for the messages, which name the object by its path, level/ground.
  GameObject* holder = Object("level");
  GameObject* o = Object("ground", glm::vec3(0), holder);
  auto* mc = o->AddComponent<MeshCollider>();
  auto bad = std::make_shared<PhysicsMesh>();
  bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  bad->indices = {0, 1, 7};
  mc->mesh = bad;
  RaycastHit hit;
  // The ray passes through the triangle's area at (0.2, 0.2), so a miss means that the whole mesh
  // was left out.
  EXPECT_FALSE(physics.Raycast(glm::vec3(0.2f, 1, 0.2f), glm::vec3(0, -1, 0), hit));
  Step(3);
  // The raycast and three steps all ran with the bad mesh, but it is reported once.
  EXPECT_EQ(cap.Count(LogLevel::Error, "MeshCollider on level/ground has an invalid mesh: index 7 is out of range (3 vertices)"), 1);
  // A new mesh object with the same vertices; assigning it has the collider checked again and a
  // different error logged.
  auto uneven = std::make_shared<PhysicsMesh>(*bad);
  uneven->indices = {0, 1};
  mc->mesh = uneven;
  Step();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "MeshCollider on level/ground has an invalid mesh: 2 indices are not whole triangles"));
  mc->mesh = nullptr;
  Step();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "MeshCollider on level/ground has no mesh"));
  mc->mesh = Quad(5.0f);
  // No step is needed to recover: the ray right after the assignment already hits the good mesh.
  EXPECT_TRUE(physics.Raycast(glm::vec3(0.2f, 1, 0.2f), glm::vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider.Get(), mc);
}

}  // namespace
}  // namespace fr::test
