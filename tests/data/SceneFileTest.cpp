/*
 * Checks that scene and prefab JSON becomes live objects in a world, and that a world is written
 * back to matching JSON. Documents come in by direct load, as a registered scene, as a run-time
 * prefab or through a copy. The tests then read the tree, the captured log texts and a journal
 * that component hooks write to. A direct load gives its objects on return, while a registered
 * scene needs frames to run first. Error texts are compared whole, so the wording of a message and
 * the object path in it are part of what is fixed here.
 */
#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/Prefabs.h"
#include "engine/data/Settings.h"
#include "tests/data/DataTestTypes.h"

using datatest::Counter;
using datatest::Hose;
using datatest::Journal;
using datatest::Ladder;
using datatest::Probe;
using fr::GameObject;
using fr::LogCapture;
using fr::LogLevel;
using fr::SceneFile;
using nlohmann::json;

namespace {

// Shared prefab whose references use both forms: by id, forwards ("#ladder") and back ("#root"),
// and by a path that starts with the file's own root name ("/Truck/..."). That path must still
// work when an instance has another name. The two children named Wheel can only be told apart by
// index; Wheel[1] is the one at x = 1.
const char* kTruck = R"({"id": "root", "name": "Truck", "tag": "Vehicle",
  "components": [{"type": "Probe", "label": "truck", "target": "#ladder", "ladder": "#ladder"}],
  "children": [
    {"id": "ladder", "name": "LadderSup", "transform": {"position": [0, 2, 0]},
     "components": [{"type": "Ladder", "length": 8, "owner": "#root", "top": "/Truck/LadderSup/Top"}],
     "children": [{"name": "Top"}]},
    {"name": "Wheel"},
    {"name": "Wheel", "transform": {"position": [1, 0, 0]}}]})";

// Two instances of one prefab, so an id or override that leaks from one to the other shows up.
// Override keys are paths below the instance root, and the empty key is the root itself.
// "#truck1/LadderSup" starts at an id and walks down by name, while "#flag" directly names a child
// that an override added.
const char* kScene = R"({"objects": [
  {"id": "gm", "name": "GM", "components": [{"type": "Counter", "value": 2}]},
  {"prefab": "prefabs/Truck.json", "id": "truck1", "name": "Truck1", "transform": {"position": [5, 0, 0]},
   "overrides": {
     "LadderSup": {"components": {"Ladder": {"length": 12}}},
     "Wheel[1]": {"active": false, "name": "Spare"},
     "": {"components": {"Counter": {"value": 1}}, "children": [{"id": "flag", "name": "Flag"}]}}},
  {"prefab": "prefabs/Truck.json", "id": "truck2", "name": "Truck2"},
  {"id": "driver", "name": "Driver", "components": [{"type": "Probe", "target": "#truck1/LadderSup",
    "ladder": "#truck2/LadderSup", "targets": ["#flag", "#truck2/Wheel[1]"],
    "onClick": [{"target": "#gm", "call": "Add", "arg": 3}]}]}
]})";

// Gives the tests a content folder of their own plus load options that point at it. Prefab paths
// are relative to that folder, so a load that may read a prefab needs options_ passed along.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::RegisterTestTypes();
    // The journal is not owned by the fixture, so entries from an earlier test in the same process
    // would spoil the exact comparisons below.
    Journal().clear();
    options_.contentRoot = dir_.path();
    dir_.Write("prefabs/Truck.json", kTruck);
  }
  // Loads a scene document through a registered scene, as the game does.
  void LoadScene(fr::World& world, const json& doc, const std::string& name = "scene.json") {
    world.RegisterScene("Test", SceneFile::SourceFromJson(doc, name, options_));
    world.LoadScene("Test");
    // With a single frame the start hooks would not have run, and checks of targetInStart right
    // after this call would fail.
    world.RunFrames(2);  // built at the end of the first frame, started in the second
  }
  // Finds an object from the world's roots: "Truck1/LadderSup/Top" picks the root named "Truck1"
  // and passes "LadderSup/Top" to FindByPath. The first root with a matching name wins. The root
  // part is compared literally, so an index such as "Row[1]" works only below the root. Gives null
  // when no root matches.
  static GameObject* At(fr::World& world, const std::string& path) {
    // Without a slash this is npos, and substr(0, npos) is then the whole path.
    size_t slash = path.find('/');
    for (GameObject* r : world.RootObjects())
      if (r->name == path.substr(0, slash))
        return slash == std::string::npos ? r : fr::FindByPath(*r, path.substr(slash + 1));
    return nullptr;
  }
  datatest::TempDir dir_;
  fr::SceneLoadOptions options_;
};

