// Cameras: screen rectangle in viewport units, field of view, projection of world points, the
// main camera, follow targets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace fr {
namespace {

// Exercises a camera in a world of its own: pixel rectangle and aspect, projection of world
// points, choice of the main camera, depth order and following a target. Members initialise in the
// order they are declared, so world has to come before eye, and eye before cam. Most checks read
// the camera straight after setting it, while following a target needs the world to run a frame
// first. The fixture's own camera has no tag, so it is listed with the others but is not picked as
// the main one.
struct CameraTest : ::testing::Test {
  World world;
  GameObject* eye = world.CreateObject("Eye");
  Camera* cam = eye->AddComponent<Camera>();
};

TEST_F(CameraTest, RectInViewportUnitsMapsToPixelsClippedToTheScreen) {
  struct Case {
    Camera::Rect rect;
    glm::vec4 pixels;
    float aspect;
  };
  // Rect values are fractions of the screen. The third case starts at 0.75 × 800 = 600 and 0.75 ×
  // 600 = 450 and asks for 400 by 300 pixels, of which 200 by 150 fit. The off-screen case has no
  // width, and its aspect must come out as 1, not 0.
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0, 800, 600}, 800.0f / 600.0f},
      {{0.5f, 0, 0.5f, 1}, {400, 0, 400, 600}, 400.0f / 600.0f},
      {{0.75f, 0.75f, 0.5f, 0.5f}, {600, 450, 200, 150}, 200.0f / 150.0f},  // clipped at the top right
      {{1.5f, 0, 1, 1}, {800, 0, 0, 600}, 1.0f},                            // off screen: empty
  };
  for (const Case& c : cases) {
    cam->rect = c.rect;
    EXPECT_EQ(cam->PixelRect(800, 600), c.pixels) << c.rect.x << "," << c.rect.y;
    EXPECT_FLOAT_EQ(cam->Aspect(800, 600), c.aspect) << c.rect.x << "," << c.rect.y;
  }
}

TEST_F(CameraTest, FieldOfViewDecidesWherePointsLandInTheViewport) {
  eye->transform().SetPosition({0, 1, -10});
  const float d = 10.0f;
  const glm::vec3 ahead(0, 1, 0);
  // Relies on a default vertical angle of 60 degrees: half of it is 30, so 10 units ahead the top
  // edge is 10 × tan 30° ≈ 5.77 above the camera's height.
  const glm::vec3 topEdgeAt60(0, 1 + d * std::tan(glm::radians(30.0f)), 0);

  glm::vec3 v = cam->WorldToViewportPoint(ahead, 1.5f);
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  EXPECT_NEAR(v.z, d, 1e-4f);
  EXPECT_NEAR(cam->WorldToViewportPoint(topEdgeAt60, 1.5f).y, 1.0f, 1e-5f);

  cam->fieldOfView = 90.0f;
  // At 90 degrees the half height 10 units ahead is 10 × tan 45° = 10, so the same point lands at
  // 0.5 + 0.5 × 0.577 ≈ 0.79.
  EXPECT_NEAR(cam->WorldToViewportPoint(topEdgeAt60, 1.5f).y, 0.5f + 0.5f * std::tan(glm::radians(30.0f)), 1e-5f);

  // +X is to the right; points behind the camera have a negative distance.
  EXPECT_GT(cam->WorldToViewportPoint({1, 1, 0}, 1.5f).x, 0.5f);
  EXPECT_LT(cam->WorldToViewportPoint({0, 1, -20}, 1.5f).z, 0.0f);

  // Screen points are measured in the camera's own rectangle.
  cam->rect = {0.5f, 0, 0.5f, 1};
  const glm::vec3 s = cam->WorldToScreenPoint(ahead, 800, 600);
  // The right half starts at pixel 400 and is 400 wide, so its centre is at 400 + 200 = 600 on the
  // whole screen.
  EXPECT_NEAR(s.x, 600.0f, 1e-3f);
  EXPECT_NEAR(s.y, 300.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(world), nullptr);  // not tagged
  GameObject* mainObject = world.CreateObject("Main Camera");
  mainObject->tag = "MainCamera";
  Camera* main = mainObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), main);
  World other;  // each world has its own main camera
  EXPECT_EQ(Camera::Main(other), nullptr);

  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
  main->SetEnabled(true);
  mainObject->SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
  mainObject->SetActive(true);
  // The lookup must stop returning the camera as soon as Destroy is called, before a frame has
  // run.
  world.Destroy(mainObject);
  EXPECT_EQ(Camera::Main(world), nullptr);
  world.RunFrames(1);
  EXPECT_EQ(Camera::Main(world), nullptr);

  EXPECT_EQ(Camera::AllCameras(other).size(), 0u);
  EXPECT_EQ(Camera::AllCameras(world).size(), 1u);
}

TEST_F(CameraTest, AllCamerasAreInDepthOrder) {
  Camera* overlay = world.CreateObject("Overlay")->AddComponent<Camera>();
  overlay->depth = 5;
  Camera* back = world.CreateObject("Back")->AddComponent<Camera>();
  back->depth = -1;
  // Creation order was cam, overlay, back, so this order can only come from depth; cam's default
  // has to lie between -1 and 5.
  EXPECT_EQ(Camera::AllCameras(world), (std::vector<Camera*>{back, cam, overlay}));
}

TEST_F(CameraTest, FollowsItsTargetWithTheOffset) {
  GameObject* truck = world.CreateObject("Truck");
  truck->transform().SetPosition({10, 0, 5});
  cam->followTarget = truck;
  cam->followOffset = {0, 3, -6};
  cam->lookAtTarget = true;
  world.RunFrames(1);
  EXPECT_NEAR(glm::distance(eye->transform().position(), glm::vec3(10, 3, -1)), 0.0f, 1e-5f);
  const glm::vec3 toTruck = glm::normalize(glm::vec3(10, 0, 5) - eye->transform().position());
  EXPECT_NEAR(glm::dot(eye->transform().forward(), toTruck), 1.0f, 1e-4f);

  world.Destroy(truck);
  world.RunFrames(2);  // a lost target leaves the camera where it is
  EXPECT_NEAR(glm::distance(eye->transform().position(), glm::vec3(10, 3, -1)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace fr
