// Object model guarantees: activation order and notifications, handles, destroy, execution order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Points at the running test's journal and is null between tests. TearDown clears it before the
// fixture's members are destroyed, so hooks that run while the world is torn down write nothing
// instead of reaching a journal that is already gone.
std::vector<std::string>* gJournal = nullptr;

// Writes every hook it receives into the shared journal as "<object>.<hook>".
class Probe : public Component {
 public:
  Probe() { WantUpdate(); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void Note(const char* what) {
    if (gJournal) gJournal->push_back(gameObject().name + "." + what);
  }
};

// Gives each test its own world and journal, and routes the probes' notes into that journal.
class ObjectModelTest : public ::testing::Test {
 protected:
  void SetUp() override { gJournal = &journal; }
  void TearDown() override { gJournal = nullptr; }
  // Returns the notes and empties the journal, so each check sees only what happened since the
  // last call.
  std::vector<std::string> Take() {
    auto out = journal;
    journal.clear();
    return out;
  }
  World world;
  std::vector<std::string> journal;
};

// Objects are notified from parent to child and in sibling order, both when switched on and when
// switched off. An object's own active flag is separate from its state in the hierarchy, which
// also depends on its parents.
TEST_F(ObjectModelTest, ActivationNotifiesInHierarchyOrder) {
  GameObject* root = world.CreateObject("root");
  GameObject* a = world.CreateObject("a", root);
  GameObject* a1 = world.CreateObject("a1", a);
  GameObject* b = world.CreateObject("b", root);
  for (GameObject* o : {root, a, a1, b}) o->AddComponent<Probe>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.create", "root.enable", "a.create", "a.enable", "a1.create",
                                              "a1.enable", "b.create", "b.enable"}));

  root->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.disable", "a.disable", "a1.disable", "b.disable"}));
  EXPECT_FALSE(a1->activeInHierarchy());
  EXPECT_TRUE(a1->activeSelf());

  // A child switched off while its parent is off stays off when the parent comes back.
  a->SetActive(false);
  EXPECT_TRUE(Take().empty());
  root->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.enable", "b.enable"}));
  a->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.enable", "a1.enable"}));
}

// OnCreate waits for the object to become active but ignores whether the component is enabled.
// OnEnable needs both, and OnStart waits for the next step.
TEST_F(ObjectModelTest, InactiveObjectCreatesComponentsAtFirstActivation) {
  GameObject* o = world.CreateObject("o");
  o->SetActive(false);
  Probe* p = o->AddComponent<Probe>();
  EXPECT_TRUE(Take().empty());
  p->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.create"}));  // created even though disabled
  p->SetEnabled(true);
  world.Step(0.016);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.enable", "o.start", "o.update"}));
}

TEST_F(ObjectModelTest, StartRunsOnceBeforeFirstUpdateAndOnlyWhileEnabled) {
  GameObject* o = world.CreateObject("o");
  Probe* p = o->AddComponent<Probe>();
  p->SetEnabled(false);
  // Drops the create, enable and disable notes, so that the journal shows only what the steps
  // below cause.
  Take();
  world.Step(0.016);
  EXPECT_TRUE(Take().empty());
  p->SetEnabled(true);
  world.Step(0.016);
  world.Step(0.016);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.enable", "o.start", "o.update", "o.update"}));
}

