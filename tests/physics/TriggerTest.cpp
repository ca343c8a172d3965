// Trigger pairs: enter / stay / exit counts and order, exits on leave, disable, deactivate and
// destroy, and callbacks that change the scene while events are being dispatched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/physics/PhysicsTestKit.h"

namespace fr::test {
namespace {

using Lines = std::vector<std::string>;

class TriggerTest : public ::testing::Test, protected PhysicsScene {
 protected:
  // A static trigger volume (4 m cube at the origin) with a journal.
  GameObject* Volume(const std::string& name = "volume", glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* v = Object(name, at);
    Box(v, glm::vec3(4.0f), true);
    v->AddComponent<TriggerJournal>(&journal);
    return v;
  }
  // A water stream: a kinematic body with a small trigger sphere, tagged "Water".
  GameObject* Stream(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* s = Object(name, at);
    s->tag = "Water";
    Body(s, true);
    Sphere(s, 0.2f, true);
    s->AddComponent<TriggerJournal>(&journal);
    return s;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : journal) n += l == line;
    return n;
  }
  Lines Take() {
    Lines out;
    out.swap(journal);
    return out;
  }
};

TEST_F(TriggerTest, StreamInsideForTenStepsGivesOneEnterAndTenStays) {
  GameObject* v = Volume();
  Stream("water");
  Step(10);
  auto* j = v->GetComponent<TriggerJournal>();
  EXPECT_EQ(j->Count("enter"), 1);
  EXPECT_EQ(j->Count("stay"), 10);
  EXPECT_EQ(j->Count("exit"), 0);
  EXPECT_EQ(Count("water stay volume"), 10);  // the stream's side hears the same
  EXPECT_EQ(physics.triggerPairCount(), 1u);
}

TEST_F(TriggerTest, TwoStreamsGiveTwentyStaysInTenSteps) {
  GameObject* v = Volume();
  Stream("a", glm::vec3(0.5f, 0, 0));
  Stream("b", glm::vec3(-0.5f, 0, 0));
  Step(10);
  auto* j = v->GetComponent<TriggerJournal>();
  EXPECT_EQ(j->Count("enter"), 2);
  EXPECT_EQ(j->Count("stay"), 20);
  EXPECT_EQ(Count("volume stay a"), 10);
  EXPECT_EQ(Count("volume stay b"), 10);
}

TEST_F(TriggerTest, EventsComeInPairOrderTriggerSideFirstExitsBeforeStays) {
  Volume();
  GameObject* a = Stream("a", glm::vec3(0.5f, 0, 0));
  Stream("b", glm::vec3(-0.5f, 0, 0));
  Step();
  EXPECT_EQ(Take(), (Lines{"volume enter a", "a enter volume", "volume stay a", "a stay volume",  //
                           "volume enter b", "b enter volume", "volume stay b", "b stay volume"}));
  a->transform().SetPosition(glm::vec3(10, 0, 0));
  Step();
  EXPECT_EQ(Take(), (Lines{"volume exit a", "a exit volume", "volume stay b", "b stay volume"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"volume stay b", "b stay volume"}));
}

TEST_F(TriggerTest, StaticCollidersWithoutBodyNeverPair) {
  Volume();
  GameObject* wall = Object("wall");
  Box(wall, glm::vec3(1.0f));
  GameObject* other = Object("other trigger");
  Box(other, glm::vec3(1.0f), true);
  Step(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(physics.triggerPairCount(), 0u);
}

TEST_F(TriggerTest, KinematicBodyInsideStaticTriggerIsReported) {
  Volume();
  GameObject* truck = Object("truck");
  Body(truck, true);
  Box(truck, glm::vec3(1.0f));  // a solid box on a kinematic body
  Step(2);
  EXPECT_EQ(Count("volume enter truck"), 1);
  EXPECT_EQ(Count("volume stay truck"), 2);
}

// Each way of taking a stream out of the volume gives exactly one exit on each side.
TEST_F(TriggerTest, EveryWayOfLeavingGivesOneExit) {
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&, GameObject*)> leave;
    bool needsStep;  // the exit comes with the next step (else right away, or at frame end)
  };
  std::vector<Case> cases = {
      {"moved out", [](PhysicsScene&, GameObject* s) { s->transform().SetPosition(glm::vec3(20, 0, 0)); }, true},
      {"collider disabled", [](PhysicsScene&, GameObject* s) { s->GetComponent<SphereCollider>()->SetEnabled(false); },
       false},
      {"object deactivated", [](PhysicsScene&, GameObject* s) { s->SetActive(false); }, false},
      {"object destroyed", [](PhysicsScene& p, GameObject* s) { p.world.Destroy(s); }, false},
      {"collider destroyed",
       [](PhysicsScene& p, GameObject* s) { p.world.Destroy(s->GetComponent<SphereCollider>()); }, false},
      {"body disabled and made static", [](PhysicsScene&, GameObject* s) { s->GetComponent<RigidBody>()->SetEnabled(false); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    GameObject* v = scene.Object("volume");
    scene.Box(v, glm::vec3(4.0f), true);
    auto* vj = v->AddComponent<TriggerJournal>(&scene.journal);
    GameObject* s = scene.Object("water");
    scene.Body(s, true);
    scene.Sphere(s, 0.2f, true);
    scene.Step(3);
    c.leave(scene, s);
    if (c.needsStep) {
      scene.Step();
    } else {
      scene.world.Step(0.0);  // a frame without a physics step: deferred destroys happen
    }
    EXPECT_EQ(vj->Count("exit"), 1);
    EXPECT_EQ(vj->Count("stay"), 3);
    scene.Step(3);
    EXPECT_EQ(vj->Count("exit"), 1);
    EXPECT_EQ(vj->Count("enter"), 1);
    EXPECT_EQ(vj->Count("stay"), 3);
    EXPECT_EQ(scene.physics.triggerPairCount(), 0u);
  }
}

TEST_F(TriggerTest, EachColliderOfAnObjectIsItsOwnPair) {
  GameObject* v = Volume();
  Box(v, glm::vec3(1.0f), true);  // a second, smaller volume on the same object
  Stream("water");
  Step(5);
  auto* j = v->GetComponent<TriggerJournal>();
  EXPECT_EQ(j->Count("enter"), 2);
  EXPECT_EQ(j->Count("stay"), 10);
  EXPECT_EQ(physics.triggerPairCount(), 2u);
}

TEST_F(TriggerTest, TurningATriggerSolidEndsItsPairsAtTheNextStep) {
  GameObject* v = Volume();
  GameObject* truck = Object("truck");
  Body(truck, true);
  Box(truck, glm::vec3(1.0f));
  Step(2);
  v->GetComponent<BoxCollider>()->isTrigger = false;  // static solid and kinematic solid: no pair
  Step(2);
  EXPECT_EQ(Count("volume exit truck"), 1);
  EXPECT_EQ(Count("volume stay truck"), 2);
  v->GetComponent<BoxCollider>()->isTrigger = true;
  Step();
  EXPECT_EQ(Count("volume enter truck"), 2);
}

TEST_F(TriggerTest, ReenablingInsideEntersAgain) {
  GameObject* v = Volume();
  GameObject* s = Stream("water");
  Step(2);
  s->SetActive(false);
  Step(2);
  s->SetActive(true);
  Step(2);
  auto* j = v->GetComponent<TriggerJournal>();
  EXPECT_EQ(j->Count("enter"), 2);
  EXPECT_EQ(j->Count("exit"), 1);
  EXPECT_EQ(j->Count("stay"), 4);
}

TEST_F(TriggerTest, DisabledComponentsHearNothingButOthersOnTheObjectDo) {
  GameObject* v = Volume();
  auto* silent = v->AddComponent<TriggerJournal>(&journal);
  silent->SetEnabled(false);
  Stream("water");
  Step(2);
  EXPECT_EQ(Count("volume stay water"), 2);  // the first journal only
}

TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndToItsBodysObject) {
  Volume();
  GameObject* truck = Object("truck", glm::vec3(0, 0, 0));
  Body(truck, true);
  truck->AddComponent<TriggerJournal>(&journal);
  GameObject* nozzle = Object("nozzle", glm::vec3(0.5f, 0, 0), truck);
  Sphere(nozzle, 0.2f, true);
  nozzle->AddComponent<TriggerJournal>(&journal);
  Step();
  EXPECT_EQ(Take(), (Lines{"volume enter nozzle", "nozzle enter volume", "truck enter volume",
                           "volume stay nozzle", "nozzle stay volume", "truck stay volume"}));
}

TEST_F(TriggerTest, DynamicBodyFallingThroughTriggerEntersAndLeavesOnce) {
  GameObject* v = Volume("volume", glm::vec3(0, 0, 0));
  GameObject* ball = Object("ball", glm::vec3(0, 4, 0));
  Body(ball);
  Sphere(ball, 0.25f);
  Step(150);
  auto* j = v->GetComponent<TriggerJournal>();
  EXPECT_LT(ball->transform().position().y, -10.0f);
  EXPECT_EQ(j->Count("enter"), 1);
  EXPECT_EQ(j->Count("exit"), 1);
  EXPECT_GT(j->Count("stay"), 5);
}

// Makes the entering object inactive, destroys a bystander and itself from inside callbacks.
class Wrecker : public Component {
 public:
  GameObject* bystander = nullptr;
  std::vector<std::string>* out = nullptr;
  void OnTriggerEnter(Collider& other) override {
    out->push_back("wrecker enter " + other.gameObject().name);
    other.gameObject().SetActive(false);
    if (bystander) world().Destroy(bystander);
    world().Destroy(&gameObject());
  }
  void OnTriggerStay(Collider& other) override { out->push_back("wrecker stay " + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { out->push_back("wrecker exit " + other.gameObject().name); }
};

TEST_F(TriggerTest, CallbacksMayDeactivateAndDestroySafely) {
  GameObject* v = Object("wrecker");
  Box(v, glm::vec3(4.0f), true);
  GameObject* bystander = Stream("bystander", glm::vec3(1, 0, 0));
  auto* w = v->AddComponent<Wrecker>();
  w->bystander = bystander;
  w->out = &journal;
  Stream("a", glm::vec3(-1, 0, 0));  // created after the bystander: its pair comes second
  Step();
  // The bystander enters first; the wrecker deactivates it (exit right away), marks itself and
  // the bystander destroyed; the second pair gets no enter because the trigger is going away.
  EXPECT_EQ(Take(), (Lines{"wrecker enter bystander", "wrecker exit bystander", "bystander exit wrecker"}));
  Step(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(world.Find("wrecker"), nullptr);
  EXPECT_EQ(physics.triggerPairCount(), 0u);
}

TEST_F(TriggerTest, SameSequenceGivesSameJournal) {
  auto run = [] {
    PhysicsScene s;
    s.Floor();
    GameObject* v = s.Object("volume", glm::vec3(0, 1, 0));
    s.Box(v, glm::vec3(3.0f), true);
    v->AddComponent<TriggerJournal>(&s.journal);
    for (int i = 0; i < 6; ++i) {
      GameObject* b = s.Object("ball" + std::to_string(i), glm::vec3(0.3f * i - 0.8f, 3.0f + 0.7f * i, 0.1f * i));
      s.Body(b);
      s.Sphere(b, 0.3f);
    }
    s.Step(200);
    return s.journal;
  };
  Lines first = run();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace fr::test
