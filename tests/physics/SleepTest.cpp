// Sleeping bodies: a resting body falls asleep, keeps its trigger pairs exact while asleep (one
// stay per step), and wakes for every cause that should move it. Change-driven sync: colliders
// follow transform and designer changes, also in a world larger than one round of shape checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/physics/PhysicsTestKit.h"

namespace fr::test {
namespace {

// A physics scene with a floor helper for resting boxes.
class SleepScene : public PhysicsScene {
 public:
  // A 1 m box resting on the floor at x, left to settle until Bullet puts it to sleep.
  RigidBody* RestingBox(const std::string& name, float x = 0.0f) {
    GameObject* o = Object(name, glm::vec3(x, 0.5f, 0));
    Box(o, glm::vec3(1.0f));
    return Body(o);
  }
  // Steps until every dynamic body sleeps; false when that takes more than `limit` steps.
  bool SettleAsleep(size_t bodies, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (physics.sleepingBodyCount() == bodies) return true;
    }
    return false;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : journal) n += l == line;
    return n;
  }
};

class SleepTest : public ::testing::Test, protected SleepScene {};

TEST_F(SleepTest, RestingBodyFallsAsleepWhereItRestsAndStaysThere) {
  Floor();
  RigidBody* box = RestingBox("box");
  ASSERT_TRUE(SettleAsleep(1));
  glm::vec3 rest = box->transform().position();
  EXPECT_NEAR(rest.y, 0.5f, 0.05f);
  Step(50);
  EXPECT_EQ(physics.sleepingBodyCount(), 1u);
  EXPECT_EQ(box->transform().position(), rest);
  EXPECT_EQ(box->velocity(), glm::vec3(0.0f));
}

TEST_F(SleepTest, SleepingBodyInsideATriggerGetsOneStayPerStepAndItsExitWhenWoken) {
  Floor();
  GameObject* zone = Object("zone", glm::vec3(0, 1, 0));
  Box(zone, glm::vec3(4.0f), true);
  zone->AddComponent<TriggerJournal>(&journal);
  RigidBody* box = RestingBox("box");
  ASSERT_TRUE(SettleAsleep(1));
  int staysBefore = Count("zone stay box");
  EXPECT_EQ(Count("zone enter box"), 1);
  Step(30);
  EXPECT_EQ(physics.sleepingBodyCount(), 1u);
  EXPECT_EQ(Count("zone stay box"), staysBefore + 30);
  EXPECT_EQ(physics.triggerPairCount(), 1u);
  // Woken by a push, it slides out and leaves once.
  box->AddForce(glm::vec3(40, 0, 0), ForceMode::VelocityChange);
  Step(50);
  EXPECT_GT(box->transform().position().x, 3.0f);
  EXPECT_EQ(Count("zone exit box"), 1);
  EXPECT_EQ(Count("zone enter box"), 1);
}

// A static trigger that appears, or moves, over a sleeping body hears it at the next step.
TEST_F(SleepTest, TriggerPlacedOverASleepingBodyEntersAndStays) {
  Floor();
  RestingBox("box");
  GameObject* far = Object("far", glm::vec3(50, 1, 0));
  Box(far, glm::vec3(4.0f), true);
  far->AddComponent<TriggerJournal>(&journal);
  ASSERT_TRUE(SettleAsleep(1));
  GameObject* zone = Object("zone", glm::vec3(0, 1, 0));
  Box(zone, glm::vec3(4.0f), true);
  zone->AddComponent<TriggerJournal>(&journal);
  Step();
  EXPECT_EQ(Count("zone enter box"), 1);
  far->transform().SetPosition(glm::vec3(0.5f, 1, 0));
  Step(3);
  EXPECT_EQ(Count("far enter box"), 1);
  EXPECT_EQ(Count("far stay box"), 3);
  EXPECT_EQ(Count("zone stay box"), 4);
}