// Loads one object with many fields set and expects the save to hold those fields and no others.
TEST_F(SceneFileTest, BuildsTheTreeWithChangedFieldsOnly) {
  fr::World world;
  LogCapture cap;
  auto roots = SceneFile::LoadText(world, R"({"objects": [
    {"id": "a", "name": "A", "tag": "Player", "active": false,
     "transform": {"position": [1, 2, 3], "rotation": [0, 45, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Probe", "speed": 2.5, "enabled": false, "mode": "Drive", "main": {"delay": 4},
                     "offset": [0, 1, 0], "values": [1, 2]}],
     "children": [{"id": "b", "name": "B"}]}]})",
                                   "a.json", nullptr, options_);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  // A fatal check, because the next line indexes the vector.
  ASSERT_EQ(roots.size(), 1u);
  GameObject* a = roots[0];
  EXPECT_EQ(a->name, "A");
  EXPECT_EQ(a->tag, "Player");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(1, 2, 3));
  // The angle read from the transform gets a small tolerance, whereas the rotation in the saved
  // JSON further down must equal 45 exactly.
  EXPECT_NEAR(a->transform().localEulerAngles().y, 45.0f, 1e-4f);
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2));
  ASSERT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(a->transform().GetChild(0)->gameObject().name, "B");
  Probe* p = a->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 3);  // not in the file: default
  EXPECT_EQ(p->mode, datatest::Mode::Drive);
  EXPECT_EQ(p->main.delay, 4.0f);
  EXPECT_EQ(p->values, (std::vector<float>{1, 2}));
  // Saved back: exactly what was written (euler angles kept as given).
  EXPECT_EQ(SceneFile::SaveObject(*a, options_), json::parse(R"(
    {"id": "a", "name": "A", "tag": "Player", "active": false,
     "transform": {"position": [1, 2, 3], "rotation": [0, 45, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Probe", "speed": 2.5, "enabled": false, "mode": "Drive", "main": {"delay": 4},
                     "offset": [0, 1, 0], "values": [1, 2]}],
     "children": [{"id": "b", "name": "B"}]})"));
}

// The create hook stores what its references pointed at in targetInCreate and ladderInCreate.
// Those copies show the state at hook time, which a look at the fields after loading could not
// prove.
TEST_F(SceneFileTest, ReferencesAreResolvedBeforeAnyHook) {
  fr::World world;
  LogCapture cap;
  // The probe comes first and points forward at objects built after it.
  LoadScene(world, json::parse(R"({"objects": [
    {"name": "User", "components": [{"type": "Probe", "target": "#tower", "ladder": "#tower/Arm"}]},
    {"id": "tower", "name": "Tower", "children": [
      {"name": "Arm", "components": [{"type": "Counter"}, {"type": "Ladder", "length": 7}]}]}]})"));
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  Probe* p = At(world, "User")->GetComponent<Probe>();
  EXPECT_EQ(p->targetInCreate, "Tower");
  // The value 7 is the length from the file, so the ladder's fields were already filled in when
  // the probe's hook ran, although the ladder stands later in the document.
  EXPECT_EQ(p->ladderInCreate, 7.0f);
  EXPECT_EQ(p->targetInStart, "Tower");
  // The reference names the object Arm, but the field wants a Ladder. The component is chosen by
  // type, which is why a Counter comes first on Arm.
  EXPECT_EQ(p->ladder.Get(), At(world, "Tower/Arm")->GetComponent<Ladder>());
  // Both create hooks come before the start hook, and they follow document order.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"create User", "create ladder Arm", "start User"}));
}

