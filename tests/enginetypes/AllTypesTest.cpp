// Every engine component type together: registered, loadable bare, and safe in prefab instances.
#include "engine/character/FreeLookCamera.h"
#include "engine/data/ObjectPath.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;
using nlohmann::json;

namespace {

class AllTypesTest : public enginetypes::EngineTypesTest {};

TEST_F(AllTypesTest, EveryEngineComponentTypeIsRegisteredByClassName) {
  // These are the strings scene files use as "type", so renaming one breaks saved scenes. A new
  // engine type should be added here by hand.
  const char* names[] = {
      // ui
      "RectTransform", "Canvas", "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "ScrollRect", "Joystick",
      "EventTrigger", "DragSurface", "RectMask",
      // render
      "Camera", "Light", "MeshRenderer", "LineRenderer", "ParticleSystem",
      // anim, audio, nav, traffic
      "Animator", "Timeline", "AudioSource", "NavAgent", "NavWalkable", "TrafficWaypoint", "CrossroadLight",
      "TrafficCar",
      // physics, vehicle
      "RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "VehicleController",
      "VehicleCamera", "VehicleSounds", "DriveButtons",
      // character, rope, weapons, minimap
      "FirstPersonController", "FreeLookCamera", "ThirdPersonView", "DroneController", "DroneCamera", "Rope",
      "RopeConnection", "Weapon", "Launcher", "Projectile", "Minimap", "MapItem", "MapMarker", "OffscreenIndicator",
      "IndicatorTarget"};
  // EXPECT lets the loop go on, so one run lists all missing names.
  for (const char* name : names) EXPECT_NE(fr::TypeRegistry::Get().Find(name), nullptr) << name;
}

TEST_F(AllTypesTest, EveryRegisteredTypeLoadsBareAndSavesNoField) {
  std::vector<std::string> names;
  // Takes the names from the registry and not from the list above, so a newly registered type is
  // covered without a change here.
  for (const fr::ComponentType* t : fr::TypeRegistry::Get().Types()) names.push_back(t->name());
  ExpectBareTypes(names);
}

// A prefab's own property values are compared without calling setters on a detached component:
// neither FreeLookCamera (turns its object) nor Toggle (joins its group) may run on one.
TEST_F(AllTypesTest, PrefabInstancesWithPropertiesSaveOnlyTheirOverrides) {
  enginetypes::TempDir dir;
  // In the prefab A is on and B is off, and both join the group on the root through "#panel". The
  // slider stands at 2 of 10.
  dir.Write("prefabs/Panel.json", R"({"id": "panel", "name": "Panel", "components": [{"type": "ToggleGroup"},
      {"type": "FreeLookCamera", "lookAngle": 90, "usePlayerInput": false}],
    "children": [
      {"name": "A", "components": [{"type": "Toggle", "isOn": true, "group": "#panel"}]},
      {"name": "B", "components": [{"type": "Toggle", "group": "#panel"}]},
      {"name": "S", "components": [{"type": "Slider", "maxValue": 10, "value": 2}]}]})");
  fr::SceneLoadOptions options;
  options.contentRoot = dir.path();
  // Overrides just two values: B is switched on, which works against A in the shared group, and
  // the slider moves from 2 to 7, still within its maximum of 10.
  const char* scene = R"({"objects": [{"prefab": "prefabs/Panel.json", "id": "p", "name": "P", "overrides": {
      "B": {"components": {"Toggle": {"isOn": true}}}, "S": {"components": {"Slider": {"value": 7}}}}}]})";
  fr::World world;
  // Must exist before the load, and stays open through the save so that problems from both are
  // seen.
  fr::LogCapture cap;
  fr::SceneFile::LoadText(world, scene, "panel.json", nullptr, options);
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  GameObject* p = world.Find("P");
  auto* a = fr::FindByPath(*p, "A")->GetComponent<fr::Toggle>();
  auto* b = fr::FindByPath(*p, "B")->GetComponent<fr::Toggle>();
  EXPECT_NEAR(p->GetComponent<fr::FreeLookCamera>()->lookAngle(), 90.0f, 1e-4f);
  EXPECT_FALSE(a->isOn());  // B came on later in the same group
  EXPECT_TRUE(b->isOn());
  json saved = fr::SceneFile::Save(world, options);
  // A appears although the scene file never mentioned it: B turned it off, and false differs from
  // the prefab's true. The camera angle and the groups equal the prefab's values and are left out.
  EXPECT_EQ(saved["objects"][0]["overrides"], json::parse(R"({"A": {"components": {"Toggle": {"isOn": false}}},
      "B": {"components": {"Toggle": {"isOn": true}}}, "S": {"components": {"Slider": {"value": 7}}}})"));
  EXPECT_TRUE(b->isOn());  // saving touched no live toggle
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  // Loads the saved form into a second world and saves it again. Equal JSON shows that nothing is
  // lost or added on the way, including the state of A and B, which depends on their group.
  fr::World again;
  fr::SceneFile::Load(again, saved, "saved.json", nullptr, options);
  EXPECT_EQ(fr::SceneFile::Save(again, options), saved);
}

}  // namespace
