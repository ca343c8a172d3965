// On-foot and drone components from scene files: fields, properties and operations.
#include "engine/character/CharacterTypes.h"
#include "engine/character/DroneCamera.h"
#include "engine/character/DroneController.h"
#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/character/ThirdPersonView.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

// Fixture for loading these components from scene text. The base set-up runs first, then the
// character types are registered, so that a "type" string in a test's JSON can be turned into a
// component.
class CharacterTypesTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    EngineTypesTest::SetUp();
    fr::RegisterCharacterTypes(fr::TypeRegistry::Get());
  }
};

TEST_F(CharacterTypesTest, EveryCharacterTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"FirstPersonController", "FreeLookCamera", "ThirdPersonView", "DroneController", "DroneCamera"});
}

TEST_F(CharacterTypesTest, FieldsFromSceneFilesReachTheComponents) {
  // Each case pairs one component's JSON with a check on the built object, or nullptr when loading
  // it is all that is tested. The last argument adds a second object whose id is the "pivot" that
  // the "#pivot" references point to.
  RunCases(
      {
          {R"({"type": "FirstPersonController", "walkSpeed": 3, "sprintSpeed": 9, "acceleration": 20,
               "turnWithLook": false, "canMove": false, "usePlayerInput": false, "move": [0, 1], "sprint": true})",
           [](GameObject& it) {
             auto* c = it.GetComponent<fr::FirstPersonController>();
             EXPECT_EQ(c->sprintSpeed, 9.0f);
             EXPECT_NE(c->rigidbody(), nullptr);  // added on creation
           }},
          {R"({"type": "FreeLookCamera", "pivot": "#pivot", "tiltMax": 60, "tiltMin": 30, "followSharpness": 4,
               "stickTurnSpeed": 120, "pointerSensitivity": 0.2, "invertTilt": true, "usePlayerInput": false,
               "lockCursor": false, "lookAngle": 90, "tiltAngle": 15})",
           [](GameObject& it) {
             auto* f = it.GetComponent<fr::FreeLookCamera>();
             EXPECT_FLOAT_EQ(f->lookAngle(), 90.0f);
             // The tilt of 15 lies inside the limits from the same JSON, 30 up and 60 down, so
             // clamping leaves it alone.
             EXPECT_FLOAT_EQ(f->tiltAngle(), 15.0f);
           }},
          {R"({"type": "ThirdPersonView", "target": "#pivot", "distance": 5, "height": 1, "lookHeight": 1.2,
               "avoidObstacles": false, "obstacleMargin": 0.3})",
           nullptr},
          {R"({"type": "DroneController", "forwardSpeed": 12, "climbSpeed": 3, "turnSpeed": 60, "acceleration": 6,
               "minHeight": 1, "maxHeight": 40, "canControl": false, "usePlayerInput": false, "lift": 1,
               "steer": -1, "forward": 0.5})",
           nullptr},
          {R"({"type": "DroneCamera", "target": "#pivot", "distance": 8, "height": 3})", nullptr},
      },
      R"({"id": "pivot", "name": "Pivot"})");
}

TEST_F(CharacterTypesTest, DroneHooksBindToOperationsInTheScene) {
  fr::World world;
  // The capture has to exist before the scene loads, or messages logged while loading would be
  // missed.
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [
    {"id": "cam", "name": "DroneCamera", "components": [{"type": "FreeLookCamera", "usePlayerInput": false}]},
    {"id": "drone", "name": "Drone", "components": [{"type": "DroneController", "usePlayerInput": false, "lift": 1,
      "onFirstUp": [{"target": "#cam", "call": "SetLookAngle", "arg": 45}]}]}]})",
                                       "drone.json");
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  ASSERT_EQ(roots.size(), 2u);
  // With player input off, the "lift" of 1 from the file counts as the first use of the up
  // control. That fires onFirstUp, which calls SetLookAngle(45) on the camera.
  world.RunFrames(3, 0.02);
  // Roots come back in file order, so index 0 is the camera and index 1 the drone.
  EXPECT_FLOAT_EQ(roots[0]->GetComponent<fr::FreeLookCamera>()->lookAngle(), 45.0f);
}

}  // namespace
