// Property fields (getter / setter pairs) and operations made of functions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "tests/data/DataTestTypes.h"

using datatest::Ladder;
using datatest::Mode;
using fr::GameObject;
using fr::LogCapture;
using fr::LogLevel;
using fr::SceneFile;
using fr::TypeRegistry;
using nlohmann::json;

namespace {

// A struct used as a property value. Its defaults matter when saving: a part equal to its default
// is left out, so an untouched Span is written as {}.
struct Span {
  float from = 0.0f;
  float to = 1.0f;
};

// Keeps its state private; every setter counts its calls and some clean the value.
class Gauge : public fr::Component {
 public:
  float level() const { return level_; }
  // Kept within 0..10.
  void SetLevel(float v) {
    // 25 becomes 10 and -3 becomes 0, so a value read back can differ from the one in the scene
    // file.
    level_ = std::clamp(v, 0.0f, 10.0f);
    // Counts calls, not changes: setting the same value again still adds one. Tests use this to
    // prove that a rejected value never got here.
    ++sets;
  }
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string c) {
    caption_ = std::move(c);
    ++sets;
  }
  Mode mode() const { return mode_; }
  void SetMode(Mode m) {
    mode_ = m;
    ++sets;
  }
  const std::vector<int>& steps() const { return steps_; }
  // Takes its argument by const reference, while SetCaption and SetMarks take theirs by value, so
  // registration is tried with both forms.
  void SetSteps(const std::vector<int>& s) {
    steps_ = s;
    ++sets;
  }
  Span span() const { return span_; }
  void SetSpan(const Span& s) {
    span_ = s;
    ++sets;
  }
  // Hands out a plain pointer although the member is a Ref; the registry still has to report this
  // property as Ref<Ladder>.
  Ladder* ladder() const { return ladder_.Get(); }
  void SetLadder(Ladder* l) {
    ladder_ = l;
    ++sets;
  }
  const std::vector<fr::Ref<GameObject>>& marks() const { return marks_; }
  void SetMarks(std::vector<fr::Ref<GameObject>> m) {
    marks_ = std::move(m);
    ++sets;
  }
  float tilt() const { return tilt_; }
  // Turns the object at once (needs the object: a detached gauge must never get this call).
  void SetTilt(float degrees) {
    // Does not touch sets, unlike the other setters, so that counter says nothing about tilt.
    tilt_ = degrees;
    transform().SetLocalEulerAngles(glm::vec3(degrees, 0.0f, 0.0f));
  }
  // Goes through SetLevel, so the result is clamped and counted: from 5, Raise(20) ends at 10.
  void Raise(float by) { SetLevel(level_ + by); }

  int sets = 0;
  // Keeps this text if there was no ladder when OnCreate ran, which tells a late reference from
  // one set in time.
  std::string ladderInCreate = "<none>";
  // Looks at the ladder during creation itself, since a check after loading could not show whether
  // the reference was set before or after the hook.
  void OnCreate() override {
    if (Ladder* l = ladder()) ladderInCreate = l->gameObject().name;
  }

 private:
  // The starting values here double as the saved defaults: the registry has no separate list, and
  // a field that still equals a fresh gauge's value is not saved.
  float level_ = 5.0f;
  float tilt_ = 0.0f;
  std::string caption_ = "gauge";
  Mode mode_ = Mode::Idle;
  std::vector<int> steps_;
  Span span_;
  fr::Ref<Ladder> ladder_;
  std::vector<fr::Ref<GameObject>> marks_;
};