// A path starting with "/" begins at the roots. The index counts from zero among siblings of the
// same name, and a name without one means the first: "/Row[1]" is the second Row, "/Row/Seat" the
// first Seat.
TEST_F(SceneFileTest, PathReferencesAndDuplicateNames) {
  fr::World world;
  LogCapture cap;
  SceneFile::Load(world, json::parse(R"({"objects": [
    {"name": "Row", "children": [{"name": "Seat"}, {"name": "Seat", "children": [{"name": "Belt"}]}]},
    {"name": "Row"},
    {"name": "User", "components": [{"type": "Probe", "target": "/Row/Seat[1]/Belt",
                                     "targets": ["/Row[1]", "/Row/Seat"]}]}]})"),
                  "paths.json", nullptr, options_);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  auto roots = world.RootObjects();
  Probe* p = roots[2]->GetComponent<Probe>();
  EXPECT_EQ(p->target.Get(), fr::FindByPath(*roots[0], "Seat[1]/Belt"));
  // ObjectPath prints plain names without an index, so this text does not tell the two Seats
  // apart.
  EXPECT_EQ(fr::ObjectPath(*p->target), "Row/Seat/Belt");
  EXPECT_EQ(p->targets[0].Get(), roots[1]);
  EXPECT_EQ(p->targets[1].Get(), &roots[0]->transform().GetChild(0)->gameObject());
  // Saving names them by id.
  json saved = SceneFile::Save(world, options_);
  // The document gave no ids, so saving makes them from the names. The first Row takes "Row",
  // which leaves "Row_2" for the second.
  EXPECT_EQ(saved["objects"][2]["components"][0]["target"], "#Belt");
  EXPECT_EQ(saved["objects"][2]["components"][0]["targets"], json::parse(R"(["#Row_2", "#Seat"])"));
}

// Follows both instances of kScene through ids, overrides and references that enter them from the
// scene.
TEST_F(SceneFileTest, PrefabInstancesWithOverridesAndLocalIds) {
  fr::World world;
  LogCapture cap;
  LoadScene(world, json::parse(kScene));
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  GameObject* t1 = At(world, "Truck1");
  GameObject* t2 = At(world, "Truck2");
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->tag, "Vehicle");
  EXPECT_EQ(t1->transform().localPosition(), glm::vec3(5, 0, 0));
  // Ids are local to each instance: each truck's probe points at its own ladder.
  EXPECT_EQ(t1->GetComponent<Probe>()->target.Get(), At(world, "Truck1/LadderSup"));
  EXPECT_EQ(t2->GetComponent<Probe>()->target.Get(), At(world, "Truck2/LadderSup"));
  // The hook saw the resolved target too, so references inside an instance are in place before its
  // create hooks run.
  EXPECT_EQ(t1->GetComponent<Probe>()->targetInCreate, "LadderSup");
  Ladder* l1 = At(world, "Truck1/LadderSup")->GetComponent<Ladder>();
  Ladder* l2 = At(world, "Truck2/LadderSup")->GetComponent<Ladder>();
  EXPECT_EQ(l1->length, 12.0f);
  EXPECT_EQ(l2->length, 8.0f);
  // "#root" is the prefab's own id for its root. It still leads there, although the scene calls
  // this instance "truck1".
  EXPECT_EQ(l1->owner.Get(), t1->GetComponent<Probe>());
  EXPECT_EQ(l1->top.Get(), At(world, "Truck1/LadderSup/Top"));  // "/Truck/..." inside the prefab
  EXPECT_EQ(l2->top.Get(), At(world, "Truck2/LadderSup/Top"));
  // Name, active, added component and child.
  GameObject* spare = At(world, "Truck1/Spare");
  // The override was addressed as Wheel[1], its name in the prefab, but the object is found as
  // Spare afterwards. Its position still comes from the prefab, because the override sets only
  // name and active.
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->activeSelf());
  EXPECT_EQ(spare->transform().localPosition(), glm::vec3(1, 0, 0));
  EXPECT_EQ(At(world, "Truck2/Wheel[1]")->transform().localPosition(), glm::vec3(1, 0, 0));
  // The prefab has no Counter, so this override adds one instead of changing one. Truck2 must not
  // gain it.
  EXPECT_EQ(t1->GetComponent<Counter>()->value, 1);
  EXPECT_EQ(t2->GetComponent<Counter>(), nullptr);
  ASSERT_NE(At(world, "Truck1/Flag"), nullptr);
  // The scene reaches into instances through their ids.
  Probe* driver = At(world, "Driver")->GetComponent<Probe>();
  EXPECT_EQ(driver->target.Get(), At(world, "Truck1/LadderSup"));
  // The probe takes its target from Truck1 and its ladder from Truck2, so mixing up the instances
  // would fail one of the two checks.
  EXPECT_EQ(driver->ladder.Get(), l2);
  EXPECT_EQ(driver->targets[0].Get(), At(world, "Truck1/Flag"));
  EXPECT_EQ(driver->targets[1].Get(), At(world, "Truck2/Wheel[1]"));
  driver->onClick.Invoke();
  // GM starts at 2 in the file and the click adds 3.
  EXPECT_EQ(At(world, "GM")->GetComponent<Counter>()->value, 5);
}

