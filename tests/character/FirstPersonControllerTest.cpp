// FirstPersonController: joystick, keys and gamepad move the body; sprint is faster; the look
// camera's angle decides "forward"; kinematic bodies and canMove stop it.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterTestKit.h"
#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/input/InputState.h"

namespace fr::test {
namespace {

// A character on the floor with a controller driven by the test stick, and button A for sprinting.
// The member order matters: player must exist before fps can be added to it.
struct Walker : CharacterScene {
  GameObject* player = Character("FPSPlayer");
  FirstPersonController* fps = player->AddComponent<FirstPersonController>();
  Walker() {
    fps->joystick = stick;
    fps->sprintButton = buttonA;
    Frames(10);  // settle on the floor
  }
  glm::vec3 Position() const { return player->transform().position(); }
  // Horizontal distance covered in `frames` frames.
  float Walk(int frames) {
    const glm::vec3 from = Position();
    Frames(frames);
    const glm::vec3 d = Position() - from;
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
};

TEST(FirstPersonControllerTest, AddsAFrozenRigidBodyWhenMissing) {
  Walker w;
  RigidBody* body = w.player->GetComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(w.fps->rigidbody(), body);
  // With rotation frozen, contacts with the floor or walls cannot tip the character over.
  EXPECT_TRUE(body->freezeRotation());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(w.Position().y, 0.9f, 0.05f);  // standing on the floor
}

TEST(FirstPersonControllerTest, JoystickMovesAtWalkSpeedAndSprintIsFaster) {
  Walker w;
  w.HoldStick({0, 1});
  // The body takes time to reach its speed, so half a second passes before measuring. Without it
  // the average would come out below walkSpeed.
  w.Frames(25);  // accelerate
  const glm::vec3 start = w.Position();
  const float walked = w.Walk(50);
  EXPECT_NEAR(walked, w.fps->walkSpeed, 0.3f);
  EXPECT_GT(w.Position().z - start.z, 3.5f);  // straight ahead (+Z)
  EXPECT_NEAR(w.Position().x, start.x, 0.05f);
  EXPECT_FALSE(w.fps->isSprinting());

  w.Press(w.buttonA, 1);
  w.Frames(25);
  const float sprinted = w.Walk(50);
  EXPECT_TRUE(w.fps->isSprinting());
  EXPECT_NEAR(sprinted, w.fps->sprintSpeed, 0.4f);
  // With the default speeds of 4 and 7.5 the ratio is about 1.9, well above the 1.5 asked for
  // here.
  EXPECT_GT(sprinted, walked * 1.5f);

  w.Release(w.buttonA, 1);
  w.ReleaseStick();
  // Half a second to brake, so that only movement left over after stopping would be measured.
  w.Frames(25);
  EXPECT_LT(w.Walk(25), 0.05f);  // stops when the stick is let go
  EXPECT_EQ(w.fps->lastMoveInput(), glm::vec2(0.0f));
}

TEST(FirstPersonControllerTest, HalfStickWalksAtHalfSpeed) {
  Walker w;
  // The stick's deflection scales the speed: half of 4 m/s covers about 2 metres in the measured
  // second.
  w.HoldStick({0.5f, 0});
  w.Frames(25);
  const glm::vec3 start = w.Position();
  EXPECT_NEAR(w.Walk(50), w.fps->walkSpeed * 0.5f, 0.2f);
  EXPECT_GT(w.Position().x - start.x, 1.5f);  // to the right (+X)
}

// One way of giving input and the movement expected from it. A case uses either a key or an axis
// and leaves the other null.
struct DeviceCase {
  const char* name;
  const char* key;       // held key, or nullptr
  const char* axis;      // gamepad axis, or nullptr
  float axisValue;
  bool shift;
  glm::vec3 direction;   // expected world direction
  float speed;           // expected m/s
};

TEST(FirstPersonControllerTest, KeysAndGamepadMoveTooAndShiftSprints) {
  // The expected speeds are the controller's defaults, 4 walking and 7.5 sprinting, so changing
  // those defaults means changing this table. Pushing the gamepad stick up reads as -1 on "lefty",
  // which is why that row expects +Z. A deflection of 0.1 falls in the dead zone and must not move
  // the body.
  const DeviceCase cases[] = {
      {"W forward", "W", nullptr, 0, false, {0, 0, 1}, 4.0f},
      {"Up forward", "Up", nullptr, 0, false, {0, 0, 1}, 4.0f},
      {"S back", "S", nullptr, 0, false, {0, 0, -1}, 4.0f},
      {"A left", "A", nullptr, 0, false, {-1, 0, 0}, 4.0f},
      {"Right right", "Right", nullptr, 0, false, {1, 0, 0}, 4.0f},
      {"W with shift sprints", "W", nullptr, 0, true, {0, 0, 1}, 7.5f},
      {"stick pushed up is forward", nullptr, "lefty", -1.0f, false, {0, 0, 1}, 4.0f},
      {"stick right", nullptr, "leftx", 1.0f, false, {1, 0, 0}, 4.0f},
      {"stick inside the dead zone", nullptr, "leftx", 0.1f, false, {0, 0, 0}, 0.0f},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps held keys and leftover speed from reaching the next one.
    Walker w;
    InputState& input = InputState::Of(w.world);
    if (c.key) input.SetKey(c.key, true);
    if (c.axis) input.SetAxis(c.axis, c.axisValue);
    input.SetKey("Left Shift", c.shift);
    w.Frames(25);
    const glm::vec3 start = w.Position();
    w.Frames(50);
    const glm::vec3 d = w.Position() - start;
    EXPECT_NEAR(d.x, c.direction.x * c.speed, 0.4f);
    EXPECT_NEAR(d.z, c.direction.z * c.speed, 0.4f);
  }
}

TEST(FirstPersonControllerTest, ForwardFollowsTheLookCameraAndTheBodyTurnsWithIt) {
  Walker w;
  GameObject* rig = w.world.CreateObject("FireFighterCamera");
  auto* look = rig->AddComponent<FreeLookCamera>();
  // The camera takes no player input, so its angle stays at the 90 degrees set below while the
  // stick is held.
  look->usePlayerInput = false;
  w.fps->lookCamera = look;
  look->SetLookAngle(90.0f);  // facing +X
  w.HoldStick({0, 1});
  w.Frames(25);
  const glm::vec3 start = w.Position();
  w.Frames(50);
  const glm::vec3 d = w.Position() - start;
  // Stick forward is relative to the camera: at a look angle of 90 degrees, forward becomes +X and
  // z hardly changes.
  EXPECT_NEAR(d.x, 4.0f, 0.3f);
  EXPECT_NEAR(d.z, 0.0f, 0.05f);
  // The body turns along with the camera, so its heading and its forward direction both match the
  // look angle.
  EXPECT_NEAR(w.fps->heading(), 90.0f, 1e-3f);
  const glm::vec3 f = w.player->transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-3f);
}

// The stick stays held through all three parts, so whether the body moves depends on the switches
// alone.
TEST(FirstPersonControllerTest, KinematicBodyOrCanMoveOffStaysPut) {
  Walker w;
  w.HoldStick({0, 1});
  w.player->GetComponent<RigidBody>()->SetKinematic(true);
  EXPECT_LT(w.Walk(50), 1e-4f);

  w.player->GetComponent<RigidBody>()->SetKinematic(false);
  w.fps->canMove = false;
  EXPECT_LT(w.Walk(50), 0.01f);

  w.fps->canMove = true;
  // Speed has to build up again from rest after canMove returns, so this half second is not
  // measured.
  w.Frames(25);
  EXPECT_GT(w.Walk(50), 3.5f);
}

TEST(FirstPersonControllerTest, CodeInputIsUsedWhenPlayerInputIsOff) {
  Walker w;
  w.HoldStick({0, 1});  // ignored
  w.fps->usePlayerInput = false;
  // The vector is shortened to (-1, 0) before use. With sprint on that gives -7.5 m/s along x,
  // where an uncut length of 3 would give -22.5.
  w.fps->move = {-3.0f, 0.0f};  // cut to length 1
  w.fps->sprint = true;
  w.Frames(25);
  const glm::vec3 start = w.Position();
  w.Frames(50);
  EXPECT_NEAR(w.Position().x - start.x, -7.5f, 0.4f);
  // lastMoveInput holds the shortened value and not the one written to move.
  EXPECT_EQ(w.fps->lastMoveInput(), glm::vec2(-1.0f, 0.0f));
}

}  // namespace
}  // namespace fr::test