// SetUp calls this before each test, so registering the same types again in one process has to
// work.
void RegisterGauge() {
  datatest::RegisterTestTypes();
  auto& r = TypeRegistry::Get();
  // Binds one part through a pair of functions and the other through a member pointer, so a single
  // struct mixes both kinds of field.
  r.RegisterStruct<Span>("Span").Property("from", [](const Span& s) { return s.from; },
                                          [](Span& s, float v) { s.from = v; })
      .Field("to", &Span::to);
  // Required and Check apply to the property named just before them, so their errors appear under
  // caption and ladder. Check passes when it returns an empty text; it also reads level, so it
  // needs the values of both fields in place. The order of the calls is the order of the field
  // table.
  r.Register<Gauge>("Gauge")
      .Property("level", &Gauge::level, &Gauge::SetLevel)
      .Property("caption", &Gauge::caption, &Gauge::SetCaption)
      .Required()
      .Property("mode", &Gauge::mode, &Gauge::SetMode)
      .Property("steps", &Gauge::steps, &Gauge::SetSteps)
      .Property("span", &Gauge::span, &Gauge::SetSpan)
      .Property("ladder", &Gauge::ladder, &Gauge::SetLadder)
      .Check([](const Gauge& g) { return g.ladder() && g.level() == 0.0f ? "an empty gauge has no ladder" : ""; })
      .Property("marks", &Gauge::marks, &Gauge::SetMarks)
      .Property("tilt", &Gauge::tilt, &Gauge::SetTilt)
      .Op("Raise", &Gauge::Raise)
      .Op("Fill", [](Gauge& g) { g.SetLevel(10.0f); })
      .Op("Name", [](Gauge& g, const std::string& text) { g.SetCaption("gauge " + text); });
}

class PropertyFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGauge();
    // Relative prefab paths such as prefabs/Meter.json are looked up under this temporary folder.
    options_.contentRoot = dir_.path();
  }
  // The file name is only a label for messages, as in "Scene file g.json: ..."; the content comes
  // from the text. Repeated calls add to the same world.
  std::vector<GameObject*> Load(const std::string& text, const std::string& file = "g.json") {
    return SceneFile::LoadText(world_, text, file, nullptr, options_);
  }
  json Get(const Gauge& g, const std::string& field) {
    json out;
    std::string error;
    // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and cannot be
    // used in a function that returns json. On failure the caller gets whatever out holds.
    EXPECT_TRUE(TypeRegistry::Get().GetField(g, field, out, error)) << error;
    return out;
  }
  datatest::TempDir dir_;
  fr::SceneLoadOptions options_;
  fr::World world_;
};

// G refers to "#l" before that object appears, so references can only be resolved once the objects
// exist. Other has no id and is reached by its path, "/Other".
const char* kGaugeScene = R"({"objects": [
  {"id": "g", "name": "G", "components": [{"type": "Gauge", "level": 7.5, "caption": "tank", "mode": "Spray",
    "steps": [1, 2, 3], "span": {"from": 0.25, "to": 2}, "ladder": "#l", "marks": ["#l", "/Other"]}]},
  {"id": "l", "name": "L", "components": [{"type": "Ladder"}]},
  {"name": "Other"}]})";

TEST_F(PropertyFieldTest, TableGivesKindsAndDefaultsComeFromTheGetters) {
  const fr::ComponentType* type = TypeRegistry::Get().Find("Gauge");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (auto& f : type->fields()) names.push_back(f->name() + ":" + f->kind());
  // The kinds follow from the getters' return types, without references or const: a const
  // std::string& is listed as string and a Ladder* as Ref<Ladder>.
  EXPECT_EQ(names, (std::vector<std::string>{"level:float", "caption:string", "mode:Mode", "steps:vector<int>",
                                             "span:Span", "ladder:Ref<Ladder>", "marks:vector<Ref<GameObject>>",
                                             "tilt:float"}));
  GameObject* o = world_.CreateObject("Fresh");
  Gauge* g = o->AddComponent<Gauge>();
  EXPECT_EQ(Get(*g, "level"), json(5.0));
  EXPECT_EQ(Get(*g, "caption"), json("gauge"));
  EXPECT_EQ(Get(*g, "mode"), json("Idle"));
  // Both parts still have their defaults, 0 and 1, so nothing is left to write inside the object.
  EXPECT_EQ(Get(*g, "span"), json::object());
  EXPECT_EQ(Get(*g, "ladder"), json(nullptr));
  // A fresh gauge saves no field: every value equals the prototype's.
  EXPECT_EQ(SceneFile::SaveObject(*o, options_)["components"], json::parse(R"([{"type": "Gauge"}])"));
}

