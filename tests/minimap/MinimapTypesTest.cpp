// Minimap and indicator components from scene files.
#include "engine/minimap/IndicatorTarget.h"
#include "engine/minimap/MapItem.h"
#include "engine/minimap/MapMarker.h"
#include "engine/minimap/Minimap.h"
#include "engine/minimap/MinimapTypes.h"
#include "engine/minimap/OffscreenIndicator.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

// Loads the minimap and indicator components by their type names, as scene files do, and checks
// that their fields and operations can be reached that way. The base fixture is set up first, then
// the types are registered, and the tests rely on both. Field cases go through the fixture's
// shared runner, while the last test loads a scene of its own and calls operations through the
// registry.
class MinimapTypesTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    EngineTypesTest::SetUp();
    fr::RegisterMinimapTypes(fr::TypeRegistry::Get());
  }
};

TEST_F(MinimapTypesTest, EveryMinimapTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"Minimap", "MapItem", "MapMarker", "OffscreenIndicator", "IndicatorTarget"});
}

TEST_F(MinimapTypesTest, FieldsFromSceneFilesReachTheComponents) {
  // Each case pairs a component's JSON with a check on the object that carries it, and nullptr
  // means there is no such check. The last argument is the object that "#truck" refers to by its
  // id, which is why the first check finds the name Truck and not the id.
  RunCases(
      {
          {R"({"type": "Minimap", "target": "#truck", "range": 80, "rotateWithTarget": false, "circular": false,
               "fullScreenMap": "#truck", "fullScreenRange": 400})",
           [](GameObject& it) { EXPECT_EQ(it.GetComponent<fr::Minimap>()->targetObject()->name, "Truck"); }},
          {R"({"type": "MapItem", "icon": "fire_icon", "color": [1, 0.5, 0, 1], "size": 32,
               "rotateWithObject": false, "clampToBorder": true})",
           nullptr},
          {R"({"type": "MapMarker", "icon": "flag", "label": "Fire", "clampToBorder": false})",
           [](GameObject& it) { EXPECT_EQ(it.GetComponent<fr::MapMarker>()->label, "Fire"); }},
          {R"({"type": "OffscreenIndicator", "screenSize": [1920, 1080], "edgeMargin": 60,
               "removeCameraDistanceFromPlayer": true})",
           nullptr},
          {R"({"type": "IndicatorTarget", "needBoxIndicator": false, "needArrowIndicator": false,
               "needDistanceText": false, "arrowColor": [1, 0, 0, 1], "boxColor": [0, 1, 0, 1],
               "cameraDistanceFromPlayer": 5, "registerWhenEnabled": false})",
           nullptr},
      },
      R"({"id": "truck", "name": "Truck"})");
}

TEST_F(MinimapTypesTest, MapOperationsFromTheScene) {
  fr::World world;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [
    {"id": "map", "name": "MiniMap", "components": [{"type": "Minimap"}]},
    {"id": "icon", "name": "Icon", "components": [{"type": "MapItem"}]}]})",
                                       "map.json");
  // Must stop the test on failure, since the roots are indexed next. They come in file order: the
  // map, then the icon.
  ASSERT_EQ(roots.size(), 2u);
  auto* map = roots[0]->GetComponent<fr::Minimap>();
  auto* item = roots[1]->GetComponent<fr::MapItem>();
  std::string error;
  // The operation is picked by name and its argument travels as a Value, here a reference to the
  // item. The message in error is printed if the call fails, and the effect is read from the map
  // itself.
  ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(*map, "RemoveItem", fr::Value(fr::Ref<fr::MapItem>(item)), error)) << error;
  EXPECT_TRUE(map->Items().empty());
  ASSERT_TRUE(fr::TypeRegistry::Get().CallOp(*map, "ShowFullScreen", fr::Value(true), error)) << error;
  // No full-screen object was given in the scene, yet the state still changes.
  EXPECT_TRUE(map->fullScreen());
}

}  // namespace