// Saves a changed world, loads the result into a fresh world and saves again; both texts must
// match.
TEST_F(SceneFileTest, SaveLoadSaveGivesTheSameFile) {
  fr::World first;
  LoadScene(first, json::parse(kScene));
  // Changes made at run time are saved too, including objects made in code.
  At(first, "Truck2/LadderSup")->GetComponent<Ladder>()->length = 9.5f;
  At(first, "Truck2")->transform().SetLocalEulerAngles(glm::vec3(0, 33.3f, 0));
  // Two objects with the same name and no id force the save to make distinct ids.
  GameObject* made = first.CreateObject("Made In Code");
  made->AddComponent<Probe>()->target = At(first, "Truck1/LadderSup/Top");
  first.CreateObject("Made In Code");
  // The rename happens before saving, so the id made for this copy is "Truck3" and not a variant
  // of "Truck1".
  fr::Instantiate(*At(first, "Truck1"), nullptr)->name = "Truck3";
  // Capture starts after the setup, so the checks for no errors and no warnings cover the two
  // saves and the second load.
  LogCapture cap;
  json s1 = SceneFile::Save(first, options_);

  fr::World second;
  LoadScene(second, s1, "saved.json");
  json s2 = SceneFile::Save(second, options_);
  // Comparing the dumped text is stricter than comparing values, since the formatting of numbers
  // must agree as well.
  EXPECT_EQ(s1.dump(2), s2.dump(2));
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  EXPECT_TRUE(cap.Texts(LogLevel::Warning).empty());

  // Loaded ids stay, new objects get ids from their names; instances keep only their overrides.
  std::vector<std::string> ids;
  // Ids come out in root order: the four from the file first, then the objects made at run time in
  // the order of their creation.
  for (auto& o : s1["objects"]) ids.push_back(o["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"gm", "truck1", "truck2", "driver", "Made_In_Code", "Made_In_Code_2",
                                           "Truck3"}));
  EXPECT_EQ(s1["objects"][1], json::parse(R"({"prefab": "prefabs/Truck.json", "id": "truck1", "name": "Truck1",
    "transform": {"position": [5, 0, 0]},
    "overrides": {
      "": {"components": {"Counter": {"value": 1}}, "children": [{"id": "flag", "name": "Flag"}]},
      "LadderSup": {"components": {"Ladder": {"length": 12}}},
      "Wheel[1]": {"active": false, "name": "Spare"}}})"));
  // The length changed in code comes back as an override, like one read from a file. The angle was
  // set as the float 33.3f, which widens to a double slightly different from 33.3, yet the saved
  // number must equal the parsed 33.3.
  EXPECT_EQ(s1["objects"][2], json::parse(R"({"prefab": "prefabs/Truck.json", "id": "truck2", "name": "Truck2",
    "transform": {"rotation": [0, 33.3, 0]},
    "overrides": {"LadderSup": {"components": {"Ladder": {"length": 9.5}}}}})"));
  // Top has no id in the prefab, so the reference is written as the id of the instance followed by
  // the path down to it.
  EXPECT_EQ(s1["objects"][4]["components"][0]["target"], "#truck1/LadderSup/Top");
  // The copy of an instance is an instance too; its added child got an id of its own.
  EXPECT_EQ(s1["objects"][6]["prefab"], "prefabs/Truck.json");
  // "flag" is taken by the child of Truck1, so the copied child gets an id from its name. Ids are
  // case-sensitive, so "Flag" needs no number.
  EXPECT_EQ(s1["objects"][6]["overrides"][""]["children"][0]["id"], "Flag");
}

// The ladder length is set on three levels: 8 in Truck, 3 in Garage and 4 in the scene for G1. The
// outermost value given wins, so G1 ends with 4 and G2 with 3.
TEST_F(SceneFileTest, NestedPrefabsAndOverridesThroughThem) {
  dir_.Write("prefabs/Garage.json", R"({"name": "Garage",
    "components": [{"type": "Probe", "target": "#t/LadderSup"}],
    "children": [{"prefab": "prefabs/Truck.json", "id": "t", "name": "Parked",
                  "overrides": {"LadderSup": {"components": {"Ladder": {"length": 3}}}}}]})");
  fr::World world;
  LogCapture cap;
  // Override paths start below the Garage root and run on into the nested truck:
  // "Parked/LadderSup" passes through the instance that Garage itself contains.
  json scene = json::parse(R"({"objects": [
    {"prefab": "prefabs/Garage.json", "id": "g", "name": "G1",
     "overrides": {"Parked/LadderSup": {"components": {"Ladder": {"length": 4}}}, "Parked/Wheel": {"active": false}}},
    {"prefab": "prefabs/Garage.json", "id": "h", "name": "G2"}]})");
  LoadScene(world, scene);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  EXPECT_EQ(At(world, "G1")->GetComponent<Probe>()->target.Get(), At(world, "G1/Parked/LadderSup"));
  EXPECT_EQ(At(world, "G1/Parked/LadderSup")->GetComponent<Ladder>()->length, 4.0f);
  EXPECT_EQ(At(world, "G2/Parked/LadderSup")->GetComponent<Ladder>()->length, 3.0f);
  EXPECT_FALSE(At(world, "G1/Parked/Wheel")->activeSelf());
  // The probe inside the nested truck resolves "#ladder" within that truck, two levels below the
  // scene.
  EXPECT_EQ(At(world, "G2/Parked")->GetComponent<Probe>()->target.Get(), At(world, "G2/Parked/LadderSup"));
  json s1 = SceneFile::Save(world, options_);
  // Overrides are measured against the prefab the scene names. G2 has length 3 where Truck says 8,
  // but that comes from Garage, so G2 must be saved without overrides.
  EXPECT_EQ(s1, scene);
  fr::World second;
  LoadScene(second, s1);
  EXPECT_EQ(SceneFile::Save(second, options_), s1);
}