TEST_F(PropertyFieldTest, SceneLoadGoesThroughTheSettersAndResolvesReferencesBeforeHooks) {
  LogCapture cap;
  Load(kGaugeScene);
  // The message after << is built only when the check fails, and then the list has at least one
  // entry, so [0] is valid.
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty()) << cap.Texts(LogLevel::Error)[0];
  Gauge* g = world_.Find("G")->GetComponent<Gauge>();
  Ladder* l = world_.Find("L")->GetComponent<Ladder>();
  EXPECT_EQ(g->level(), 7.5f);
  EXPECT_EQ(g->caption(), "tank");
  EXPECT_EQ(g->mode(), Mode::Spray);
  EXPECT_EQ(g->steps(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(g->span().from, 0.25f);
  EXPECT_EQ(g->span().to, 2.0f);
  EXPECT_EQ(g->ladder(), l);
  ASSERT_EQ(g->marks().size(), 2u);
  EXPECT_EQ(g->marks()[0].Get(), world_.Find("L"));
  EXPECT_EQ(g->marks()[1].Get(), world_.Find("Other"));
  EXPECT_EQ(g->ladderInCreate, "L");
  // The setter cleans the value exactly as at run time.
  Load(R"({"objects": [{"name": "H", "components": [{"type": "Gauge", "level": 25}]}]})");
  EXPECT_EQ(world_.Find("H")->GetComponent<Gauge>()->level(), 10.0f);
}

TEST_F(PropertyFieldTest, SaveLoadSaveGivesTheSameFile) {
  Load(kGaugeScene);
  json first = SceneFile::Save(world_, options_);
  // The saved form is not the source text: the mark given as "/Other" comes back as "#Other", and
  // tilt is missing because it was never changed.
  EXPECT_EQ(first["objects"][0]["components"][0],
            json::parse(R"({"type": "Gauge", "level": 7.5, "caption": "tank", "mode": "Spray", "steps": [1, 2, 3],
                            "span": {"from": 0.25, "to": 2}, "ladder": "#l", "marks": ["#l", "#Other"]})"));
  fr::World again;
  SceneFile::Load(again, first, "saved.json", nullptr, options_);
  // Compares with the first save and not with the scene text, since that save already has the
  // normalized references. A second round must change nothing more.
  EXPECT_EQ(SceneFile::Save(again, options_), first);
  // Both sides belong to the second world, so the reference was resolved there and does not point
  // back into the first.
  EXPECT_EQ(again.Find("G")->GetComponent<Gauge>()->ladder(), again.Find("L")->GetComponent<Ladder>());
}

TEST_F(PropertyFieldTest, PrefabInstancesSaveOnlyTheirOverridesOfProperties) {
  dir_.Write("prefabs/Meter.json", R"({"name": "Meter", "components": [{"type": "Gauge", "tilt": 30, "level": 2,
      "ladder": "#inner", "marks": ["#inner"]}],
    "children": [{"id": "inner", "name": "Inner", "components": [{"type": "Ladder"}]}]})");
  fr::LogCapture cap;
  // The empty key in overrides stands for the root object of the prefab, where the Gauge sits.
  // Level goes from the prefab's 2 to 4, while tilt, ladder and marks stay as the prefab gives
  // them.
  Load(R"({"objects": [{"prefab": "prefabs/Meter.json", "id": "m", "name": "M",
      "overrides": {"": {"components": {"Gauge": {"level": 4}}}}}]})");
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  GameObject* m = world_.Find("M");
  Gauge* g = m->GetComponent<Gauge>();
  EXPECT_EQ(g->level(), 4.0f);
  // The angle on the transform shows that the tilt setter ran on the live object and did not just
  // store a number.
  EXPECT_NEAR(m->transform().localEulerAngles().x, 30.0f, 1e-3f);
  EXPECT_EQ(g->ladder(), fr::FindByPath(*m, "Inner")->GetComponent<Ladder>());
  // The prefab's own values are read without a detached gauge's setters; only the override is written.
  json saved = SceneFile::Save(world_, options_);
  // Tilt is 30 here and not the class default 0, yet it is not listed: an instance is compared
  // with its prefab, not with a fresh gauge.
  EXPECT_EQ(saved["objects"][0]["overrides"], json::parse(R"({"": {"components": {"Gauge": {"level": 4}}}})"));
  g->SetTilt(45.0f);
  saved = SceneFile::Save(world_, options_);
  // 45 differs from the prefab's 30, so tilt joins the overrides, and the earlier level override
  // stays.
  EXPECT_EQ(saved["objects"][0]["overrides"], json::parse(R"({"": {"components": {"Gauge": {"level": 4, "tilt": 45}}}})"));
  EXPECT_TRUE(cap.Texts(LogLevel::Warning).empty());
}

