/*
 * Exercises the registry that reaches component fields and operations by name. The fixture sets up
 * a world with one Probe to act on and two other objects for references to point at. Tests write
 * JSON through SetField, read it back through GetField and compare it with both the JSON and the
 * C++ members, or run operations through CallOp with a Value. A refusal is judged by the false
 * result, the exact error text and the unchanged state. The registry is reached through
 * TypeRegistry::Get() and is not part of the fixture, so nothing here undoes a registration
 * between tests.
 */
#include "engine/data/TypeRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectMeta.h"
#include "tests/data/DataTestTypes.h"

using datatest::Ladder;
using datatest::Mode;
using datatest::Probe;
using fr::LogCapture;
using fr::LogLevel;
using fr::TypeRegistry;
using fr::Value;
using nlohmann::json;

namespace {

class TypeRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lookup by name needs the types in the registry. AddComponent does not: a later test adds the
    // unregistered Stray without trouble and fails only when it reads a field.
    datatest::RegisterTestTypes();
    object_ = world_.CreateObject("Thing");
    probe_ = object_->AddComponent<Probe>();
    other_ = world_.CreateObject("Other");
    // The id is what "#other" in the JSON below resolves to, and what a reference to this object
    // is written back as.
    fr::ObjectMeta::Of(*other_).id = "other";
    // Other carries both a Ladder and a Counter, so an event entry that gives only "Extend" or
    // "Add" makes the registry look through the components for the one that has the operation.
    otherLadder_ = other_->AddComponent<Ladder>();
    other_->AddComponent<datatest::Counter>();
    // Plain gets no Ladder on purpose: it is a valid object reference but a refused Ladder
    // reference.
    plain_ = world_.CreateObject("Plain");
    fr::ObjectMeta::Of(*plain_).id = "plain";
  }
  // Uses EXPECT because the ASSERT macros can only return from a void function. After a failed
  // read the caller still gets a JSON value, so the test goes on and reports a second mismatch.
  json Get(const std::string& field) {
    json out;
    std::string error;
    EXPECT_TRUE(TypeRegistry::Get().GetField(*probe_, field, out, error)) << error;
    return out;
  }
  fr::World world_;
  // Borrowed pointers into world_, valid until the object or component is destroyed there. The
  // fixture must not delete them.
  fr::GameObject* object_ = nullptr;
  Probe* probe_ = nullptr;
  fr::GameObject* other_ = nullptr;
  Ladder* otherLadder_ = nullptr;
  fr::GameObject* plain_ = nullptr;
};

TEST_F(TypeRegistryTest, TableListsFieldsOpsAndExecutionOrder) {
  const fr::ComponentType* probe = TypeRegistry::Get().Find("Probe");
  ASSERT_NE(probe, nullptr);
  // Lookup by name, by C++ type and by a live component must all give the same table entry, hence
  // the comparison of pointers and not of contents.
  EXPECT_EQ(probe, TypeRegistry::Get().Find<Probe>());
  EXPECT_EQ(probe, TypeRegistry::Get().TypeOf(*probe_));
  std::vector<std::string> names;
  // Joining name and kind lets one vector comparison check spelling, kind and registration order
  // together. A field added to Probe or moved within it has to be changed in this list too.
  for (auto& f : probe->fields()) names.push_back(f->name() + ":" + f->kind());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "flag:bool", "count:int", "speed:float", "weight:double", "label:string", "size:vec2",
                       "offset:vec3", "color:vec4", "spin:rotation", "mode:Mode", "level:int",
                       "target:Ref<GameObject>", "ladder:Ref<Ladder>", "values:vector<float>",
                       "switches:vector<bool>", "targets:vector<Ref<GameObject>>", "rows:vector<ActionRow>",
                       "main:ActionRow", "onClick:Event", "onValue:EventOf<float>"}));
  // ASSERT here, because the next line dereferences the same lookup.
  ASSERT_NE(probe->FindOp("SetLadder"), nullptr);
  EXPECT_EQ(probe->FindOp("SetLadder")->ArgTypeName(), "Ladder");
  EXPECT_EQ(probe->FindOp("SetObject")->ArgTypeName(), "GameObject");
  // Kind::None is how the table marks an operation that takes no argument. CallOp refuses a value
  // for such an operation.
  EXPECT_EQ(probe->FindOp("Hit")->arg, Value::Kind::None);
  EXPECT_EQ(probe->executionOrder(), 0);
  EXPECT_EQ(TypeRegistry::Get().Find("Ladder")->executionOrder(), -10);
  // Added through the table, the component gets the type's execution order.
  fr::Component* added = TypeRegistry::Get().Find("Ladder")->AddTo(*object_);
  EXPECT_EQ(added->executionOrder(), -10);
  EXPECT_EQ(TypeRegistry::Get().Find("Nope"), nullptr);
}