// One object is the root of both prefab files here, so three layers act on it. The name goes from
// Truck to RedTruck to First, and the ladder length from 8 to 3 to 4.
TEST_F(SceneFileTest, APrefabWhoseRootIsAnInstanceTakesTheOuterNameIdAndOverrides) {
  // A variant: its whole file is an instance of another prefab with its own overrides.
  dir_.Write("prefabs/RedTruck.json", R"({"prefab": "prefabs/Truck.json", "name": "RedTruck",
    "overrides": {"LadderSup": {"components": {"Ladder": {"length": 3}}}}})");
  fr::World world;
  LogCapture cap;
  const json scene = json::parse(R"({"objects": [
    {"prefab": "prefabs/RedTruck.json", "id": "first", "name": "First", "transform": {"position": [5, 0, 0]},
     "overrides": {"LadderSup": {"components": {"Ladder": {"length": 4}}}}},
    {"prefab": "prefabs/RedTruck.json", "id": "second", "name": "Second", "active": false},
    {"id": "probe", "name": "Probe", "components": [{"type": "Probe", "target": "#first/LadderSup"}]}]})");
  LoadScene(world, scene);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty()) << ::testing::PrintToString(cap.Texts(LogLevel::Error));
  ASSERT_NE(At(world, "First"), nullptr);
  ASSERT_NE(At(world, "Second"), nullptr);
  EXPECT_FALSE(At(world, "Second")->activeSelf()) << "the outer instance's active flag";
  EXPECT_EQ(At(world, "First")->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(At(world, "First/LadderSup")->GetComponent<Ladder>()->length, 4.0f);
  // Second gives no length, so it keeps the 3 of the variant and does not fall back to the 8 of
  // Truck.
  EXPECT_EQ(At(world, "Second/LadderSup")->GetComponent<Ladder>()->length, 3.0f);
  // The scene's id must lead to the shared root object, from where the path goes on to the ladder.
  EXPECT_EQ(At(world, "Probe")->GetComponent<Probe>()->target.Get(), At(world, "First/LadderSup"));
}

// Makes prefab instances directly in a running world. No frame is stepped, so whatever is checked
// here was finished inside the calls.
TEST_F(SceneFileTest, PrefabsInstantiatedAtRunTime) {
  fr::World world;
  GameObject* holder = world.CreateObject("Holder");
  LogCapture cap;
  GameObject* a = fr::Prefabs::Instantiate(world, "prefabs/Truck.json", holder, options_);
  // A null parent makes the instance a root object.
  GameObject* b = fr::Prefabs::Instantiate(world, "prefabs/Truck.json", nullptr, options_);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform().parent(), &holder->transform());
  EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), fr::FindByPath(*a, "LadderSup"));
  EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), fr::FindByPath(*b, "LadderSup"));
  EXPECT_EQ(a->GetComponent<Probe>()->targetInCreate, "LadderSup");  // hooks ran, after references
  EXPECT_EQ(fr::FindByPath(*a, "LadderSup")->GetComponent<Ladder>()->top.Get(), fr::FindByPath(*a, "LadderSup/Top"));
  // A file that cannot be read gives null and a single log entry.
  EXPECT_EQ(fr::Prefabs::Instantiate(world, "prefabs/Nope.json", nullptr, options_), nullptr);
  EXPECT_EQ(cap.Texts(LogLevel::Error), (std::vector<std::string>{"Scene file prefabs/Nope.json: cannot be read"}));
  // Saved, they are prefab instances.
  json saved = SceneFile::Save(world, options_);
  // Nothing was changed on the instance, so only prefab, id and name are written. This truck under
  // Holder gets the id "Truck" and the root one "Truck_2".
  EXPECT_EQ(saved["objects"][0]["children"][0],
            json::parse(R"({"prefab": "prefabs/Truck.json", "id": "Truck", "name": "Truck"})"));
  EXPECT_EQ(saved["objects"][1], json::parse(R"({"prefab": "prefabs/Truck.json", "id": "Truck_2", "name": "Truck"})"));
}