TEST_F(PropertyFieldTest, InstantiateCopiesThroughTheSettersAndRemapsReferences) {
  // One reference points inside the copied tree and one outside it. The copy's ladder must lead to
  // its own Inner, while its mark must still lead to the one shared Out.
  Load(R"({"objects": [{"id": "g", "name": "G", "components": [{"type": "Gauge", "level": 3, "steps": [4],
      "ladder": "#inner", "marks": ["#out"]}],
    "children": [{"id": "inner", "name": "Inner", "components": [{"type": "Ladder"}]}]},
    {"id": "out", "name": "Out"}]})");
  GameObject* original = world_.Find("G");
  // Changed after loading, so the copy can only get this caption from the live component and not
  // from the scene text.
  original->GetComponent<Gauge>()->SetCaption("changed at run time");
  GameObject* copy = fr::Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  Gauge* g = copy->GetComponent<Gauge>();
  EXPECT_EQ(g->level(), 3.0f);
  EXPECT_EQ(g->caption(), "changed at run time");
  EXPECT_EQ(g->steps(), std::vector<int>{4});
  EXPECT_EQ(g->ladder(), fr::FindByPath(*copy, "Inner")->GetComponent<Ladder>());
  EXPECT_NE(g->ladder(), original->GetComponent<Gauge>()->ladder());
  ASSERT_EQ(g->marks().size(), 1u);
  EXPECT_EQ(g->marks()[0].Get(), world_.Find("Out"));
}

TEST_F(PropertyFieldTest, BadValuesAreReportedAndLeaveTheValueAsItWas) {
  struct Case {
    const char* fields;
    std::string error;
  };
  const std::string f = "Scene file g.json: A: Gauge.";
  // The two ladder references fail differently: "#nope" names no object, while "#plain" names one
  // without a Ladder. The caption has to be given as empty, since its default "gauge" would
  // satisfy Required, and the last case needs level 0 because the default 5 passes the check.
  const Case cases[] = {
      {R"("level": "high")", f + "level: expected float, got \"high\""},
      {R"("mode": "Fly")", f + "mode: unknown Mode value \"Fly\""},
      {R"("steps": 3)", f + "steps: expected array, got 3"},
      {R"("span": [1])", f + "span: expected Span object, got [1]"},
      {R"("ladder": "#nope")", f + "ladder: reference \"#nope\" not found"},
      {R"("ladder": "#plain")", f + "ladder: reference \"#plain\" has no Ladder"},
      {R"("caption": "")", f + "caption: required value is missing"},
      {R"("ladder": "#lad", "level": 0)", f + "ladder: an empty gauge has no ladder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // A fresh world and log for each case keep the ids plain and lad unique and allow an exact
    // match on a single error.
    fr::World world;
    LogCapture cap;
    SceneFile::LoadText(world,
                        std::string(R"({"objects": [{"name": "A", "components": [{"type": "Gauge", )") + c.fields +
                            R"(}]}, {"id": "plain", "name": "Plain"},
                                {"id": "lad", "name": "Lad", "components": [{"type": "Ladder"}]}]})",
                        "g.json", nullptr, options_);
    EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{c.error});
  }
  // A value rejected as a whole never reaches the setter.
  Load(R"({"objects": [{"name": "B", "components": [{"type": "Gauge", "level": "x", "mode": 9.5}]}]})");
  Gauge* b = world_.Find("B")->GetComponent<Gauge>();
  EXPECT_EQ(b->level(), 5.0f);
  EXPECT_EQ(b->mode(), Mode::Idle);
  // Zero calls means that the defaults above were never overwritten, not that they were set again
  // to the same values.
  EXPECT_EQ(b->sets, 0);
  // A bad element is reported and keeps its default; the rest reaches the setter.
  LogCapture cap;
  Load(R"({"objects": [{"name": "C", "components": [{"type": "Gauge", "steps": [1, "x", 3]}]}]})");
  EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{"Scene file g.json: C: Gauge.steps[1]: expected int, got \"x\""});
  // The array keeps its length: the bad element at index 1 becomes 0, the default of int, and 3
  // stays at index 2.
  EXPECT_EQ(world_.Find("C")->GetComponent<Gauge>()->steps(), (std::vector<int>{1, 0, 3}));
}

