/*
 * Exercises fr::Event and fr::EventOf, which hold two kinds of callee: persistent calls, stored as
 * target object, component name, operation name and argument, and plain function listeners. The
 * fixture gives each test a new world with a Probe on object A and a Counter on object B. Invoke
 * runs operations on them, and the tests read the effect back from the shared Journal or from
 * component fields. Calls that cannot run appear as error lines, so a LogCapture has to exist
 * before the Invoke it observes.
 */
#include "engine/data/Event.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/EventOf.h"
#include "engine/data/SceneFile.h"
#include "tests/data/DataTestTypes.h"

using datatest::Counter;
using datatest::Journal;
using datatest::Probe;
using fr::LogCapture;
using fr::LogLevel;
using fr::PersistentCall;

namespace {

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::RegisterTestTypes();
    a_ = world_.CreateObject("A");
    probe_ = a_->AddComponent<Probe>();
    b_ = world_.CreateObject("B");
    counter_ = b_->AddComponent<Counter>();
    // The journal is shared by the tests, so entries left by an earlier one would break a
    // comparison of the whole list.
    Journal().clear();
  }
  fr::World world_;
  fr::GameObject* a_ = nullptr;
  fr::GameObject* b_ = nullptr;
  Probe* probe_ = nullptr;
  Counter* counter_ = nullptr;
};

TEST_F(EventTest, PersistentCallsRunInOrderThenListeners) {
  fr::Event e;
  e.AddPersistentCall({b_, "", "Increment", {}});
  // An empty component name lets any component of the target supply the operation; the next call
  // names Probe and accepts no other.
  e.AddPersistentCall({a_, "", "SetInt", fr::Value(7)});
  e.AddPersistentCall({a_, "Probe", "Hit", {}});
  e.AddListener([] { Journal().push_back("listener 1"); });
  e.AddListener([] { Journal().push_back("listener 2"); });
  e.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Increment B", "SetInt 7", "Hit A", "listener 1", "listener 2"}));
}

TEST_F(EventTest, RemovingListenersLeavesPersistentCalls) {
  fr::Event e;
  e.AddPersistentCall({b_, "", "Increment", {}});
  int first = 0, second = 0;
  fr::ListenerToken t1 = e.AddListener([&] { ++first; });
  e.AddListener([&] { ++second; });
  // Zero has to stay free to mean "no listener", the value a token variable starts with.
  EXPECT_NE(t1, 0u);
  EXPECT_TRUE(e.RemoveListener(t1));
  EXPECT_FALSE(e.RemoveListener(t1));
  e.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  e.RemoveAllListeners();
  EXPECT_EQ(e.listenerCount(), 0u);
  e.Invoke();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(counter_->value, 2);
  EXPECT_EQ(e.persistentCalls().size(), 1u);
}

TEST_F(EventTest, ListenersAddedOrRemovedDuringInvokeAreSafe) {
  fr::Event e;
  std::vector<std::string> heard;
  // Captured by reference because the first listener is added before the token it must remove
  // exists.
  fr::ListenerToken later = 0;
  e.AddListener([&] {
    heard.push_back("first");
    e.RemoveListener(later);                           // not called any more in this Invoke
    e.AddListener([&] { heard.push_back("added"); });  // first called by the next Invoke
  });
  later = e.AddListener([&] { heard.push_back("later"); });
  e.AddListener([&] {
    heard.push_back("clearer");
    e.RemoveAllListeners();
  });
  e.Invoke();
  // "first" removes "later" and adds "added"; "clearer" then removes everything, itself and
  // "added" included, so the next Invoke hears only "fresh".
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "clearer"}));
  e.AddListener([&] { heard.push_back("fresh"); });
  e.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "clearer", "fresh"}));
}

TEST_F(EventTest, MissingTargetOrOperationIsLoggedAndSkipped) {
  LogCapture cap;
  fr::Event e;
  fr::GameObject* gone = world_.CreateObject("Gone");
  // With a Counter present, Increment would resolve, so the error can only come from the object
  // being destroyed.
  gone->AddComponent<Counter>();
  e.AddPersistentCall({gone, "", "Increment", {}});
  e.AddPersistentCall({a_, "", "Nope", {}});
  e.AddPersistentCall({a_, "Counter", "Hit", {}});
  e.AddPersistentCall({a_, "", "SetInt", fr::Value("x")});
  e.AddPersistentCall({b_, "", "Increment", {}});
  world_.Destroy(gone);
  e.Invoke();
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            (std::vector<std::string>{"Event call Increment: target object is missing",
                                      "Event call Nope on A: no operation Nope",
                                      "Event call Hit on A: no operation Hit on Counter",
                                      "Event call SetInt on A: takes int, got string"}));
  EXPECT_EQ(counter_->value, 1);
  // Destroy takes effect in Step, yet the Invoke before it already treated the object as missing;
  // both stages must give the same message.
  world_.Step(0.01);  // now really gone
  cap.Clear();
  e.Invoke();
  EXPECT_EQ(cap.Count(LogLevel::Error, "Event call Increment: target object is missing"), 1);
  EXPECT_EQ(counter_->value, 2);
}

