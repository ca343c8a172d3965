// A scene mixing the engine folders: save / load round trips and events across components.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;
using nlohmann::json;

namespace {

// One scene with UI, rendering, animation, audio, physics, navigation and traffic components feeds
// three tests: a save and load round trip, a button click that reaches other objects, and
// instantiation. References such as "#fx" name object ids and may point to objects further down
// the text. The scene needs the "Door" controller and the "Glass" material, which the fixture
// registers before any load. The round trip test picks objects by position (0 is UI, 3 is Door, 4
// is Floor), so a new object belongs at the end.
const char* kMixed = R"({"objects": [
  {"id": "ui", "name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 1}],
   "children": [
     {"id": "play", "name": "Play", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [200, 80]},
       {"type": "Image", "sprite": "btn_play", "color": [1, 1, 1, 0.9]},
       {"type": "Button", "pressedSprite": "btn_play_down", "onClick": [
         {"target": "#fx", "call": "Play"},
         {"target": "#door", "call": "SetTrigger", "arg": "Open"},
         {"target": "#label", "call": "SetText", "arg": "Clicked"},
         {"target": "#slider", "call": "SetValue", "arg": 0.5},
         {"target": "#siren", "call": "Play"}]}]},
     {"id": "label", "name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
       "anchorMax": [1, 1], "sizeDelta": [0, 40]}, {"type": "Text", "text": "Ready", "alignment": "MiddleCenter"}]},
     {"id": "slider", "name": "Slider", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]},
       {"type": "Slider", "value": 0.1}]}]},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 5, -10]},
   "components": [{"type": "Camera", "fieldOfView": 50, "followTarget": "#door"}]},
  {"id": "sun", "name": "Sun", "transform": {"rotation": [50, -30, 0]},
   "components": [{"type": "Light", "shadows": "Soft"}]},
  {"id": "door", "name": "Door", "components": [
    {"type": "MeshRenderer", "size": [1, 2, 0.1], "sharedMaterial": "Glass"},
    {"type": "Animator", "controller": "Door"}]},
  {"id": "floor", "name": "Floor", "components": [
    {"type": "MeshRenderer", "primitive": "Plane", "size": [20, 1, 20],
     "sharedMaterial": {"name": "Tiles", "colors": {"_Color": [0.5, 0.5, 0.5, 1]}}},
    {"type": "NavWalkable", "size": [20, 0.1, 20]}]},
  {"id": "fx", "name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 30}]},
  {"id": "road", "name": "Road", "components": [{"type": "TrafficWaypoint", "next": ["#road2"]}]},
  {"id": "road2", "name": "Road2", "transform": {"position": [0, 0, 30]}, "components": [{"type": "TrafficWaypoint"}]},
  {"id": "car", "name": "Car", "components": [{"type": "TrafficCar", "target": "#road2", "maxSpeed": 12}]},
  {"id": "walker", "name": "Walker", "components": [{"type": "NavAgent", "speed": 2}]},
  {"id": "siren", "name": "Siren", "components": [{"type": "AudioSource", "clip": "siren", "loop": true}]},
  {"id": "truck", "name": "Truck", "transform": {"position": [0, 1, 0]}, "components": [
    {"type": "RigidBody", "mass": 1500, "angularDrag": 0.5},
    {"type": "BoxCollider", "size": [2, 1.5, 4], "center": [0, 0.75, 0]},
    {"type": "VehicleController", "maxSpeed": 90, "usePlayerInput": false, "frontLeftWheel": "#wheelFL"}],
   "children": [{"id": "wheelFL", "name": "FL", "transform": {"position": [-0.8, -0.3, 1.3]}}]},
  {"id": "chase", "name": "Chase", "components": [{"type": "VehicleCamera", "target": "#truck", "distance": 9}]},
  {"id": "ground", "name": "Ground", "components": [{"type": "MeshCollider", "mesh": {"primitive": "Plane", "size": [50, 1, 50]}}]}
]})";

// Supplies the two assets that the scene refers to by name. Without them the load would have
// nothing to resolve "Door" and "Glass" to.
class MixedSceneTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    EngineTypesTest::SetUp();
    // "Open" names both a state and a trigger here. The click test relies on this: setting the
    // trigger must move the door from state "Closed" to state "Open".
    auto door = std::make_shared<fr::AnimatorController>("Door");
    door->AddState("Closed", 1.0f, true).AddState("Open", 1.0f).AddTrigger("Open");
    door->AddTriggerTransition("Closed", "Open", "Open");
    fr::AnimatorControllerLibrary::Shared().Add("Door", door);
    fr::MaterialLibrary::Shared().Add("Glass", std::make_shared<fr::Material>("Glass"));
  }
  // Both libraries are shared by the whole process, so they are emptied to keep these assets out
  // of later tests. Clear drops every entry, not just the two added above.
  void TearDown() override {
    fr::AnimatorControllerLibrary::Shared().Clear();
    fr::MaterialLibrary::Shared().Clear();
  }
};