// Destroy marks the object at once, so IsAlive turns false, but handles keep working until the
// frame ends. The children go with their parent.
TEST_F(ObjectModelTest, DestroyIsDeferredAndHandlesGoMissing) {
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", parent);
  parent->AddComponent<Probe>();
  Probe* cp = child->AddComponent<Probe>();
  Ref<GameObject> parentRef = parent;
  Ref<Probe> childProbe = cp;
  // Runs start and the first update beforehand, so they don't mix with the notes about
  // destruction.
  world.Step(0.016);
  Take();

  world.Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  EXPECT_FALSE(parent->IsAlive());
  world.Step(0.016);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(childProbe.Get(), nullptr);
  // Every disable comes before the first destroy, so an OnDestroy hook runs when the whole branch
  // is already disabled. No update appears, as marked objects get none.
  EXPECT_EQ(Take(), (std::vector<std::string>{"parent.disable", "child.disable", "parent.destroy", "child.destroy"}));
  EXPECT_EQ(world.Find("parent"), nullptr);

  // A new object reusing the slot is not reached through the old handle.
  GameObject* fresh = world.CreateObject("fresh");
  EXPECT_FALSE(parentRef);
  EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(ObjectModelTest, DelayedDestroyWaitsForGameTime) {
  GameObject* o = world.CreateObject("o");
  Ref<GameObject> ref = o;
  world.Destroy(o, 1.0);
  // 0.9 s falls short of the delay of 1 s, and the further 0.2 s passes it.
  world.RunFor(0.9);
  EXPECT_TRUE(ref);
  world.RunFor(0.2);
  EXPECT_FALSE(ref);
}

// Each component destroys its own object in the middle of the update pass. The pass must still
// reach the other objects, and by the end of the step all five are gone.
TEST_F(ObjectModelTest, DestroyInsideCallbackIsSafe) {
  struct SelfDestroyer : Component {
    SelfDestroyer() { WantUpdate(); }
    void OnUpdate() override {
      world().Destroy(&gameObject());
      world().Destroy(&gameObject());  // twice is harmless
    }
  };
  for (int i = 0; i < 5; ++i) world.CreateObject("x" + std::to_string(i))->AddComponent<SelfDestroyer>();
  world.Step(0.016);
  EXPECT_EQ(world.Find("x0"), nullptr);
  EXPECT_TRUE(world.RootObjects().empty());
}

// The order is read from a constant on the type. Lower values run first, and a plain Probe falls
// between these two.
struct Late : Probe {
  static constexpr int ExecutionOrder = 10;
};
struct Early : Probe {
  static constexpr int ExecutionOrder = -10;
};

// All starts run before the first update, and both passes use the same order. Equal priorities
// keep the order of creation, so plain1 comes before plain2.
TEST_F(ObjectModelTest, ExecutionOrderIsTypePriorityThenCreation) {
  world.CreateObject("late")->AddComponent<Late>();
  world.CreateObject("plain1")->AddComponent<Probe>();
  world.CreateObject("early")->AddComponent<Early>();
  world.CreateObject("plain2")->AddComponent<Probe>();
  Take();
  world.Step(0.016);
  EXPECT_EQ(Take(), (std::vector<std::string>{"early.start", "plain1.start", "plain2.start", "late.start",
                                              "early.update", "plain1.update", "plain2.update", "late.update"}));
}

// Overriding a hook is not enough: until WantUpdate or WantPhysicsStep is called, the component's
// counters stay at 0.
TEST_F(ObjectModelTest, OnlyOptedInComponentsReceiveUpdates) {
  struct Counter : Component {
    int updates = 0, steps = 0;
    void OnUpdate() override { ++updates; }
    void OnPhysicsStep() override { ++steps; }
    void Enable() {
      WantUpdate();
      WantPhysicsStep();
    }
  };
  auto* c = world.CreateObject("c")->AddComponent<Counter>();
  world.RunFor(0.1);
  EXPECT_EQ(c->updates, 0);
  EXPECT_EQ(c->steps, 0);
  c->Enable();
  // Updates follow frames and physics steps follow time, so six frames of 1/60 s give six updates
  // but only five steps.
  world.RunFrames(6, 1.0 / 60.0);
  EXPECT_EQ(c->updates, 6);
  EXPECT_EQ(c->steps, 5);  // 0.1 s of 0.02 s steps
}

TEST_F(ObjectModelTest, TransformHierarchy) {
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  a->transform().SetLocalPosition({1, 0, 0});
  a->transform().SetLocalEulerAngles({0, 90, 0});
  b->transform().SetPosition({1, 0, 1});
  // Attaching keeps the world position and works out a new local one from it.
  ASSERT_TRUE(b->transform().SetParent(&a->transform()));
  glm::vec3 world_ = b->transform().position();
  EXPECT_NEAR(world_.x, 1.0f, 1e-5f);
  EXPECT_NEAR(world_.z, 1.0f, 1e-5f);
  glm::vec3 local = b->transform().localPosition();  // forward of a is +X now
  // The child is 1 metre towards world +Z from the parent. The parent is turned by 90 degrees, so
  // its right side points to world -Z and the offset becomes -1 on local x.
  EXPECT_NEAR(local.x, -1.0f, 1e-5f);
  EXPECT_NEAR(local.z, 0.0f, 1e-5f);
  EXPECT_FALSE(a->transform().SetParent(&b->transform()));  // no cycles
  EXPECT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(a->transform().Find("b"), &b->transform());

  GameObject* c = world.CreateObject("c", a);
  // Moving c to the front pushes b from index 0 to 1.
  c->transform().SetSiblingIndex(0);
  EXPECT_EQ(a->transform().GetChild(0), &c->transform());
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(world.Find("a/c"), c);

  // Angles must survive the trip through a quaternion, which also checks that both conversions use
  // the same axis order.
  glm::vec3 e = Transform::EulerFromQuat(Transform::QuatFromEuler({30, 45, 60}));
  EXPECT_NEAR(e.x, 30.0f, 1e-3f);
  EXPECT_NEAR(e.y, 45.0f, 1e-3f);
  EXPECT_NEAR(e.z, 60.0f, 1e-3f);
}

// A change of parent can change whether an object is active, so it must send the same
// notifications as SetActive. A null parent makes the object a root again.
TEST_F(ObjectModelTest, ReparentingUnderInactiveParentDisables) {
  GameObject* off = world.CreateObject("off");
  off->SetActive(false);
  GameObject* o = world.CreateObject("o");
  o->AddComponent<Probe>();
  Take();
  o->transform().SetParent(&off->transform());
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.disable"}));
  o->transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"o.enable"}));
}

