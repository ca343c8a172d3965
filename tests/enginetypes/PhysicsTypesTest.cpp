// Physics components from scene files; collision meshes as primitives or triangle lists.
#include "engine/data/Prefabs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

// Loads rigid bodies and colliders from scene JSON and checks them mostly through the physics
// world, by casting rays down at the loaded shape. Collision meshes get extra attention: they may
// be a named primitive or a vertex and index list, malformed ones must give one exact error and no
// mesh, and good ones must save in the form they were written. Each case and each malformed mesh
// gets its own world, so a ray can meet only the collider under test.
class PhysicsTypesTest : public enginetypes::EngineTypesTest {};

// The collider the ray from above the origin hits straight down, or nullptr.
fr::Collider* HitFromAbove(GameObject& it, glm::vec3 at = glm::vec3(0.0f)) {
  fr::RaycastHit hit;
  // The ray starts 50 above the given point and is 100 long, so it ends 50 below it. A shape
  // outside that span would count as a miss.
  if (!fr::PhysicsWorld::Of(it.world()).Raycast(at + glm::vec3(0, 50, 0), {0, -1, 0}, hit, 100.0f, true))
    return nullptr;
  return hit.collider.Get();
}

TEST_F(PhysicsTypesTest, EveryPhysicsTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"});
}

TEST_F(PhysicsTypesTest, FieldsFromSceneFilesReachTheComponents) {
  RunCases({
      {R"({"type": "RigidBody", "mass": 1500, "isKinematic": true, "useGravity": false, "drag": 0.5,
           "angularDrag": 1, "freezeRotation": true})",
       [](GameObject& it) {
         auto* b = it.GetComponent<fr::RigidBody>();
         EXPECT_EQ(b->mass(), 1500.0f);
         EXPECT_TRUE(b->isKinematic());
         EXPECT_FALSE(b->useGravity());
         EXPECT_TRUE(b->freezeRotation());
       }},
      {R"({"type": "RigidBody", "useGravity": false})",
       [](GameObject& it) {
         // Half a second of simulation would pull the body visibly down if the flag were ignored,
         // so the exact comparison with 0 is meaningful.
         it.world().RunFor(0.5);
         EXPECT_EQ(it.transform().position().y, 0.0f);  // no gravity: it stays
       }},
      {R"({"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 4, 2]})",
       [](GameObject& it) {
         fr::RaycastHit hit;
         ASSERT_TRUE(fr::PhysicsWorld::Of(it.world()).Raycast({0, 50, 0}, {0, -1, 0}, hit, 100.0f, true));
         EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);  // centre 1 + half height 2
       }},
      {R"({"type": "SphereCollider", "center": [0, 0, 0], "radius": 2})",
       [](GameObject& it) { EXPECT_EQ(HitFromAbove(it, {1.5f, 0, 0}), it.GetComponent<fr::SphereCollider>()); }},
      {R"({"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2})",
       [](GameObject& it) {
         // With height 3 the capsule reaches 1.5 to each side along its axis but only 0.25 across
         // it. A hit at z = 1.2 is therefore possible only if direction 2 lays it along Z.
         EXPECT_EQ(HitFromAbove(it, {0, 0, 1.2f}), it.GetComponent<fr::CapsuleCollider>());  // along Z
       }},
      {R"({"type": "MeshCollider", "mesh": {"primitive": "Box", "size": [4, 1, 4]}})",
       [](GameObject& it) {
         auto* m = it.GetComponent<fr::MeshCollider>();
         ASSERT_NE(m->mesh, nullptr);
         // Four vertices for each of the six faces, not eight shared corners.
         EXPECT_EQ(m->mesh->vertices.size(), 24u);
         // The box is 4 wide and deep, so it reaches 2 from the centre and a ray at 1.8 still hits
         // near the corner.
         EXPECT_EQ(HitFromAbove(it, {1.8f, 0, 1.8f}), m);
       }},
      {R"({"type": "MeshCollider", "mesh": {"vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, -5]], "indices": [0, 1, 2]}})",
       [](GameObject& it) {
         auto* m = it.GetComponent<fr::MeshCollider>();
         // The triangle fills the part of the square where x + z is at most 0. Here the sum is -4,
         // inside; for the next ray it is 8. The vertex order gives an upward normal, facing the
         // ray.
         EXPECT_EQ(HitFromAbove(it, {-2, 0, -2}), m);
         EXPECT_EQ(HitFromAbove(it, {4, 0, 4}), nullptr);  // outside the one triangle
       }},
  });
}

TEST_F(PhysicsTypesTest, MalformedMeshesAreReportedAndLeaveNoMesh) {
  struct Bad {
    const char* mesh;
    std::string error;
  };
  const std::string f = "Scene file bad.json: A: MeshCollider.mesh";
  // Each entry breaks one rule and expects one message. In the first, index 0 is valid for a
  // single vertex, so index 1 is the one reported and index 2 adds no second line.
  const Bad cases[] = {
      {R"({"vertices": [[0, 0, 0]], "indices": [0, 1, 2]})", f + ": index 1 is not below the vertex count 1"},
      {R"({"vertices": [[0, 0, 0]], "indices": [0, 0]})", f + ": indices must come in threes, got 2"},
      {R"({"vertices": [[0, 0]], "indices": []})", f + ".vertices[0]: expected vec3, got [0,0]"},
      {R"({"primitive": "Cone"})", f + ".primitive: unknown PrimitiveType value \"Cone\""},
      {R"({"primitive": "Box", "size": 2})", f + ".size: expected vec3, got 2"},
      {R"({"primitive": "Box", "indices": []})", f + ".indices: unknown key next to \"primitive\""},
      {R"("Box")", f + ": expected PhysicsMesh object, got \"Box\""},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.mesh);
    fr::World world;
    fr::LogCapture cap;
    auto roots = fr::SceneFile::LoadText(
        world, std::string(R"({"objects": [{"name": "A", "components": [{"type": "MeshCollider", "mesh": )") + c.mesh +
                   "}]}]}",
        "bad.json");
    // Compares the whole list, so an additional error fails the test just as a missing one does.
    EXPECT_EQ(cap.Texts(fr::LogLevel::Error), std::vector<std::string>{c.error});
    // A bad mesh does not stop the load: the object and its collider exist, only the mesh stays
    // null.
    EXPECT_EQ(roots[0]->GetComponent<fr::MeshCollider>()->mesh, nullptr);
  }
}

TEST_F(PhysicsTypesTest, PrimitiveMeshesSaveAsPrimitivesAndTriangleListsAsLists) {
  fr::World world;
  const char* scene = R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "MeshCollider", "mesh": {"primitive": "Cylinder", "size": [1, 2, 1]}}]},
      {"id": "b", "name": "B", "components": [{"type": "MeshCollider",
        "mesh": {"vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "indices": [0, 1, 2]}}]}]})";
  fr::SceneFile::LoadText(world, scene, "m.json");
  nlohmann::json saved = fr::SceneFile::Save(world);
  // Compares parsed values, so spacing and key order do not matter. It works on the whole scene
  // because the text writes no field at its default value, which the save would leave out.
  EXPECT_EQ(saved, nlohmann::json::parse(scene));
  // A copy shares the mesh.
  GameObject* copy = fr::Instantiate(*world.Find("A"));
  // Pointer equality: both colliders refer to one mesh object.
  EXPECT_EQ(copy->GetComponent<fr::MeshCollider>()->mesh, world.Find("A")->GetComponent<fr::MeshCollider>()->mesh);
}

}  // namespace