TEST_F(PropertyFieldTest, SetFieldAndGetFieldWorkOnProperties) {
  Load(kGaugeScene);
  Gauge* g = world_.Find("G")->GetComponent<Gauge>();
  const TypeRegistry& r = TypeRegistry::Get();
  std::string error;
  // A whole number is accepted for a float property.
  ASSERT_TRUE(r.SetField(*g, "level", json(2), error)) << error;
  EXPECT_EQ(g->level(), 2.0f);
  EXPECT_EQ(Get(*g, "level"), json(2.0));
  ASSERT_TRUE(r.SetField(*g, "ladder", json(nullptr), error)) << error;
  EXPECT_EQ(g->ladder(), nullptr);
  // Ids from the scene text still work after loading, so a reference can be set by "#l" on a
  // running world.
  ASSERT_TRUE(r.SetField(*g, "ladder", json("#l"), error)) << error;
  EXPECT_EQ(Get(*g, "ladder"), json("#l"));
  ASSERT_TRUE(r.SetField(*g, "marks", json::parse(R"(["/Other"])"), error)) << error;
  EXPECT_EQ(g->marks()[0].Get(), world_.Find("Other"));
  // Wrong types and missing targets change nothing and call no setter.
  const int sets = g->sets;
  EXPECT_FALSE(r.SetField(*g, "level", json("high"), error));
  EXPECT_EQ(error, "Gauge.level: expected float, got \"high\"");
  EXPECT_FALSE(r.SetField(*g, "ladder", json("#nope"), error));
  EXPECT_EQ(error, "Gauge.ladder: reference \"#nope\" not found");
  // The first element is valid, yet the whole list is refused and marks keeps its one entry.
  // Loading the steps array from a scene behaves differently: there a bad element is replaced and
  // the rest is used.
  EXPECT_FALSE(r.SetField(*g, "marks", json::parse(R"(["#l", "#nope"])"), error));
  EXPECT_EQ(error, "Gauge.marks[1]: reference \"#nope\" not found");
  EXPECT_EQ(g->sets, sets);
  EXPECT_EQ(g->level(), 2.0f);
  EXPECT_EQ(g->ladder(), world_.Find("L")->GetComponent<Ladder>());
  EXPECT_EQ(g->marks().size(), 1u);
}

TEST_F(PropertyFieldTest, OperationsMadeOfFunctionsTakeZeroOrOneArgument) {
  Load(kGaugeScene);
  GameObject* o = world_.Find("G");
  Gauge* g = o->GetComponent<Gauge>();
  const TypeRegistry& r = TypeRegistry::Get();
  std::string error;
  // The call names the object and the operation, not the component. An empty Value means that no
  // argument is given.
  ASSERT_TRUE(r.CallOp(*o, "Fill", fr::Value(), error)) << error;
  EXPECT_EQ(g->level(), 10.0f);
  ASSERT_TRUE(r.CallOp(*o, "Name", fr::Value("A"), error)) << error;
  // The prefix comes from the registered function, so the text passed through it and did not go
  // straight to the setter.
  EXPECT_EQ(g->caption(), "gauge A");
  EXPECT_EQ(TypeRegistry::Get().Find("Gauge")->FindOp("Name")->ArgTypeName(), "string");
  // The number is not turned into the text "3"; the argument must already have the type the
  // operation takes.
  EXPECT_FALSE(r.CallOp(*o, "Name", fr::Value(3), error));
  EXPECT_EQ(error, "Gauge.Name: takes string, got int");
  // An argument that is not wanted is an error and is not silently dropped.
  EXPECT_FALSE(r.CallOp(*o, "Fill", fr::Value(3), error));
  EXPECT_EQ(error, "Gauge.Fill: takes no argument");
}

}  // namespace