// The source tree holds references to objects inside it (#child, #root) and outside it (#out),
// both in plain fields and in lists, rows and event calls. Inner ones must move to the copy, outer
// ones must stay as they are.
TEST_F(SceneFileTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  fr::World world;
  SceneFile::Load(world, json::parse(R"({"objects": [
    {"id": "out", "name": "Outside", "components": [{"type": "Probe"}]},
    {"id": "root", "name": "Root", "transform": {"position": [1, 0, 0]}, "components": [{"type": "Probe",
      "label": "orig", "target": "#child", "ladder": "#child", "targets": ["#child", "#out"],
      "rows": [{"target": "#child", "onDone": [{"target": "#child", "call": "Extend", "arg": 1}]}],
      "onClick": [{"target": "#child", "call": "Extend", "arg": 2}, {"target": "#out", "call": "Hit"}]}],
     "children": [{"id": "child", "name": "Child", "components": [{"type": "Ladder", "owner": "#root", "top": "#out"}]}]}]})"),
                  "copy.json", nullptr, options_);
  GameObject* root = At(world, "Root");
  // Stray is not a registered type, so the copy leaves it out and logs one error, while the rest
  // is still copied.
  root->AddComponent<datatest::Stray>();
  Probe* orig = root->GetComponent<Probe>();
  // A listener added in code is not carried over; the copy keeps only the persistent calls from
  // the file.
  orig->onClick.AddListener([] {});
  orig->speed = 9.0f;  // a run-time value is copied as well
  GameObject* holder = world.CreateObject("Holder");
  // The offset of the parent shows that the local position is what is kept: the copy stays at (1,
  // 0, 0) below a holder at y = 5.
  holder->transform().SetLocalPosition(glm::vec3(0, 5, 0));
  // Drops the entries made while the original was set up, so only the hooks of the copy are
  // counted.
  Journal().clear();
  LogCapture cap;
  GameObject* copy = fr::Instantiate(*root, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            (std::vector<std::string>{"Instantiate Root: datatest::Stray: component type is not registered; not copied"}));
  GameObject* child = fr::FindByPath(*copy, "Child");
  GameObject* outside = At(world, "Outside");
  Probe* p = copy->GetComponent<Probe>();
  Ladder* l = child->GetComponent<Ladder>();
  EXPECT_EQ(copy->transform().parent(), &holder->transform());
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 0, 0));
  EXPECT_EQ(p->label, "orig");
  EXPECT_EQ(p->speed, 9.0f);
  EXPECT_EQ(p->target.Get(), child);
  EXPECT_EQ(p->ladder.Get(), l);
  EXPECT_EQ(p->targets[0].Get(), child);
  EXPECT_EQ(p->targets[1].Get(), outside);
  EXPECT_EQ(p->rows[0].target.Get(), child);
  EXPECT_EQ(p->rows[0].onDone.persistentCalls()[0].target.Get(), child);
  EXPECT_EQ(p->onClick.persistentCalls()[0].target.Get(), child);
  EXPECT_EQ(p->onClick.persistentCalls()[1].target.Get(), outside);
  EXPECT_EQ(p->onClick.listenerCount(), 0u);
  EXPECT_EQ(l->owner.Get(), p);
  EXPECT_EQ(l->top.Get(), outside);
  EXPECT_EQ(p->targetInCreate, "Child");  // hooks ran once the whole copy existed
  EXPECT_EQ(Journal(), (std::vector<std::string>{"create Root", "create ladder Child"}));
  // The original is untouched.
  EXPECT_EQ(orig->target.Get(), At(world, "Root/Child"));
  p->onClick.Invoke();
  // The ladder of the copy goes from 10 to 12 by the Extend call with 2. The original must stay at
  // 10, which it would not if the call still pointed at the old child.
  EXPECT_EQ(l->length, 12.0f);
  EXPECT_EQ(At(world, "Root/Child")->GetComponent<Ladder>()->length, 10.0f);
}

// A copy of an inactive object is inactive too, and its create hook is held back until
// SetActive(true), which runs it at once without a frame.
TEST_F(SceneFileTest, InactiveCopyWaitsForActivation) {
  fr::World world;
  GameObject* root = world.CreateObject("Root");
  root->AddComponent<Probe>();
  root->SetActive(false);
  Journal().clear();
  GameObject* copy = fr::Instantiate(*root);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"create Root"}));
}

// Loads 300 objects in steps, holds the finished load back, then lets it take over. The old scene
// must stay in place until that moment.
TEST_F(SceneFileTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  json objects = json::array();
  objects.push_back(json::parse(R"({"id": "o0", "name": "o0"})"));
  // The extra pair of braces makes "components" an array with one object; without it, the type and
  // target pairs would form the object itself.
  for (int i = 1; i < 300; ++i)
    objects.push_back({{"name", "o" + std::to_string(i)}, {"components", {{{"type", "Probe"}, {"target", "#o0"}}}}});
  auto file = dir_.Write("scenes/Big.json", json{{"objects", objects}}.dump());
  fr::World world;
  fr::SceneLoadOptions options = options_;
  // At 10 objects per frame, 300 objects need about 30 frames, which the lower bound of 25 below
  // allows for with some slack.
  options.objectsPerStep = 10;
  world.RegisterScene("Big", fr::LoadSceneFile(file.string(), options));
  world.CreateObject("Old");
  auto op = world.LoadSceneAsync("Big");
  ASSERT_NE(op, nullptr);
  // Must be set before the first step, or the load could go past 0.9 without waiting.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  // The limit of 100 frames turns a stalled load into a failed check instead of an endless loop.
  for (int frame = 0; frame < 100 && op->progress < 0.9f; ++frame) {
    world.Step(1.0 / 60.0);
    seen.push_back(op->progress);
  }
  ASSERT_GE(seen.size(), 25u);  // 300 objects, 10 per frame
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  // More frames must change nothing: progress stays at 0.9, Old is still there, no new object can
  // be found and no hook has run.
  world.RunFrames(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(world.Find("Old"), nullptr);
  EXPECT_EQ(world.Find("o1"), nullptr);
  EXPECT_TRUE(Journal().empty());
  op->allowSceneActivation = true;
  world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.Find("Old"), nullptr);
  // The step before swapped the scenes; this one gives the start hooks their turn, which
  // targetInStart depends on.
  world.Step(1.0 / 60.0);
  auto probes = world.FindObjectsOfType<Probe>();
  // One fewer than the 300 objects, because o0 is only the target and has no Probe.
  ASSERT_EQ(probes.size(), 299u);
  for (Probe* p : probes) {
    EXPECT_EQ(p->targetInCreate, "o0");
    EXPECT_EQ(p->targetInStart, "o0");
  }
}

