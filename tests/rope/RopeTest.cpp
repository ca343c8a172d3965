// Rope: connection kinds, run-time body switches, hiding and showing, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeConnection.h"

namespace fr {
namespace {

using Type = RopeConnectionType;

// World is declared first because the physics, hose and rope initialisers below all use it. The
// raw pointers refer to objects made by that world, so they are good only while the scene lives.
// Ten segments over 5 m give eleven particles 0.5 m apart, the numbers several tests measure
// against.
struct HoseScene {
  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  GameObject* hose = world.CreateObject("WaterPipe");
  Rope* rope = hose->AddComponent<Rope>();

  HoseScene() {
    rope->segments = 10;
    rope->length = 5.0f;
  }
  GameObject* Point(const char* name, glm::vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
  // Kinematic bodies stand for hands or trucks that the rope cannot move; dynamic ones feel both
  // the rope and gravity.
  RigidBody* Body(const char* name, glm::vec3 at, bool kinematic, float mass = 1.0f) {
    GameObject* o = Point(name, at);
    o->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    auto* b = o->AddComponent<RigidBody>();
    b->SetMass(mass);
    b->SetKinematic(kinematic);
    return b;
  }
  // Each connection becomes a component on the hose itself, in call order, which the index test
  // relies on. Fields are written directly because this happens before the first step; later
  // changes go through SetRigidbody.
  RopeConnection* Connect(Type type, float location, RigidBody* body, GameObject* transform = nullptr) {
    auto* c = hose->AddComponent<RopeConnection>();
    c->type = type;
    c->ropeLocation = location;
    c->rigidbody = body;
    c->transformTarget = transform;
    return c;
  }
  // Runs fixed physics steps directly instead of frames, so a test's length is a plain step count:
  // 50 steps are one second.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(world.time().fixedDeltaTime);
  }
  glm::vec3 End() const { return rope->positions().back(); }
};

TEST(RopeTest, IsLaidOutBetweenItsEndsAndHangsWithinItsLength) {
  HoseScene s;
  GameObject* truck = s.Point("Truck", {0, 5, 0});
  RigidBody* hands = s.Body("Hands", {4, 5, 0}, true);
  s.Connect(Type::PinRopeToTransform, 0.0f, nullptr, truck);
  s.Connect(Type::TwoWayCouplingBetweenRigidbodyAndRope, 1.0f, hands);
  // One step is enough to lay the rope out and put its held ends exactly on their targets, hence
  // the exact comparisons below.
  s.Steps(1);
  ASSERT_EQ(s.rope->particleCount(), 11);
  EXPECT_FLOAT_EQ(s.rope->restLength(), 5.0f);
  EXPECT_EQ(s.rope->positions().front(), glm::vec3(0, 5, 0));
  EXPECT_EQ(s.End(), glm::vec3(4, 5, 0));
  s.Steps(200);
  // Both ends stay held; the middle sags below them; the chain keeps (about) its length.
  EXPECT_EQ(s.rope->positions().front(), glm::vec3(0, 5, 0));
  EXPECT_NEAR(glm::distance(s.End(), glm::vec3(4, 5, 0)), 0.0f, 1e-5f);
  // Two straight 2.5 m halves over a 4 m gap would drop 1.5 m, to a height of 3.5. The limit of
  // 4.5 therefore leaves room for the flatter curve of a hanging chain.
  EXPECT_LT(s.rope->PositionAt(0.5f).y, 4.5f);
  EXPECT_NEAR(s.rope->currentLength(), 5.0f, 0.1f);
  EXPECT_GT(s.rope->particleMass(), 0.0f);
}

TEST(RopeTest, ConnectionsSwitchBodiesAtRunTimeAndTheRopeFollows) {
  HoseScene s;
  GameObject* truck = s.Point("Truck", {0, 5, 0});
  RigidBody* hands = s.Body("FireFighterHands", {4, 5, 0}, true);
  RigidBody* rcTruck = s.Body("RCTruckPipePoint", {-2, 5, 3}, true);
  s.Connect(Type::PinRopeToTransform, 0.0f, nullptr, truck);
  RopeConnection* end = s.Connect(Type::TwoWayCouplingBetweenRigidbodyAndRope, 1.0f, hands);
  // The offset lifts the attachment 0.1 m above the body's position, so the end is expected at
  // height 5.1 and not 5.
  end->localConnectionPoint = {0, 0.1f, 0};
  s.Steps(100);
  EXPECT_NEAR(glm::distance(s.End(), glm::vec3(4, 5.1f, 0)), 0.0f, 1e-5f);

  // The new target shows in connectedObject at once, and a single step carries the end over to it.
  // The new point is about 3.6 m from the truck, within reach of the 5 m rope.
  end->SetRigidbody(rcTruck);
  EXPECT_EQ(end->connectedObject(), &rcTruck->gameObject());
  s.Steps(1);
  EXPECT_NEAR(glm::distance(s.End(), glm::vec3(-2, 5.1f, 3)), 0.0f, 1e-5f);
  s.Steps(200);
  // The rest of the rope has come over: every particle is within the rope's length of the truck
  // and the neighbour of the end is one segment from it.
  const auto& p = s.rope->positions();
  const float segment = 5.0f / 10.0f;
  EXPECT_NEAR(glm::distance(p[p.size() - 2], p.back()), segment, 0.05f);
  for (const glm::vec3& q : p) EXPECT_LT(glm::distance(q, glm::vec3(0, 5, 0)), 5.05f);
  // Position 0.9 is one 0.5 m segment short of the end, so 0.6 allows 0.1 m of slack.
  EXPECT_LT(glm::distance(s.rope->PositionAt(0.9f), glm::vec3(-2, 5.1f, 3)), 0.6f);

  end->SetRigidbody(nullptr);  // detached: the end falls free
  // One second of falling has to bring the end from 5.1 to below 4.
  s.Steps(50);
  EXPECT_LT(s.End().y, 4.0f);
}

TEST(RopeTest, TwoWayCouplingHoldsADynamicBodyUpAndTheBodyPullsTheRope) {
  HoseScene s;
  GameObject* hook = s.Point("Hook", {0, 10, 0});
  // The load starts exactly 4 m under the hook, equal to the length set next, so the rope is taut
  // from the start.
  RigidBody* load = s.Body("Load", {0, 6, 0}, false, 2.0f);
  s.rope->length = 4.0f;
  s.Connect(Type::PinRopeToTransform, 0.0f, nullptr, hook);
  s.Connect(Type::TwoWayCouplingBetweenRigidbodyAndRope, 1.0f, load);
  s.Steps(250);  // five seconds: free fall would have taken it 120 m down
  const glm::vec3 at = load->transform().position();
  EXPECT_NEAR(glm::distance(at, glm::vec3(0, 10, 0)), 4.0f, 0.25f);
  EXPECT_LT(glm::length(load->velocity()), 1.0f);
  // A dynamic body and the rope end pull on each other, so they agree within a tolerance and not
  // exactly as with a kinematic body.
  EXPECT_NEAR(glm::distance(s.End(), at), 0.0f, 0.3f);

  // A kick sideways swings it on the rope instead of flying off.
  load->SetVelocity({6, 0, 0});
  // In these two seconds a free body at 6 m/s would travel 12 m sideways; the rope must keep it
  // within 4.4 m, a tenth over its length.
  s.Steps(100);
  EXPECT_LT(glm::distance(load->transform().position(), glm::vec3(0, 10, 0)), 4.4f);
}

TEST(RopeTest, PinTransformPlacesTheObjectAndPullDrivesTheBodyToTheRope) {
  HoseScene s;
  GameObject* truck = s.Point("Truck", {0, 5, 0});
  GameObject* nozzle = s.Point("Nozzle", {0, 0, 0});
  RigidBody* follower = s.Body("Follower", {3, 1, 0}, false);
  // With gravity off, the follower's weight cannot hold it away from the rope, so the distance
  // below measures the pull alone.
  follower->SetUseGravity(false);
  s.Connect(Type::PinRopeToTransform, 0.0f, nullptr, truck);
  RopeConnection* pin = s.Connect(Type::PinTransformToRope, 1.0f, nullptr, nozzle);
  RopeConnection* pull = s.Connect(Type::PullRigidbodyToRope, 0.5f, follower);
  s.Steps(150);
  EXPECT_NEAR(glm::distance(nozzle->transform().position(), s.End()), 0.0f, 0.15f);
  EXPECT_LT(glm::distance(follower->transform().position(), s.rope->PositionAt(0.5f)), 0.3f);
  EXPECT_LT(nozzle->transform().position().y, 5.0f);  // hangs below the truck
  // Whether a body is used follows from the kind of connection: pinning a transform needs only the
  // object, pulling needs the body.
  EXPECT_FALSE(pin->usesRigidbody());
  EXPECT_TRUE(pull->usesRigidbody());
}

TEST(RopeTest, FirstConnectionOfAKindGivesItsIndex) {
  HoseScene s;
  s.Connect(Type::PinRopeToTransform, 0.0f, nullptr);
  s.Connect(Type::PullRigidbodyToRope, 0.5f, nullptr);
  s.Connect(Type::TwoWayCouplingBetweenRigidbodyAndRope, 1.0f, nullptr);
  // The connection on the child object counts as the hose's fourth. It has the same kind as the
  // third, so the search must return the earlier one, at index 2.
  GameObject* child = s.world.CreateObject("Inner", s.hose);
  child->AddComponent<RopeConnection>()->type = Type::TwoWayCouplingBetweenRigidbodyAndRope;
  child->SetActive(false);  // inactive connections are listed too
  EXPECT_EQ(s.rope->connections().size(), 4u);
  EXPECT_EQ(s.rope->connections(false).size(), 3u);
  int index = -1;
  EXPECT_EQ(s.rope->FirstConnection(Type::TwoWayCouplingBetweenRigidbodyAndRope, &index), s.rope->connections()[2]);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(s.rope->FirstConnection(Type::PinTransformToRope, &index), nullptr);
  EXPECT_EQ(index, 2);  // untouched when there is none

  // A nested rope keeps its own connections.
  GameObject* nested = s.world.CreateObject("Nested", s.hose);
  // A connection belongs to the nearest rope above it, so the one added here leaves the hose's
  // count at four.
  nested->AddComponent<Rope>();
  auto* own = nested->AddComponent<RopeConnection>();
  EXPECT_EQ(own->rope(), nested->GetComponent<Rope>());
  EXPECT_EQ(s.rope->connections().size(), 4u);
}

TEST(RopeTest, HiddenRopeStopsAndIsLaidOutAfreshWhenShown) {
  HoseScene s;
  GameObject* truck = s.Point("Truck", {0, 5, 0});
  RigidBody* hands = s.Body("Hands", {4, 5, 0}, true);
  s.Connect(Type::PinRopeToTransform, 0.0f, nullptr, truck);
  RopeConnection* end = s.Connect(Type::TwoWayCouplingBetweenRigidbodyAndRope, 1.0f, hands);
  s.Steps(100);
  s.hose->SetActive(false);
  // The positions are copied, so the later comparison is with the state at the moment of hiding
  // and not with the live vector.
  const std::vector<glm::vec3> frozen = s.rope->positions();
  s.Steps(20);
  EXPECT_EQ(s.rope->positions(), frozen);

  RigidBody* far = s.Body("Far", {0, 5, -4}, true);
  // The target changes while the rope is hidden, so nothing can follow it until the rope is shown
  // again.
  end->SetRigidbody(far);
  s.hose->SetActive(true);
  s.Steps(1);
  // Without a fresh layout the count would carry on from the hundred steps run before hiding.
  EXPECT_EQ(s.rope->stepsSinceBuild(), 1);
  // Laid on the straight line from the truck to the new end, then one step of sag.
  EXPECT_NEAR(s.rope->PositionAt(0.5f).x, 0.0f, 1e-4f);
  // The midpoint between z 0 and z -4 is -2. Before hiding, the middle hung near x 2, so x 0 above
  // shows that no old shape is left.
  EXPECT_NEAR(s.rope->PositionAt(0.5f).z, -2.0f, 0.05f);
  EXPECT_EQ(s.End(), glm::vec3(0, 5, -4));
}

TEST(RopeTest, WithoutConnectedEndsItUsesItsSpawnPointsAndFillsItsLine) {
  HoseScene s;
  // A length of zero takes the length from the spawn points: two legs of 2 m make 4 m.
  s.rope->length = 0.0f;
  s.rope->spawnPoints = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
  // Without gravity the rope stays on the laid path, so its corner can be checked after a step.
  s.rope->gravityScale = 0.0f;
  s.hose->transform().SetPosition({0, 3, 0});
  auto* line = s.hose->AddComponent<LineRenderer>();
  s.rope->line = line;
  s.Steps(1);
  EXPECT_FLOAT_EQ(s.rope->restLength(), 4.0f);
  // Halfway along 4 m is the corner, local (2, 0, 0). The object's height of 3 is added because
  // spawn points are relative to it.
  EXPECT_NEAR(glm::distance(s.rope->PositionAt(0.5f), glm::vec3(2, 3, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(line->positions(), s.rope->positions());
}

TEST(RopeTest, SameInputsGiveTheSameRope) {
  auto run = [] {
    HoseScene s;
    GameObject* hook = s.Point("Hook", {0, 10, 0});
    // The load starts about 3.6 m from the hook on a 5 m rope, so it falls through slack before
    // the rope catches it, which exercises more than a resting load would.
    RigidBody* load = s.Body("Load", {3, 8, 0}, false, 3.0f);
    s.Connect(Type::PinRopeToTransform, 0.0f, nullptr, hook);
    s.Connect(Type::TwoWayCouplingBetweenRigidbodyAndRope, 1.0f, load);
    s.Steps(120);
    // The lambda returns the vector by value, so the result outlives the scene that is destroyed
    // here.
    return s.rope->positions();
  };
  // Each run builds its own world, and the comparison is exact, so even a difference in the last
  // bit of a coordinate fails.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace fr
