// Sphere casts: where the swept sphere stops, what it passes through (triggers, an ignored object
// and everything below it, shapes it starts in) and bad arguments.
#include <gtest/gtest.h>

#include "tests/physics/PhysicsTestKit.h"

namespace fr::test {
namespace {

class SphereCastTest : public ::testing::Test, protected PhysicsScene {};

TEST_F(SphereCastTest, StopsTheSphereARadiusShortOfTheFirstSolidColliderItWouldGraze) {
  auto* wall = Box(Object("wall", glm::vec3(0, 0, 10)), glm::vec3(4, 4, 1));  // face at z 9.5
  RaycastHit hit;
  ASSERT_TRUE(physics.SphereCast(glm::vec3(0), 0.5f, glm::vec3(0, 0, 2), hit, 20.0f));
  EXPECT_EQ(hit.collider.Get(), wall);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-2f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // A ray past the wall's edge would miss it; the sphere still grazes it.
  RaycastHit ray;
  EXPECT_FALSE(physics.Raycast(glm::vec3(2.3f, 0, 0), glm::vec3(0, 0, 1), ray, 20.0f));
  EXPECT_TRUE(physics.SphereCast(glm::vec3(2.3f, 0, 0), 0.5f, glm::vec3(0, 0, 1), hit, 20.0f));
  EXPECT_FALSE(physics.SphereCast(glm::vec3(0), 0.5f, glm::vec3(0, 0, 1), hit, 8.5f));  // too short
}

TEST_F(SphereCastTest, PassesThroughTriggersTheIgnoredSubtreeAndShapesItStartsIn) {
  Box(Object("zone", glm::vec3(0, 0, 3)), glm::vec3(2.0f), true);
  GameObject* player = Object("player", glm::vec3(0, 0, 0));
  Box(player, glm::vec3(1.0f));  // the sphere starts inside it
  Box(Object("hand", glm::vec3(0, 0, 5), player), glm::vec3(1.0f));
  auto* wall = Box(Object("wall", glm::vec3(0, 0, 12)), glm::vec3(4, 4, 1));
  RaycastHit hit;
  ASSERT_TRUE(physics.SphereCast(glm::vec3(0), 0.3f, glm::vec3(0, 0, 1), hit, 30.0f, player));
  EXPECT_EQ(hit.collider.Get(), wall);
  ASSERT_TRUE(physics.SphereCast(glm::vec3(0), 0.3f, glm::vec3(0, 0, 1), hit, 30.0f));
  EXPECT_EQ(hit.collider->gameObject().name, "hand");
}

TEST_F(SphereCastTest, NoDirectionRadiusOrDistanceMeetsNothing) {
  Box(Object("wall", glm::vec3(0, 0, 3)), glm::vec3(4, 4, 1));
  RaycastHit hit;
  EXPECT_FALSE(physics.SphereCast(glm::vec3(0), 0.5f, glm::vec3(0), hit, 10.0f));
  EXPECT_FALSE(physics.SphereCast(glm::vec3(0), 0.0f, glm::vec3(0, 0, 1), hit, 10.0f));
  EXPECT_FALSE(physics.SphereCast(glm::vec3(0), -1.0f, glm::vec3(0, 0, 1), hit, 10.0f));
  EXPECT_FALSE(physics.SphereCast(glm::vec3(0), 0.5f, glm::vec3(0, 0, 1), hit, 0.0f));
}

}  // namespace
}  // namespace fr::test
