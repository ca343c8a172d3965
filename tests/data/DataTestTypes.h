/*
 * Provides components, a struct and an enum that cover many field and operation types, plus a
 * temporary folder for file tests. RegisterTestTypes describes them to the type registry, which
 * binds names to members and methods. When objects are created or events fire, hooks and
 * operations store what they saw in plain members, and several also append to a journal shared by
 * the components. Tests can then compare both values and order.
 */
#pragma once
// Small component and struct types for the field-table, event and scene-file tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Event.h"
#include "engine/data/EventOf.h"
#include "engine/data/TypeRegistry.h"

namespace datatest {

enum class Mode { Idle, Drive, Spray };

// Declared ahead because Probe and Ladder refer to each other.
class Ladder;

// One row of a designer action table.
struct ActionRow {
  float delay = 0.0f;
  std::string action;
  fr::Ref<fr::GameObject> target;
  Mode mode = Mode::Idle;
  std::vector<int> counts;
  fr::Event onDone;
};

// Hook order shared by all test components of one test.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public fr::Component {
 public:
  bool flag = false;
  int count = 3;
  float speed = 1.5f;
  double weight = 2.0;
  std::string label = "none";
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 color{1.0f};
  // glm takes w first, so this is the identity rotation.
  glm::quat spin{1.0f, 0.0f, 0.0f, 0.0f};
  Mode mode = Mode::Idle;
  unsigned char level = 1;
  fr::Ref<fr::GameObject> target;
  fr::Ref<Ladder> ladder;
  std::vector<float> values;
  // The standard library packs this vector into bits, so its elements can't be bound as bool
  // references like those of other vectors.
  std::vector<bool> switches;
  std::vector<fr::Ref<fr::GameObject>> targets;
  std::vector<ActionRow> rows;
  ActionRow main;
  fr::Event onClick;
  fr::EventOf<float> onValue;

  // What the hooks saw.
  std::string targetInCreate, targetInStart;
  // Stays at -1 if the ladder reference was empty during OnCreate, which can't be mistaken for the
  // default length of 10.
  float ladderInCreate = -1.0f;
  // What the operations received.
  int hits = 0;
  int lastInt = 0;
  float lastFloat = 0.0f;
  bool lastBool = false;
  std::string lastString;
  fr::Ref<fr::GameObject> lastObject;
  fr::Ref<Ladder> lastLadder;

  // Defined after Ladder, because the body reads a member of it and needs the full type.
  void OnCreate() override;
  void OnStart() override {
    // The placeholder tells an empty reference from a hook that never ran, which leaves the string
    // blank.
    targetInStart = target ? target->name : "<none>";
    Journal().push_back("start " + gameObject().name);
  }
  void Hit() {
    ++hits;
    Journal().push_back("Hit " + gameObject().name);
  }
  void SetInt(int v) {
    lastInt = v;
    Journal().push_back("SetInt " + std::to_string(v));
  }
  void SetFloat(float v) { lastFloat = v; }
  void SetBool(bool v) { lastBool = v; }
  void SetString(const std::string& v) { lastString = v; }
  void SetObject(fr::Ref<fr::GameObject> v) { lastObject = v; }
  void SetLadder(fr::Ref<Ladder> v) { lastLadder = v; }
  // A const method with a return value, registered as an operation beside the void ones.
  int Count() const { return count; }
  // Empties the list but leaves the single row in main alone.
  void ClearRows() { rows.clear(); }
};

class Ladder : public fr::Component {
 public:
  static constexpr int ExecutionOrder = -10;
  float length = 10.0f;
  fr::Ref<fr::GameObject> top;
  fr::Ref<Probe> owner;
  void Extend(float by) { length += by; }
  void OnCreate() override { Journal().push_back("create ladder " + gameObject().name); }
};

class Counter : public fr::Component {
 public:
  int value = 0;
  // Unlike Increment, this leaves no journal entry, so check value to see its effect.
  void Add(int n) { value += n; }
  void Increment() {
    ++value;
    Journal().push_back("Increment " + gameObject().name);
  }
};

