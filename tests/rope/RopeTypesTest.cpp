// Ropes from scene files: fields and connection types reach the components.
#include "engine/physics/RigidBody.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeConnection.h"
#include "engine/rope/RopeTypes.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;
using fr::RopeConnectionType;

namespace {

// The base class sets up first, then the rope types are registered, so every test can name them in
// scene text.
class RopeTypesTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    EngineTypesTest::SetUp();
    fr::RegisterRopeTypes(fr::TypeRegistry::Get());
  }
};

TEST_F(RopeTypesTest, EveryRopeTypeLoadsBareAndSavesNoField) { ExpectBareTypes({"Rope", "RopeConnection"}); }

TEST_F(RopeTypesTest, FieldsFromSceneFilesReachTheComponents) {
  // Each case pairs a component's scene text with a check that runs on the object loaded from it.
  RunCases({
      {R"({"type": "Rope", "length": 12, "segments": 30, "massPerMeter": 1.5, "damping": 0.2,
           "gravityScale": 0.5, "solverIterations": 20, "radius": 0.08,
           "spawnPoints": [[0, 0, 0], [0, 0, 12]]})",
       [](GameObject& it) {
         auto* r = it.GetComponent<fr::Rope>();
         EXPECT_EQ(r->segments, 30);
         EXPECT_EQ(r->spawnPoints.size(), 2u);
       }},
  });
  // Pairs the spelling used in scene files with the enum value it must load as.
  const std::pair<const char*, RopeConnectionType> kinds[] = {
      {"PinRopeToTransform", RopeConnectionType::PinRopeToTransform},
      {"PinTransformToRope", RopeConnectionType::PinTransformToRope},
      {"PullRigidbodyToRope", RopeConnectionType::PullRigidbodyToRope},
      {"TwoWayCouplingBetweenRigidbodyAndRope", RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope},
  };
  for (const auto& [name, kind] : kinds) {
    // The kind's name is spliced between two raw strings, giving for example "connectionType":
    // "PinRopeToTransform". The key differs from the field's name, type, because "type" already
    // names the component.
    RunCases(
        {
            {std::string(R"({"type": "RopeConnection", "connectionType": ")") + name +
                 R"(", "ropeLocation": 1, "localConnectionPoint": [0, 0.5, 0], "rigidbody": "#hands",
                 "transformTarget": "#hands", "pullStrength": 0.5})",
             [kind](GameObject& it) {
               auto* c = it.GetComponent<fr::RopeConnection>();
               EXPECT_EQ(c->type, kind);
               ASSERT_NE(c->rigidbody.Get(), nullptr);
               // Both references point at the same object, so the answer is Hands whether the kind
               // uses the body or the transform.
               EXPECT_EQ(c->connectedObject()->name, "Hands");
             }},
        },
        R"({"id": "hands", "name": "Hands", "components": [{"type": "RigidBody", "isKinematic": true}]})");
  }
}

TEST_F(RopeTypesTest, ARopeConnectionSwitchesItsBodyByOperation) {
  fr::World world;
  // Capturing starts before the load, so the final check covers problems from loading as well as
  // from the operation.
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [
    {"id": "pipe", "name": "WaterPipe", "components": [{"type": "Rope"}, {"type": "RopeConnection"}]},
    {"id": "rc", "name": "RCTruckPipePoint", "components": [{"type": "RigidBody", "isKinematic": true}]}]})",
                                       "pipe.json");
  ASSERT_EQ(roots.size(), 2u);
  auto* c = roots[0]->GetComponent<fr::RopeConnection>();
  std::string error;
  auto* body = roots[1]->GetComponent<fr::RigidBody>();
  // The operation is looked up by name and takes the body wrapped as a reference value; on failure
  // the error text is printed with the assertion.
  ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(*c, "SetRigidbody", fr::Value(fr::Ref<fr::RigidBody>(body)), error)) << error;
  EXPECT_EQ(c->rigidbody.Get(), body);
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
}

}  // namespace