// Without a setting the root is the content folder of the source tree. Once the setting is
// changed, a prefab call without options finds the truck in the temporary folder.
TEST_F(SceneFileTest, ContentRootComesFromSettings) {
  fr::World world;
  EXPECT_EQ(SceneFile::ContentRoot(world), std::filesystem::path(FIRERIG_SOURCE_DIR) / "content");
  fr::Settings::Of(world).Set("contentRoot", dir_.path().string());
  EXPECT_EQ(SceneFile::ContentRoot(world), dir_.path());
  GameObject* t = fr::Prefabs::Instantiate(world, "prefabs/Truck.json");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "Truck");
}

// Saves Driver alone, so the truck it points into is not part of the result. The field is left out
// of the JSON and the warning names the object, the field and the lost target.
TEST_F(SceneFileTest, SavingAReferenceOutsideTheSavedObjectsWarns) {
  fr::World world;
  LoadScene(world, json::parse(kScene));
  LogCapture cap;
  json driver = SceneFile::SaveObject(*At(world, "Driver"), options_);
  EXPECT_FALSE(driver["components"][0].contains("target"));
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Scene save: Driver: Probe.target: reference to Truck1/LadderSup is outside "
                                         "the saved objects; written as null"),
            1);
}

TEST_F(SceneFileTest, UnreadableOrMalformedSceneLoadsNothingAndSaysWhy) {
  fr::World world;
  LogCapture cap;
  auto missing = (dir_.path() / "scenes/Missing.json").string();
  world.RegisterScene("Missing", fr::LoadSceneFile(missing, options_));
  world.LoadScene("Missing");
  world.Step(1.0 / 60.0);
  // The failed scene still becomes the active one; it is just empty.
  EXPECT_EQ(world.activeSceneName(), "Missing");
  EXPECT_TRUE(world.RootObjects().empty());
  // The stray "]" gives the expected position: on the second line, two spaces, the brace, "name",
  // the colon, a space, "A" and the comma fill columns 1 to 15, so it stands in column 16.
  auto broken = dir_.Write("scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"A\",]\n}");
  world.RegisterScene("Broken", fr::LoadSceneFile(broken.string(), options_));
  world.LoadScene("Broken");
  world.Step(1.0 / 60.0);
  EXPECT_TRUE(world.RootObjects().empty());
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            (std::vector<std::string>{"Scene file " + missing + ": cannot be read",
                                      "Scene file " + broken.string() + ": malformed JSON at line 2, column 16"}));
}

