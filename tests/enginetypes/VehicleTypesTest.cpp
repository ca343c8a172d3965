// Vehicle components from scene files.
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSoundClips.h"
#include "engine/vehicle/VehicleSounds.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

class VehicleTypesTest : public enginetypes::EngineTypesTest {};

// Runs an operation by its registered name, the way data-driven callers do, and not through the
// C++ method. Operations without an argument get the empty default value. A failure is recorded
// together with the registry's error text, but the calling check carries on, so the checks below
// can ignore the returned flag.
bool Call(GameObject& o, const char* op, const fr::Value& arg = {}) {
  std::string error;
  bool ok = fr::TypeRegistry::Get().CallOp(o, op, arg, error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

TEST_F(VehicleTypesTest, EveryVehicleTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"VehicleController", "VehicleCamera", "VehicleSounds", "DriveButtons"});
}

TEST_F(VehicleTypesTest, FieldsFromSceneFilesReachTheComponents) {
  RunCases(
      {
          {R"({"type": "VehicleController", "maxSpeed": 120, "wheelBase": 3, "frontWheelDrive": true,
               "suspensionStiffness": 40, "frontLeftWheel": "#wheel", "canControl": false, "usePlayerInput": false,
               "driveButtons": "#buttons", "input": {"throttle": 1, "handbrake": true}})",
           [](GameObject& it) {
             auto* v = it.GetComponent<fr::VehicleController>();
             EXPECT_EQ(v->maxSpeed, 120.0f);
             // A "#id" reference is resolved by the type of the field: here it yields the object
             // itself, while driveButtons on the next line yields a component on the object.
             EXPECT_EQ(v->frontLeftWheel.Get(), it.world().Find("Wheel"));
             EXPECT_EQ(v->driveButtons.Get(), it.world().Find("Buttons")->GetComponent<fr::DriveButtons>());
             // The nested "input" object is loaded member by member into the controller's input.
             EXPECT_EQ(v->input.throttle, 1.0f);
             EXPECT_TRUE(v->input.handbrake);
             // The JSON asks for no body, so a missing one has to be caught before the operations
             // below run on the controller.
             ASSERT_NE(v->rigidbody(), nullptr);  // its chassis body was added
             // The file loaded canControl as false, so the change to true can come from this
             // operation alone.
             Call(it, "SetCanControl", true);
             EXPECT_TRUE(v->canControl);
             // Throttle was loaded as 1, so a zero afterwards shows that Stop clears the input.
             Call(it, "Stop");
             EXPECT_EQ(v->input.throttle, 0.0f);
           }},
          {R"({"type": "VehicleCamera", "target": "#car", "distance": 10, "height": 4, "lookAtHeight": 1.5,
               "rotationDamping": 5, "heightDamping": 3})",
           [](GameObject& it) {
             // Snap puts the camera in its final place in one step, so no frames have to pass
             // despite the damping values. The car entry sets no position, so the expected numbers
             // count from the origin. Distance 10 is measured in the ground plane (x and z), and
             // height 4 is separate from it.
             Call(it, "Snap");
             glm::vec3 p = it.transform().position();
             EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 10.0f, 1e-3f);
             EXPECT_NEAR(p.y, 4.0f, 1e-3f);
             Call(it, "SetTarget", fr::Value(it.world().Find("Wheel")));
             EXPECT_EQ(it.GetComponent<fr::VehicleCamera>()->target.Get(), it.world().Find("Wheel"));
           }},
          {R"({"type": "VehicleSounds", "engineClip": "siren", "gearClip": null, "skidClip": "vehicle_crash",
               "engineVolume": 0.3, "engineMinPitch": 0.5, "engineMaxPitch": 2, "gearCount": 4, "skidSlip": 0.5,
               "skidMinSpeed": 10, "crashSpeedChange": 3})",
           [](GameObject& it) {
             auto* s = it.GetComponent<fr::VehicleSounds>();
             // Clip names become clip pointers. "siren" is found through the world's library, and
             // "vehicle_crash" gives the same pointer as the built-in crash clip.
             EXPECT_EQ(s->engineClip, fr::ClipLibrary::Of(it.world()).Find("siren"));
             // An explicit null in the file clears the clip, unlike a field left out, which keeps
             // its default as crashClip does below.
             EXPECT_EQ(s->gearClip, nullptr);
             EXPECT_EQ(s->skidClip, fr::VehicleSoundClips::Crash());
             EXPECT_EQ(s->crashClip, fr::VehicleSoundClips::Crash());  // not in the file: the default
             EXPECT_EQ(s->gearCount, 4);
           }},
          {R"({"type": "DriveButtons", "gas": {"pressed": true}, "steeringWheel": 0.5, "joystick": [0, 1]})",
           [](GameObject& it) {
             auto* d = it.GetComponent<fr::DriveButtons>();
             EXPECT_TRUE(d->gas.pressed);
             Call(it, "PressBrake");
             EXPECT_TRUE(d->brake.pressed);
             Call(it, "ReleaseBrake");
             EXPECT_FALSE(d->brake.pressed);
             // Left is pressed here, while gas and the joystick were set by the file. ReleaseAll
             // must therefore clear input from both origins.
             Call(it, "PressLeft");
             // The file loaded 0.5, so -1 shows that the operation replaces the value.
             Call(it, "SetSteeringWheel", -1.0f);
             EXPECT_EQ(d->steeringWheel, -1.0f);
             Call(it, "ReleaseAll");
             EXPECT_FALSE(d->left.pressed);
             EXPECT_FALSE(d->gas.pressed);
             EXPECT_EQ(d->joystick, glm::vec2(0.0f));
           }},
      },
      R"({"id": "wheel", "name": "Wheel"}, {"id": "buttons", "name": "Buttons", "components": [{"type": "DriveButtons"}]},
         {"id": "car", "name": "Car"})");
}

}  // namespace