TEST_F(EventTest, EventOfPassesItsValueToCallsWithoutAnArgument) {
  fr::EventOf<float> slider;
  slider.AddPersistentCall({a_, "", "SetFloat", {}});
  slider.AddPersistentCall({b_, "", "Add", fr::Value(3)});  // its own argument wins
  slider.AddPersistentCall({b_, "", "Increment", {}});      // takes none: called without
  float heard = 0.0f;
  slider.AddListener([&](float v) { heard = v; });
  slider.Invoke(0.75f);
  EXPECT_EQ(probe_->lastFloat, 0.75f);
  // Add contributes its stored 3 and Increment 1, making 4; the 0.75 reaches neither.
  EXPECT_EQ(counter_->value, 4);
  EXPECT_EQ(heard, 0.75f);

  fr::EventOf<std::string> text;
  text.AddPersistentCall({a_, "", "SetString", {}});
  text.Invoke("typed");
  EXPECT_EQ(probe_->lastString, "typed");

  LogCapture cap;
  fr::EventOf<bool> toggle;
  // A bool is not converted to int: the call is logged and skipped.
  toggle.AddPersistentCall({a_, "", "SetInt", {}});
  toggle.Invoke(true);
  EXPECT_EQ(cap.Texts(LogLevel::Error), (std::vector<std::string>{"Event call SetInt on A: takes int, got bool"}));
}

TEST_F(EventTest, InvokeStopsWhenACallDestroysTheEvent) {
  probe_->rows.resize(1);
  // The event lives inside the row that ClearRows destroys, so e dangles after Invoke and must not
  // be used again.
  fr::Event& e = probe_->rows[0].onDone;
  e.AddPersistentCall({a_, "", "ClearRows", {}});  // destroys the event being invoked
  e.AddPersistentCall({b_, "", "Increment", {}});
  int heard = 0;
  e.AddListener([&] { ++heard; });
  e.Invoke();
  EXPECT_TRUE(probe_->rows.empty());
  EXPECT_EQ(counter_->value, 0);
  EXPECT_EQ(heard, 0);
}

TEST_F(EventTest, CopiesHaveTheirOwnListeners) {
  fr::Event e;
  int heard = 0;
  fr::ListenerToken token = e.AddListener([&] { ++heard; });
  fr::Event copy = e;
  // The copy takes over the listener under the same token, but removing it there leaves the
  // original's list alone.
  EXPECT_TRUE(copy.RemoveListener(token));
  e.Invoke();
  copy.Invoke();
  EXPECT_EQ(heard, 1);
}

TEST_F(EventTest, BindingsFromASceneCallTheOperationWithItsArgument) {
  LogCapture cap;
  auto roots = fr::SceneFile::Load(world_, nlohmann::json::parse(R"({"objects": [
    {"id": "gm", "name": "GM", "components": [{"type": "Counter"}, {"type": "Probe"}]},
    {"name": "Button", "components": [{"type": "Probe",
      "onClick": [{"target": "#gm", "call": "Add", "arg": 5},
                  {"target": "#gm", "call": "SetObject", "arg": {"ref": "#gm"}},
                  {"target": "#gm", "component": "Probe", "call": "Hit"}],
      "onValue": [{"target": "#gm", "call": "SetFloat"}, {"target": "#gm", "call": "SetInt", "arg": 9}]}]}
  ]})"),
                                    "buttons.json");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  auto* gmCounter = roots[0]->GetComponent<Counter>();
  auto* gmProbe = roots[0]->GetComponent<Probe>();
  auto* button = roots[1]->GetComponent<Probe>();
  button->onClick.Invoke();
  EXPECT_EQ(gmCounter->value, 5);
  EXPECT_EQ(gmProbe->lastObject.Get(), roots[0]);
  EXPECT_EQ(gmProbe->hits, 1);
  // SetFloat has no argument in the scene and takes the 0.5; SetInt keeps its own 9.
  button->onValue.Invoke(0.5f);
  EXPECT_EQ(gmProbe->lastFloat, 0.5f);
  EXPECT_EQ(gmProbe->lastInt, 9);
}

}  // namespace