// Runs a table of documents with one mistake apiece. A mistake must give exactly one error and
// must not stop the valid parts around it from loading.
TEST_F(SceneFileTest, BadItemsAreReportedOnceAndTheRestLoads) {
  dir_.Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/Loop.json", "name": "Inner"}]})");
  // The input ends after one character, so the error is placed at column 2, just past the end.
  dir_.Write("prefabs/Broken.json", "{");
  dir_.Write("prefabs/BadField.json", R"({"name": "BF", "components": [{"type": "Probe", "speed": "x"}]})");
  struct Case {
    const char* item;
    std::string error;
  };
  const std::string f = "Scene file bad.json: ";
  // Messages name the file that holds the mistake: a bad field inside a prefab is reported under
  // the prefab's file, a bad override under the scene's. The object path uses names already
  // replaced by the instance, hence B1 and not BF for BadField.json.
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "count": 4}]})", f + "A: Nope: unknown component type"},
      {R"({"name": "A", "components": [{"type": "Probe", "speeed": 2, "count": 4}]})", f + "A: Probe.speeed: unknown field"},
      {R"({"name": "A", "components": [{"type": "Probe", "speed": "fast", "count": 4}]})", f + "A: Probe.speed: expected float, got \"fast\""},
      {R"({"name": "A", "components": [{"type": "Probe", "target": "#nope", "count": 4}]})", f + "A: Probe.target: reference \"#nope\" not found"},
      {R"({"name": "A", "components": [{"type": "Probe", "target": "good", "count": 4}]})", f + "A: Probe.target: reference \"good\" must start with \"#\" or \"/\""},
      {R"({"name": "A", "components": [{"type": "Probe", "ladder": "#good", "count": 4}]})", f + "A: Probe.ladder: reference \"#good\" has no Ladder"},
      {R"({"name": "A", "components": [{"type": "Probe", "targets": ["#good", "#nope"], "count": 4}]})", f + "A: Probe.targets[1]: reference \"#nope\" not found"},
      {R"({"name": "A", "components": [{"type": "Probe", "rows": [{"delay": 1}, {"delay": "x"}], "count": 4}]})", f + "A: Probe.rows[1].delay: expected float, got \"x\""},
      {R"({"name": "A", "components": [{"type": "Probe", "enabled": "no", "count": 4}]})", f + "A: Probe.enabled: expected bool, got \"no\""},
      {R"({"name": "A", "components": [{"type": "Probe", "onClick": [{"target": "#good", "call": "Nope"}], "count": 4}]})", f + "A: Probe.onClick[0]: no operation Nope of \"#good\""},
      {R"({"name": "A", "components": [{"type": "Probe", "onClick": [{"target": "#good", "call": "SetInt", "arg": "x"}], "count": 4}]})", f + "A: Probe.onClick[0]: operation SetInt takes int, got string"},
      {R"({"name": "A", "components": [{"count": 1}, {"type": "Probe", "count": 4}]})", f + "A: components[0]: missing \"type\""},
      {R"({"name": "A", "components": [{"type": "Hose"}]})", f + "A: Hose.nozzle: required value is missing"},
      {R"({"name": "A", "components": [{"type": "Hose", "nozzle": "#nope"}]})", f + "A: Hose.nozzle: reference \"#nope\" not found"},
      {R"({"name": "A", "components": [{"type": "Hose", "nozzle": "#good", "range": -1}]})", f + "A: Hose.range: must not be negative"},
      {R"({"name": "A", "nmae": "B"})", f + "A: unknown key \"nmae\""},
      {R"({"name": "A", "active": 0})", f + "A: active: expected bool, got 0"},
      {R"({"name": "A", "transform": {"position": [1, 2]}})", f + "A: transform.position: expected vec3, got [1,2]"},
      {R"({"name": "A", "transform": {"rotation": "up"}})", f + "A: transform.rotation: expected [x, y, z] degrees or [x, y, z, w], got \"up\""},
      {R"({"name": "A", "children": [{"name": "Kid", "transform": {"spin": 1}}]})", f + "A/Kid: transform.spin: unknown key"},
      {R"({"id": "good", "name": "A"})", f + "Good: id: id \"good\" is already used"},
      {R"({"id": "a/b", "name": "A"})", f + "A: id: expected a name without \"/\", got \"a/b\""},
      {R"(5)", f + "expected an object node, got 5"},
      {R"({"prefab": "prefabs/Missing.json", "name": "T"})", f + "T: prefab prefabs/Missing.json cannot be read"},
      {R"({"prefab": "prefabs/Broken.json", "name": "T"})", "Scene file prefabs/Broken.json: malformed JSON at line 1, column 2"},
      {R"({"prefab": "prefabs/Loop.json", "name": "L"})", "Scene file prefabs/Loop.json: Loop/Inner: prefab prefabs/Loop.json includes itself"},
      {R"({"prefab": "prefabs/BadField.json", "name": "B1"})", "Scene file prefabs/BadField.json: B1: Probe.speed: expected float, got \"x\""},
      {R"({"prefab": "prefabs/Truck.json", "name": "T", "overrides": {"Nope": {"active": false}}})", f + "T: overrides.Nope: no such object in prefab prefabs/Truck.json"},
      {R"({"prefab": "prefabs/Truck.json", "name": "T", "overrides": {"LadderSup": {"components": {"Ladder": {"length": "long"}}}}})", f + "T/LadderSup: Ladder.length: expected float, got \"long\""},
      {R"({"prefab": "prefabs/Truck.json", "name": "T", "overrides": {"Wheel": {"components": {"Ladder[1]": {}}}}})", f + "T/Wheel: Ladder[1]: no component Ladder[1] to override"},
      {R"({"prefab": "prefabs/Truck.json", "name": "T", "components": []})", f + "T: unknown key \"components\""},
  };
  // A fresh world and log per case keep objects and errors of one case out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    fr::World world;
    LogCapture cap;
    // The bad item comes first and Good second. References to "#good" therefore point forward, and
    // in the case with the repeated id it is Good that gets the error, as the later user of that
    // id.
    std::string text = std::string(R"({"objects": [)") + c.item +
                       R"(, {"id": "good", "name": "Good", "components": [{"type": "Probe", "label": "ok"}]}]})";
    SceneFile::LoadText(world, text, "bad.json", nullptr, options_);
    EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    GameObject* good = world.Find("Good");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(good->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(good->GetComponent<Probe>()->label, "ok");
    // Some cases produce no A, or an A without a Probe, so this check is conditional. Where there
    // is a Probe, count = 4 shows that its valid fields were set despite the bad one.
    if (GameObject* a = world.Find("A")) {
      if (Probe* p = a->GetComponent<Probe>()) {
        EXPECT_EQ(p->count, 4);
      }
    }
  }
}

}  // namespace