TEST_F(MixedSceneTest, SaveLoadSaveGivesTheSameFile) {
  fr::World world;
  // Watches both loads and the save between them; the second check of it below covers everything
  // logged since the start.
  fr::LogCapture cap;
  fr::SceneFile::LoadText(world, kMixed, "mixed.json");
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  // Serves as the expected value for the second save, so the checks that follow first make sure
  // that it holds the right content. Two equal but incomplete saves would otherwise pass.
  json first = fr::SceneFile::Save(world);
  // What was written comes back, defaults left out.
  EXPECT_EQ(first["objects"][0]["children"][0]["components"][0],
            json::parse(R"({"type": "RectTransform", "sizeDelta": [200, 80]})"));
  // Glass is in the library and is written by name, while the Tiles material below was defined
  // inline and comes back as an object.
  EXPECT_EQ(first["objects"][3]["components"],
            json::parse(R"([{"type": "MeshRenderer", "size": [1, 2, 0.1], "sharedMaterial": "Glass"},
                            {"type": "Animator", "controller": "Door"}])"));
  EXPECT_EQ(first["objects"][4]["components"][0]["sharedMaterial"],
            json::parse(R"({"name": "Tiles", "colors": {"_Color": [0.5, 0.5, 0.5, 1]}})"));
  // Index 2 is the Button, after RectTransform and Image. All five calls must survive the save.
  EXPECT_EQ(first["objects"][0]["children"][0]["components"][2]["onClick"].size(), 5u);

  fr::World again;
  // Load takes the parsed JSON directly, where LoadText takes the file's text. A second world
  // keeps the objects of the first out of the result.
  fr::SceneFile::Load(again, first, "saved.json");
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  EXPECT_EQ(fr::SceneFile::Save(again), first);
  // The copy is wired like the original.
  EXPECT_EQ(again.Find("Main Camera")->GetComponent<fr::Camera>()->followTarget.Get(), again.Find("Door"));
}

TEST_F(MixedSceneTest, ButtonClickCallsOperationsOfOtherComponents) {
  fr::World world;
  fr::SceneFile::LoadText(world, kMixed, "mixed.json");
  // Lets the scene run before the starting states are read, so the checks after the click show a
  // change and not just the state after loading.
  world.RunFrames(2);
  auto* fx = world.Find("Smoke")->GetComponent<fr::ParticleSystem>();
  auto* door = world.Find("Door")->GetComponent<fr::Animator>();
  auto* label = world.Find("Label")->GetComponent<fr::Text>();
  auto* slider = world.Find("Slider")->GetComponent<fr::Slider>();
  auto* siren = world.Find("Siren")->GetComponent<fr::AudioSource>();
  // Starting point for the click: smoke and siren are silent and the door is closed. The same
  // three are checked again afterwards with the opposite result.
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(siren->isPlaying());
  EXPECT_EQ(door->currentStateName(), "Closed");
  // Created after the load, so it holds only what the click itself logs, such as a call that finds
  // no target or operation.
  fr::LogCapture cap;
  ASSERT_TRUE(fr::UiSystem::Of(world).Click(*world.Find("Play")));
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  EXPECT_TRUE(fx->isPlaying());
  // The calls run inside Click, but the animator has not been updated yet, so the trigger is still
  // pending. The state changes only in the frames run below.
  EXPECT_TRUE(door->GetTrigger("Open"));
  EXPECT_EQ(label->text(), "Clicked");
  // The slider started at 0.1. The value 0.5 has an exact float form, so plain equality is enough.
  EXPECT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(siren->isPlaying());
  world.RunFrames(2);
  EXPECT_EQ(door->currentStateName(), "Open");
  // Particles need time to be emitted, which is why the count is checked after the frames and not
  // right after the click.
  EXPECT_GT(fx->particleCount(), 0);
}

TEST_F(MixedSceneTest, InstantiateCopiesEngineComponents) {
  fr::World world;
  fr::SceneFile::LoadText(world, kMixed, "mixed.json");
  GameObject* copy = fr::Instantiate(*world.Find("Door"));
  ASSERT_NE(copy, nullptr);
  // Compares pointers: the copy uses the same controller object as the original, not a duplicate
  // with equal content.
  EXPECT_EQ(copy->GetComponent<fr::Animator>()->controller(), world.Find("Door")->GetComponent<fr::Animator>()->controller());
  EXPECT_EQ(copy->GetComponent<fr::MeshRenderer>()->sharedMaterial(), fr::MaterialLibrary::Shared().Find("Glass"));
  GameObject* ui = fr::Instantiate(*world.Find("UI"));
  ASSERT_NE(ui, nullptr);
  // Compares these two children by their saved components, which covers every field that is
  // written without naming each one. Play is left to the checks below, because its references are
  // the point of interest there.
  for (const char* path : {"Label", "Slider"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(fr::SceneFile::SaveObject(*fr::FindByPath(*ui, path))["components"],
              fr::SceneFile::SaveObject(*fr::FindByPath(*world.Find("UI"), path))["components"]);
  }
  // The button's calls still name the objects outside the copy.
  auto* button = fr::FindByPath(*ui, "Play")->GetComponent<fr::Button>();
  // Ends the test on a wrong count, since the next line indexes the list.
  ASSERT_EQ(button->onClick.persistentCalls().size(), 5u);
  // Call 0 targets "#fx", the Smoke object, which is not under UI. Instantiating UI alone must
  // leave that reference on the one existing Smoke.
  EXPECT_EQ(button->onClick.persistentCalls()[0].target.Get(), world.Find("Smoke"));
}

}  // namespace