class Hose : public fr::Component {
 public:
  fr::Ref<fr::GameObject> nozzle;
  float range = 5.0f;
};

// Not registered on purpose.
class Stray : public fr::Component {};

inline void Probe::OnCreate() {
  targetInCreate = target ? target->name : "<none>";
  // Get is tested for null first, so an unset ladder simply leaves ladderInCreate as it was.
  if (Ladder* l = ladder.Get()) ladderInCreate = l->length;
  Journal().push_back("create " + gameObject().name);
}

// Adds to the one registry returned by TypeRegistry::Get, so it affects everything that uses that
// registry. A new member of a type above can't be reached by name until it gets a line here.
inline void RegisterTestTypes() {
  auto& r = fr::TypeRegistry::Get();
  r.RegisterEnum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Drive", Mode::Drive}, {"Spray", Mode::Spray}});
  r.RegisterStruct<ActionRow>("ActionRow")
      .Field("delay", &ActionRow::delay)
      .Field("action", &ActionRow::action)
      .Field("target", &ActionRow::target)
      .Field("mode", &ActionRow::mode)
      .Field("counts", &ActionRow::counts)
      .Field("onDone", &ActionRow::onDone);
  // The members that record results, such as hits and lastInt, are left out, so they have no
  // registered name.
  r.Register<Probe>("Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("weight", &Probe::weight)
      .Field("label", &Probe::label)
      .Field("size", &Probe::size)
      .Field("offset", &Probe::offset)
      .Field("color", &Probe::color)
      .Field("spin", &Probe::spin)
      .Field("mode", &Probe::mode)
      .Field("level", &Probe::level)
      .Field("target", &Probe::target)
      .Field("ladder", &Probe::ladder)
      .Field("values", &Probe::values)
      .Field("switches", &Probe::switches)
      .Field("targets", &Probe::targets)
      .Field("rows", &Probe::rows)
      .Field("main", &Probe::main)
      .Field("onClick", &Probe::onClick)
      .Field("onValue", &Probe::onValue)
      .Op("Hit", &Probe::Hit)
      .Op("SetInt", &Probe::SetInt)
      .Op("SetFloat", &Probe::SetFloat)
      .Op("SetBool", &Probe::SetBool)
      .Op("SetString", &Probe::SetString)
      .Op("SetObject", &Probe::SetObject)
      .Op("SetLadder", &Probe::SetLadder)
      .Op("Count", &Probe::Count)
      .Op("ClearRows", &Probe::ClearRows);
  r.Register<Ladder>("Ladder")
      .Field("length", &Ladder::length)
      .Field("top", &Ladder::top)
      .Field("owner", &Ladder::owner)
      .Op("Extend", &Ladder::Extend);
  r.Register<Counter>("Counter").Field("value", &Counter::value).Op("Add", &Counter::Add).Op("Increment",
                                                                                            &Counter::Increment);
  // Required follows the nozzle field and marks that one. Check receives the whole component: a
  // range of -0.5 gives the message, while 0 is accepted.
  r.Register<Hose>("Hose")
      .Field("nozzle", &Hose::nozzle)
      .Required()
      .Field("range", &Hose::range)
      .Check([](const Hose& h) { return h.range < 0.0f ? std::string("must not be negative") : std::string(); });
}

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    // mkdtemp needs the six trailing X characters and overwrites them in place, so it gets the
    // string's own writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "fr_scene_XXXXXX").string();
    // On failure mkdtemp returns null and path_ stays empty, so a test sees an empty path rather
    // than the unfilled pattern.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (folders made as needed) and returns its full path.
  std::filesystem::path Write(const std::string& relative, const std::string& text) const {
    // Pass a relative path: joining with an absolute one would replace the folder instead of
    // extending it.
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the path is returned. Binary mode keeps line endings as given, and an existing file
    // is replaced.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    return p;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace datatest
