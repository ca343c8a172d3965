// The chase camera: placed behind its target at distance and height, follows turns with damping,
// switches targets, takes new distance and height.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleCamera.h"

namespace fr {
namespace {

class VehicleCameraTest : public ::testing::Test {
 protected:
  World world;
  GameObject* truck = world.CreateObject("truck");
  GameObject* drone = world.CreateObject("drone");
  VehicleCamera* cam = world.CreateObject("camera")->AddComponent<VehicleCamera>();
  void Frames(int n) { world.RunFrames(n, 1.0 / 60.0); }
  glm::vec3 Eye() const { return cam->transform().position(); }
};

TEST_F(VehicleCameraTest, SitsBehindAndAboveItsTargetLookingAtIt) {
  truck->transform().SetPosition(glm::vec3(10, 0, 5));
  cam->distance = 6.0f;
  cam->height = 2.5f;
  cam->SetTarget(truck);
  EXPECT_NEAR(glm::distance(Eye(), glm::vec3(10, 2.5f, -1)), 0.0f, 1e-4f);
  glm::vec3 look = glm::normalize(glm::vec3(10, 1, 5) - Eye());
  EXPECT_NEAR(glm::dot(cam->transform().forward(), look), 1.0f, 1e-4f);
  truck->transform().Translate(glm::vec3(0, 0, 3));  // straight on: followed exactly
  Frames(1);
  EXPECT_NEAR(glm::distance(Eye(), glm::vec3(10, 2.5f, 2)), 0.0f, 1e-4f);
}

TEST_F(VehicleCameraTest, FollowsATurnGraduallyAndEndsBehindTheNewHeading) {
  cam->SetTarget(truck);
  truck->transform().SetEulerAngles(glm::vec3(0, 90, 0));  // now facing +X
  Frames(1);
  glm::vec3 firstFrame = Eye();
  EXPECT_LT(std::fabs(firstFrame.x), 1.0f);  // still mostly behind the old heading
  Frames(300);
  EXPECT_NEAR(Eye().x, -cam->distance, 0.01f);
  EXPECT_NEAR(Eye().z, 0.0f, 0.01f);
}

TEST_F(VehicleCameraTest, SwitchingTargetsJumpsToTheNewOneAndDistanceHeightApply) {
  truck->transform().SetPosition(glm::vec3(0, 0, 0));
  drone->transform().SetPosition(glm::vec3(50, 20, 50));
  cam->SetTarget(truck);
  Frames(10);
  cam->SetTarget(drone);
  EXPECT_NEAR(glm::distance(Eye(), glm::vec3(50, 20 + cam->height, 50 - cam->distance)), 0.0f, 1e-4f);
  cam->SetDistanceAndHeight(12.0f, 6.0f);
  Frames(600);
  EXPECT_NEAR(glm::distance(Eye(), glm::vec3(50, 26, 38)), 0.0f, 0.01f);
  world.Destroy(drone);
  Frames(2);  // a missing target leaves the camera where it is
  EXPECT_NEAR(glm::distance(Eye(), glm::vec3(50, 26, 38)), 0.0f, 0.01f);
}

TEST_F(VehicleCameraTest, AWallBehindTheTargetPullsTheCameraInButTheTargetsOwnBodyDoesNot) {
  truck->transform().SetPosition(glm::vec3(0, 0, 0));
  truck->AddComponent<BoxCollider>()->size = glm::vec3(2.4f, 2.0f, 7.0f);
  cam->distance = 10.0f;
  cam->height = 1.0f;
  cam->lookAtHeight = 1.0f;
  cam->SetTarget(truck);
  EXPECT_NEAR(Eye().z, -10.0f, 1e-3f);  // the truck's own box is no obstacle
  GameObject* wall = world.CreateObject("wall");
  wall->transform().SetPosition(glm::vec3(0, 1, -6));
  wall->AddComponent<BoxCollider>()->size = glm::vec3(20, 10, 1);  // face at z -5.5
  cam->Snap();
  EXPECT_NEAR(Eye().z, -5.5f + cam->collisionRadius, 2e-2f);
  cam->collisionRadius = 0.0f;  // switched off
  cam->Snap();
  EXPECT_NEAR(Eye().z, -10.0f, 1e-3f);
}

}  // namespace
}  // namespace fr