// Every cause that should move a sleeping body wakes it: after it the body is no longer where
// it slept (or, for a trigger placed over it, the trigger hears it).
TEST_F(SleepTest, EachWakeCauseMovesTheSleepingBody) {
  struct Case {
    const char* name;
    std::function<void(SleepScene&, RigidBody&, GameObject& floor)> wake;
  };
  const std::vector<Case> cases = {
      {"force", [](SleepScene&, RigidBody& b, GameObject&) { b.AddForce(glm::vec3(0, 0, 400)); }},
      {"impulse", [](SleepScene&, RigidBody& b, GameObject&) { b.AddForce(glm::vec3(0, 8, 0), ForceMode::Impulse); }},
      {"torque", [](SleepScene&, RigidBody& b, GameObject&) { b.AddTorque(glm::vec3(0, 50, 0), ForceMode::Impulse); }},
      {"velocity", [](SleepScene&, RigidBody& b, GameObject&) { b.SetVelocity(glm::vec3(2, 0, 0)); }},
      {"teleport", [](SleepScene&, RigidBody& b, GameObject&) { b.transform().SetPosition(glm::vec3(0, 3, 0)); }},
      {"floor removed", [](SleepScene&, RigidBody&, GameObject& f) { f.SetActive(false); }},
      {"floor moved away", [](SleepScene&, RigidBody&, GameObject& f) { f.transform().SetPosition(glm::vec3(0, -5, 0)); }},
      {"gravity turned off and on",
       [](SleepScene&, RigidBody& b, GameObject& f) {
         f.SetActive(false);
         b.SetUseGravity(false);
         b.SetUseGravity(true);
       }},
      {"kinematic and back",
       [](SleepScene&, RigidBody& b, GameObject& f) {
         b.SetKinematic(true);
         b.SetKinematic(false);
         f.SetActive(false);
       }},
      {"hit by a falling box",
       [](SleepScene& t, RigidBody&, GameObject&) {
         GameObject* o = t.Object("falling", glm::vec3(0.3f, 1.7f, 0));
         t.Box(o, glm::vec3(1.0f));
         t.Body(o, false, 20.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SleepScene scene;
    GameObject* floor = scene.Floor();
    RigidBody* box = scene.RestingBox("box");
    ASSERT_TRUE(scene.SettleAsleep(1));
    glm::vec3 slept = box->transform().position();
    glm::quat sleptRotation = box->transform().rotation();
    c.wake(scene, *box, *floor);
    scene.Step(20);
    EXPECT_TRUE(box->transform().position() != slept || box->transform().rotation() != sleptRotation);
  }
}

// With more colliders than one step looks at, a moved collider is still found at the next step,
// and a designer change of an unmoved one within one round of checks.
TEST_F(SleepTest, ChangesAreFoundInAWorldLargerThanOneRoundOfShapeChecks) {
  for (int i = 0; i < 700; ++i) Box(Object("idle", glm::vec3(100.0f + 3.0f * static_cast<float>(i), 0, 100)), glm::vec3(1.0f));
  GameObject* stream = Object("stream", glm::vec3(3, 0, 0));
  Body(stream, true);
  Sphere(stream, 0.2f, true);
  GameObject* block = Object("block", glm::vec3(-20, 0, 0));
  GameObject* zone = Object("zone", glm::vec3(-20, 0, 0), block);  // at the block's origin
  BoxCollider* box = Box(zone, glm::vec3(1.0f), true);
  zone->AddComponent<TriggerJournal>(&journal);
  Step(2);
  block->transform().SetPosition(glm::vec3(0));  // the parent moves: the child follows at once
  Step();
  EXPECT_EQ(Count("zone enter stream"), 0);
  box->size = glm::vec3(7.0f);  // now reaches the stream
  int steps = 0;
  while (Count("zone enter stream") == 0 && steps < 10) Step(), ++steps;
  EXPECT_EQ(Count("zone enter stream"), 1);
  EXPECT_LE(steps, 3);  // 703 colliders, 256 looked at per step
  block->transform().SetPosition(glm::vec3(-20, 0, 0));
  Step();
  EXPECT_EQ(Count("zone exit stream"), 1);
}

}  // namespace
}  // namespace fr::test
