// Rigid bodies: gravity, velocities, impulses, kinematic switching, teleports, compounds and
// colliders on children, determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "tests/physics/PhysicsTestKit.h"

namespace fr::test {
namespace {

class RigidBodyTest : public ::testing::Test, protected PhysicsScene {};

TEST_F(RigidBodyTest, GravityAcceleratesAFreeBody) {
  GameObject* o = Object("ball", glm::vec3(0, 100, 0));
  RigidBody* b = Body(o);
  Sphere(o, 0.5f);
  Step(50);  // one second
  EXPECT_NEAR(b->velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(o->transform().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(o->transform().position().x, 0.0f, 1e-6f);
  physics.SetGravity(glm::vec3(0.0f));
  glm::vec3 v = b->velocity();
  Step(10);
  EXPECT_NEAR(glm::distance(b->velocity(), v), 0.0f, 1e-5f);
  physics.SetGravity(glm::vec3(2.0f, 0, 0));
  Step(50);
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-3f);
}

TEST_F(RigidBodyTest, WithoutGravityAVelocityCarriesOn) {
  GameObject* o = Object("puck");
  RigidBody* b = Body(o);
  b->SetUseGravity(false);
  b->SetVelocity(glm::vec3(2, 0, 0));
  Step(50);
  EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-5f);
  EXPECT_NEAR(o->transform().position().y, 0.0f, 1e-6f);
}

TEST_F(RigidBodyTest, ImpulsesAndVelocityChangesFollowTheMass) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s along x after a push of 4 on a 2 kg body
  };
  for (Case c : {Case{ForceMode::Impulse, 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
    PhysicsScene s;
    GameObject* o = s.Object("crate");
    RigidBody* b = s.Body(o, false, 2.0f);
    s.Box(o, glm::vec3(1.0f));
    b->SetUseGravity(false);
    b->AddForce(glm::vec3(4, 0, 0), c.mode);
    EXPECT_NEAR(b->velocity().x, c.expected, 1e-5f);
    s.Step();
    EXPECT_NEAR(b->velocity().x, c.expected, 1e-5f);
  }
  // A force acts over one step: a = F / m for dt.
  GameObject* o = Object("pushed");
  RigidBody* b = Body(o, false, 2.0f);
  b->SetUseGravity(false);
  b->AddForce(glm::vec3(100, 0, 0));
  Step();
  EXPECT_NEAR(b->velocity().x, 100.0f / 2.0f * 0.02f, 1e-4f);
  Step();
  EXPECT_NEAR(b->velocity().x, 1.0f, 1e-4f);  // forces do not last beyond their step
}

TEST_F(RigidBodyTest, SwitchingToKinematicStopsTheBodyInThatStep) {
  GameObject* o = Object("truck", glm::vec3(0, 50, 0));
  RigidBody* b = Body(o);
  Box(o, glm::vec3(1.0f));
  b->SetVelocity(glm::vec3(5, 0, 3));
  Step(10);
  glm::vec3 at = o->transform().position();
  b->SetKinematic(true);
  EXPECT_EQ(b->velocity(), glm::vec3(0.0f));
  Step(20);
  EXPECT_EQ(o->transform().position(), at);
  EXPECT_EQ(b->velocity(), glm::vec3(0.0f));
  b->SetVelocity(glm::vec3(9, 9, 9));  // ignored while kinematic
  Step();
  EXPECT_EQ(o->transform().position(), at);
  // Back to dynamic: starts at rest from where it stands.
  b->SetKinematic(false);
  EXPECT_EQ(b->velocity(), glm::vec3(0.0f));
  Step();
  EXPECT_LT(o->transform().position().y, at.y);
  EXPECT_NEAR(o->transform().position().x, at.x, 1e-5f);
}

// Switches its body to kinematic from its physics step, before the world steps Bullet.
class BrakeOnStep : public Component {
 public:
  BrakeOnStep() { WantPhysicsStep(); }
  int when = 5;
  glm::vec3 heldAt{0.0f};
  void OnPhysicsStep() override {
    if (--when != 0) return;
    heldAt = transform().position();
    gameObject().GetComponent<RigidBody>()->SetKinematic(true);
  }
};

TEST_F(RigidBodyTest, KinematicSwitchDuringAPhysicsStepTakesEffectInThatStep) {
  GameObject* o = Object("car", glm::vec3(0, 20, 0));
  Body(o)->SetVelocity(glm::vec3(10, 0, 0));
  auto* brake = o->AddComponent<BrakeOnStep>();
  Step(5);
  EXPECT_EQ(o->transform().position(), brake->heldAt);
  Step(5);
  EXPECT_EQ(o->transform().position(), brake->heldAt);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesByMovePosition) {
  Floor();
  GameObject* crate = Object("crate", glm::vec3(0, 0.5f, 0));
  RigidBody* cb = Body(crate);
  Box(crate, glm::vec3(1.0f));
  GameObject* pusher = Object("pusher", glm::vec3(-2, 0.5f, 0));
  RigidBody* pb = Body(pusher, true);
  Box(pusher, glm::vec3(1.0f));
  Step(10);
  for (int i = 0; i < 60; ++i) {
    pb->MovePosition(pusher->transform().position() + glm::vec3(0.05f, 0, 0));
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);  // exactly where it was moved
  EXPECT_GT(crate->transform().position().x, 1.4f);               // pushed ahead of it
  EXPECT_GT(cb->contactImpulse(), 0.0f);                          // it rests on the floor
}

TEST_F(RigidBodyTest, SettingTheTransformOfADynamicBodyTeleportsItKeepingItsVelocity) {
  GameObject* o = Object("ball");
  RigidBody* b = Body(o);
  b->SetUseGravity(false);
  b->SetVelocity(glm::vec3(0, 0, 1));
  Step(5);
  o->transform().SetPosition(glm::vec3(30, 0, 0));
  Step();
  EXPECT_NEAR(o->transform().position().x, 30.0f, 1e-5f);
  EXPECT_NEAR(o->transform().position().z, 0.02f, 1e-5f);
  EXPECT_NEAR(b->velocity().z, 1.0f, 1e-5f);
}

TEST_F(RigidBodyTest, CompoundOfChildCollidersRestsOnTheFloorAtItsLowestShape) {
  Floor();
  GameObject* cart = Object("cart", glm::vec3(0, 3, 0));
  Body(cart, false, 10.0f);
  Box(cart, glm::vec3(2.0f, 0.5f, 1.0f));  // body at the object's origin
  GameObject* leg = Object("leg", glm::vec3(0, 2.0f, 0), cart);  // 1 m below the origin
  auto* capsule = leg->AddComponent<CapsuleCollider>();
  capsule->radius = 0.25f;
  capsule->height = 1.0f;
  leg->transform().SetLocalPosition(glm::vec3(0, -1.0f, 0));
  Step(250);
  // The leg's bottom (1.5 m below the cart origin) stands on the floor; it may tip over, so only
  // the lowest reachable heights are bounded.
  float y = cart->transform().position().y;
  EXPECT_GT(y, 0.2f);
  EXPECT_LT(y, 1.6f);
  EXPECT_EQ(capsule->attachedRigidbody(), cart->GetComponent<RigidBody>());
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(leg->transform().position() + glm::vec3(0, 0, -5), glm::vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider.Get(), capsule);
  EXPECT_EQ(hit.rigidbody.Get(), cart->GetComponent<RigidBody>());
}

TEST_F(RigidBodyTest, BodyAddedLaterTakesOverStaticCollidersAndGivesThemBackWhenRemoved) {
  GameObject* o = Object("rock", glm::vec3(0, 5, 0));
  auto* box = Box(o, glm::vec3(1.0f));
  Step(5);
  EXPECT_EQ(o->transform().position().y, 5.0f);  // static
  RigidBody* b = Body(o);
  EXPECT_EQ(box->attachedRigidbody(), b);
  Step(5);
  EXPECT_LT(o->transform().position().y, 5.0f);
  world.Destroy(b);
  Step(1);  // the body goes at the end of this frame
  float y = o->transform().position().y;
  Step(5);
  EXPECT_EQ(o->transform().position().y, y);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(RigidBodyTest, SameInputsGiveTheSameMotion) {
  auto run = [] {
    PhysicsScene s;
    s.Floor();
    std::vector<GameObject*> crates;
    for (int i = 0; i < 8; ++i) {
      GameObject* c = s.Object("c", glm::vec3(0.3f * i, 1.0f + 1.1f * i, 0.2f * i));
      s.Body(c);
      s.Box(c, glm::vec3(1.0f));
      crates.push_back(c);
    }
    s.Step(300);
    std::vector<float> out;
    for (GameObject* c : crates) {
      glm::vec3 p = c->transform().position();
      glm::quat q = c->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace fr::test