// Both lookups see active objects only, so hidden is left out although it carries the matching
// tag.
TEST_F(ObjectModelTest, FindSkipsInactiveAndTagsMatch) {
  GameObject* a = world.CreateObject("target");
  a->tag = "Player";
  GameObject* hidden = world.CreateObject("hidden");
  hidden->tag = "Player";
  hidden->SetActive(false);
  EXPECT_EQ(world.Find("target"), a);
  EXPECT_EQ(world.Find("hidden"), nullptr);
  EXPECT_EQ(world.FindGameObjectsWithTag("Player"), std::vector<GameObject*>{a});
}

// The static handle is shared by every world in the process, so the test has to clear it before
// use.
struct Single : Component {
  static inline Ref<Single> Instance;
  void OnCreate() override { world().KeepSingleInstance(*this, Instance); }
};

TEST_F(ObjectModelTest, KeepSingleInstanceDestroysLaterDuplicate) {
  Single::Instance.Reset();
  Single* first = world.CreateObject("first")->AddComponent<Single>();
  world.CreateObject("second")->AddComponent<Single>();
  world.Step(0.016);
  EXPECT_EQ(Single::Instance.Get(), first);
  // The later duplicate loses its whole object, not just the component.
  EXPECT_EQ(world.Find("second"), nullptr);
  world.Destroy(&first->gameObject());
  world.Step(0.016);
  // The handle empties itself when the kept object is destroyed, which lets the third one take its
  // place.
  EXPECT_FALSE(Single::Instance);
  Single* third = world.CreateObject("third")->AddComponent<Single>();
  EXPECT_EQ(Single::Instance.Get(), third);
}

// Components on an inactive object are not told about pausing or resuming.
TEST_F(ObjectModelTest, AppPauseReachesLiveComponents) {
  world.CreateObject("a")->AddComponent<Probe>();
  GameObject* off = world.CreateObject("off");
  off->AddComponent<Probe>();
  off->SetActive(false);
  Take();
  world.SetAppPaused(true);
  world.SetAppPaused(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.pause", "a.resume"}));
}

}  // namespace
}  // namespace fr

namespace fr {
namespace {

struct CountingSystem : WorldSystem {
  int inputs = 0;
  void OnInput(World&) override { ++inputs; }
};
// Adds another system from inside its own callback, as systems made on first use do.
struct SpawningSystem : WorldSystem {
  void OnInput(World& w) override {
    // The check makes this happen once, in the first frame. Adding 64 times while the world is
    // going through its systems makes it likely that their storage has to grow during that walk.
    if (!w.GetSystem<CountingSystem>())
      for (int i = 0; i < 64; ++i) w.AddSystem<CountingSystem>();
  }
};

TEST(WorldSystemTest, SystemsAddedDuringAFrameAreSafeAndRunFromThatFrame) {
  World world;
  world.AddSystem<SpawningSystem>();
  world.RunFrames(2);
  ASSERT_NE(world.GetSystem<CountingSystem>(), nullptr);
  // Two calls in two frames mean that the system already received input in the frame that added
  // it.
  EXPECT_EQ(world.GetSystem<CountingSystem>()->inputs, 2);
}

}  // namespace
}  // namespace fr