TEST_F(TypeRegistryTest, DefaultsAreTheDefaultConstructedValues) {
  // The JSON comparison is exact. That works here because 1.5 has an exact binary form in both
  // float and double.
  EXPECT_EQ(Get("speed"), json(1.5));
  EXPECT_EQ(Get("label"), json("none"));
  EXPECT_EQ(Get("color"), json::parse("[1,1,1,1]"));
  // A rotation is read as euler degrees, so no rotation is three zeros and not a quaternion.
  EXPECT_EQ(Get("spin"), json::parse("[0,0,0]"));
  EXPECT_EQ(Get("mode"), json("Idle"));
  EXPECT_EQ(Get("target"), json(nullptr));
  EXPECT_EQ(Get("rows"), json::array());
  EXPECT_EQ(Get("main"), json::object());  // a struct writes only what differs from its defaults
  EXPECT_EQ(Get("onClick"), json::array());
}

TEST_F(TypeRegistryTest, SetThenGetGivesTheValueBackForEveryKind) {
  struct Case {
    const char* field;
    const char* value;
  };
  // The texts are in the form GetField itself writes, since the value read back must equal the one
  // written. In "rows" the second element is {} because all its members keep their defaults. The
  // number 0.1 for "speed" tests how floats are written: 0.1f widened to double is about
  // 0.10000000149, which would not equal the JSON 0.1. 255 is the largest "level" accepted, as 256
  // is refused in a later test.
  const Case cases[] = {
      {"flag", "true"},
      {"count", "-7"},
      {"speed", "0.1"},
      {"weight", "0.1"},
      {"label", "\"hose \\\"A\\\"\""},
      {"size", "[1,2]"},
      {"offset", "[1,-2.5,3]"},
      {"color", "[0.5,0.25,0,1]"},
      {"spin", "[0,90,0]"},
      {"mode", "\"Spray\""},
      {"level", "255"},
      {"target", "\"#other\""},
      {"ladder", "\"#other\""},
      {"values", "[1,2.5,-3]"},
      {"switches", "[true,false,true]"},
      {"targets", "[\"#other\",null,\"#plain\"]"},
      {"rows", R"([{"delay":1.5,"action":"go","mode":"Drive","counts":[1,2],"target":"#plain"},{}])"},
      {"main", R"({"action":"idle","onDone":[{"arg":1,"call":"Extend","target":"#other"}]})"},
      {"onClick", R"([{"arg":4,"call":"Add","target":"#other"},{"call":"Extend","component":"Ladder","target":"#other","arg":1.5}])"},
      {"onValue", R"([{"call":"Extend","target":"#other"}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string error;
    json value = json::parse(c.value);
    // Stops at a failed write, because reading the field back would then only compare an old
    // value.
    ASSERT_TRUE(TypeRegistry::Get().SetField(*probe_, c.field, value, error)) << error;
    EXPECT_EQ(Get(c.field), value);
  }
  // Each case wrote a different field, so the Probe now holds all of them. These checks go past
  // the JSON: a field that merely stored the text would pass the loop but fail here.
  EXPECT_EQ(probe_->ladder.Get(), otherLadder_);
  EXPECT_EQ(probe_->rows[0].target.Get(), plain_);
  // A null inside the array keeps its place as an empty reference, so "#plain" stays at index 2.
  EXPECT_EQ(probe_->targets[1].Get(), nullptr);
  EXPECT_EQ(probe_->mode, Mode::Spray);
  EXPECT_EQ(probe_->speed, 0.1f);
}

TEST_F(TypeRegistryTest, ReadsAlternativeSpellings) {
  std::string error;
  // An enum also accepts its number, here 2 for Spray, though reading it back gives the name.
  ASSERT_TRUE(TypeRegistry::Get().SetField(*probe_, "mode", 2, error)) << error;
  EXPECT_EQ(probe_->mode, Mode::Spray);
  // A floating point number is taken for an int when it has no fraction: 4.0 becomes 4, while 2.5
  // is refused in the next test.
  ASSERT_TRUE(TypeRegistry::Get().SetField(*probe_, "count", 4.0, error)) << error;
  EXPECT_EQ(probe_->count, 4);
  // [x, y, z, w]: a quarter turn about +Y, written back as euler degrees.
  ASSERT_TRUE(TypeRegistry::Get().SetField(*probe_, "spin", json::parse("[0, 0.7071068, 0, 0.7071068]"), error));
  // 0.7071068 is both the sine and the cosine of 45 degrees, half the turning angle, so the
  // quaternion stands for 90 degrees about Y.
  EXPECT_EQ(Get("spin"), json::parse("[0,90,0]"));
  // A path is accepted as well as an id. The reference is still written back as "#plain", because
  // the object has an id.
  ASSERT_TRUE(TypeRegistry::Get().SetField(*probe_, "target", "/Plain", error)) << error;
  EXPECT_EQ(probe_->target.Get(), plain_);
  EXPECT_EQ(Get("target"), json("#plain"));
  ASSERT_TRUE(TypeRegistry::Get().SetField(*probe_, "target", nullptr, error)) << error;
  EXPECT_FALSE(probe_->target);
}

TEST_F(TypeRegistryTest, WrongValuesAreRefusedAndLeaveTheFieldAlone) {
  // Added in code, so it is not part of the field's JSON. The count after the loop shows whether a
  // refused onClick value disturbed it.
  probe_->onClick.AddListener([] {});
  struct Case {
    const char* field;
    const char* value;
    const char* error;
  };
  // An error starts with type and field and then narrows to the bad part: {"delay":"x"} as the
  // first row gives Probe.rows[0].delay. 3000000000 is above 2147483647, the largest 32-bit int,
  // and is called out of range, while 1e300 is above the float limit of about 3.4e38 and is
  // reported as not being a float.
  const Case cases[] = {
      {"count", "\"many\"", "Probe.count: expected int, got \"many\""},
      {"count", "3000000000", "Probe.count: value 3000000000 is out of range"},
      {"count", "2.5", "Probe.count: expected int, got 2.5"},
      {"level", "256", "Probe.level: value 256 is out of range"},
      {"flag", "1", "Probe.flag: expected bool, got 1"},
      {"speed", "true", "Probe.speed: expected float, got true"},
      {"speed", "1e300", "Probe.speed: expected float, got 1e+300"},
      {"label", "5", "Probe.label: expected string, got 5"},
      {"offset", "[1,2]", "Probe.offset: expected vec3, got [1,2]"},
      {"spin", "[0,0,0,0]", "Probe.spin: expected rotation, got [0,0,0,0]"},
      {"mode", "\"Fly\"", "Probe.mode: unknown Mode value \"Fly\""},
      {"values", "{}", "Probe.values: expected array, got {}"},
      {"values", "[1,\"x\"]", "Probe.values[1]: expected float, got \"x\""},
      {"rows", R"([{"delay":"x"}])", "Probe.rows[0].delay: expected float, got \"x\""},
      {"rows", R"([{"nope":1}])", "Probe.rows[0].nope: unknown field"},
      {"target", "5", "Probe.target: expected reference, got 5"},
      {"target", "\"#missing\"", "Probe.target: reference \"#missing\" not found"},
      {"ladder", "\"#plain\"", "Probe.ladder: reference \"#plain\" has no Ladder"},
      {"onClick", R"([{"target":"#other"}])", "Probe.onClick[0]: missing \"call\""},
      {"onClick", R"([{"target":"#other","call":"Nope"}])", "Probe.onClick[0]: no operation Nope of \"#other\""},
      {"onClick", R"([{"target":"#other","call":"Extend"}])",
       "Probe.onClick[0]: operation Extend takes float, got none"},
      {"onClick", R"([{"target":"#other","call":"Extend","arg":"far"}])",
       "Probe.onClick[0]: operation Extend takes float, got string"},
      {"onClick", R"([{"target":"#other","call":"Extend","arg":[1]}])",
       "Probe.onClick[0].arg: expected an int, float, bool, string or {\"ref\": ...}, got [1]"},
      {"onClick", R"([{"target":"#other","call":"Extend","when":1}])", "Probe.onClick[0].when: unknown key"},
  };
  // Taken before the first refused write, so that a change made by one case also shows up in later
  // cases on the same field. Fields listed more than once are just read again.
  const json before = [&] {
    json all;
    for (const Case& c : cases) all[c.field] = Get(c.field);
    return all;
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    std::string error;
    EXPECT_FALSE(TypeRegistry::Get().SetField(*probe_, c.field, json::parse(c.value), error));
    EXPECT_EQ(error, c.error);
    // This catches half-done writes. In [1,"x"] the first element is valid, yet the field must
    // still be the empty array it was before.
    EXPECT_EQ(Get(c.field), before[c.field]);
  }
  EXPECT_EQ(probe_->onClick.listenerCount(), 1u);
  std::string error;
  // An unknown field has its own wording, without the Probe.nope prefix that a bad value would
  // get.
  EXPECT_FALSE(TypeRegistry::Get().SetField(*probe_, "nope", 1, error));
  EXPECT_EQ(error, "no field nope on Probe");
  json out;
  // Stray has no registered name, so the message falls back on its C++ name with the namespace.
  EXPECT_FALSE(TypeRegistry::Get().GetField(*object_->AddComponent<datatest::Stray>(), "x", out, error));
  EXPECT_EQ(error, "component type datatest::Stray is not registered");
}

TEST_F(TypeRegistryTest, SettingAnEventKeepsItsRunTimeListeners) {
  int heard = 0;
  probe_->onClick.AddListener([&] { ++heard; });
  std::string error;
  // Setting the field replaces the calls that come from data and leaves the listeners added in
  // code, so the Invoke below has to reach both.
  ASSERT_TRUE(TypeRegistry::Get().SetField(*probe_, "onClick", json::parse(R"([{"target":"#other","call":"Extend","arg":2}])"), error));
  probe_->onClick.Invoke();
  EXPECT_EQ(heard, 1);
  // The JSON argument 2 is an integer, but Extend takes a float, so this also covers widening
  // inside an event call.
  EXPECT_EQ(otherLadder_->length, 12.0f);
}

TEST_F(TypeRegistryTest, CallsOperationsByNameWithAValue) {
  auto& reg = TypeRegistry::Get();
  std::string error;
  EXPECT_TRUE(reg.CallOp(*probe_, "Hit", Value(), error)) << error;
  EXPECT_TRUE(reg.CallOp(*probe_, "SetInt", Value(5), error)) << error;
  EXPECT_TRUE(reg.CallOp(*probe_, "SetFloat", Value(2), error)) << error;  // an int widens to float
  EXPECT_TRUE(reg.CallOp(*probe_, "SetBool", Value(true), error)) << error;
  EXPECT_TRUE(reg.CallOp(*probe_, "SetString", Value("on"), error)) << error;
  EXPECT_TRUE(reg.CallOp(*probe_, "SetObject", Value(otherLadder_), error)) << error;  // a component names its object
  EXPECT_TRUE(reg.CallOp(*probe_, "SetLadder", Value(other_), error)) << error;  // an object gives its first Ladder
  EXPECT_TRUE(reg.CallOp(*probe_, "Count", Value(), error)) << error;           // the result is dropped
  EXPECT_EQ(probe_->hits, 1);
  EXPECT_EQ(probe_->lastInt, 5);
  EXPECT_EQ(probe_->lastFloat, 2.0f);
  EXPECT_TRUE(probe_->lastBool);
  EXPECT_EQ(probe_->lastString, "on");
  EXPECT_EQ(probe_->lastObject.Get(), other_);
  EXPECT_EQ(probe_->lastLadder.Get(), otherLadder_);

  struct Case {
    const char* op;
    Value arg;
    const char* error;
  };
  // Widening goes one way only: SetFloat took Value(2) above, but SetInt refuses 1.5f. The error
  // string is reused, so each failing call has to replace the text left by the one before.
  const Case cases[] = {
      {"Hit", Value(3), "Probe.Hit: takes no argument"},
      {"SetInt", Value(), "Probe.SetInt: takes int, got none"},
      {"SetInt", Value(1.5f), "Probe.SetInt: takes int, got float"},
      {"SetFloat", Value("x"), "Probe.SetFloat: takes float, got string"},
      {"SetLadder", Value(plain_), "Probe.SetLadder: object argument has no Ladder"},
      {"Fly", Value(), "no operation Fly on Probe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    EXPECT_FALSE(reg.CallOp(*probe_, c.op, c.arg, error));
    EXPECT_EQ(error, c.error);
  }
  // Checked again after the refusals: a refused call must stop before the operation runs, so hits
  // stays 1 and lastInt stays 5.
  EXPECT_EQ(probe_->hits, 1);
  EXPECT_EQ(probe_->lastInt, 5);
}

TEST_F(TypeRegistryTest, FindsTheOperationOnAnyComponentOfAnObject) {
  auto& reg = TypeRegistry::Get();
  // Goes on the object that already has a Probe, so the search must pass over a component that
  // lacks the operation.
  auto* counter = object_->AddComponent<datatest::Counter>();
  const fr::OpInfo* info = nullptr;
  EXPECT_EQ(reg.FindOp(*object_, "Increment", "", &info), counter);
  EXPECT_EQ(info->name, "Increment");
  // A component name limits the search. Probe has no Increment, and the Counter on the same object
  // must not stand in for it.
  EXPECT_EQ(reg.FindOp(*object_, "Increment", "Probe"), nullptr);
  std::string error;
  EXPECT_TRUE(reg.CallOp(*object_, "Add", Value(4), error)) << error;
  EXPECT_EQ(counter->value, 4);
  EXPECT_FALSE(reg.CallOp(*object_, "Add", Value(4), error, "Probe"));
  EXPECT_EQ(error, "no operation Add on Probe");
  // No world step follows, so the lookup has to skip the component as soon as Destroy is called.
  world_.Destroy(counter);  // a component being destroyed has no operations
  EXPECT_EQ(reg.FindOp(*object_, "Increment", ""), nullptr);
}

TEST_F(TypeRegistryTest, RegisteringAgainStartsAfreshAndClashesAreRefused) {
  // Register and Field report clashes only through the log here, so the capture must exist before
  // the first registration.
  LogCapture cap;
  struct Twin : fr::Component {
    int a = 0;
  };
  auto& reg = TypeRegistry::Get();
  // Only the first call adds a field. The second repeats a name and the third uses the reserved
  // name "enabled"; both are logged and skipped, and the chain carries on, which leaves one field.
  reg.Register<Twin>("Twin").Field("a", &Twin::a).Field("a", &Twin::a).Field("enabled", &Twin::a);
  EXPECT_EQ(reg.Find("Twin")->fields().size(), 1u);
  // The same C++ type under the same name is no clash. Its field list starts empty again, so "a"
  // is neither doubled nor reported.
  reg.Register<Twin>("Twin").Field("a", &Twin::a);
  EXPECT_EQ(reg.Find("Twin")->fields().size(), 1u);
  struct Other : fr::Component {};
  reg.Register<Other>("Twin");
  // Mode is an enum, so this shows that enums and components share one set of names.
  reg.Register<Other>("Mode");
  // The first owner keeps the name after a clash.
  EXPECT_EQ(reg.Find("Twin")->type(), std::type_index(typeid(Twin)));
  // The whole list is compared, in order, so an error logged by the repeated registration of Twin
  // would fail the test as well.
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            (std::vector<std::string>{"TypeRegistry: Twin.a: field is registered twice",
                                      "TypeRegistry: Twin.enabled: field name is reserved",
                                      "TypeRegistry: type name Twin is already registered for another type",
                                      "TypeRegistry: type name Mode is already registered for another type"}));
}

}  // namespace
