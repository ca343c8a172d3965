// One physics step of a city-sized world (ground, 500 static buildings in 50 blocks, 50 trigger
// volumes, 10 moving bodies pushed around circles through some of the triggers, 2 driving
// vehicles): the engine's physics (transform sync, trigger bookkeeping and dispatch, vehicle
// controllers, one World frame) against the same world stepped with plain Bullet.
//
// Two scale cases against plain Bullet as well: N boxes resting on the ground (asleep once they
// settle, in both versions), and N static colliders around 10 bodies kept moving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace {

// Builds the same scene twice, once through the engine's components and once through bare Bullet
// calls, and times single steps of each. Both sides take positions, sizes and mover forces from
// City, or from the RestingAt and StaticAt grids, so a change there reaches both. Each benchmark
// first runs untimed steps to get past the start-up motion, then times one fixed step per
// iteration. The movers need a fresh push before every step: Orbiter gives it in the engine's step
// callback, PlainWorld::Push just ahead of stepSimulation.
constexpr float kDt = 0.02f;
// 200 steps of 0.02 s are 4 s of simulated time, enough for the vehicles to drop onto their
// springs and the movers to swing into their circles.
constexpr int kWarmUp = 200;

struct Box {
  glm::vec3 position;
  glm::vec3 size;
};

// The city, the same for both versions.
struct City {
  std::vector<Box> buildings;  // 500, in blocks of 10
  std::vector<Box> triggers;   // 50; the first 10 sit on the bodies' circles
  std::vector<glm::vec3> orbitCentres;  // 10
  std::vector<glm::vec3> vehicles;      // 2
  City() {
    // The inner loop runs along z, so ten consecutive entries share a column and form one block;
    // EngineCity relies on this order. Heights run from 10 to 34 m: i = 3, j = 4 gives 33 % 25 =
    // 8, so 18 m.
    for (int i = 0; i < 25; ++i)
      for (int j = 0; j < 20; ++j)
        buildings.push_back({glm::vec3(200.0f + 40.0f * i, 0, -400.0f + 40.0f * j),
                             glm::vec3(12, 10.0f + static_cast<float>((i * 7 + j * 3) % 25), 12)});
    // The centre goes up by half the height so that the base stands at y = 0, the ground's top
    // face: an 18 m building is centred at 9 m.
    for (auto& b : buildings) b.position.y = b.size.y / 2;
    // Centres are 12 m apart and the circles 8 m across, so neighbouring paths stay 4 m apart.
    // Each trigger sits at angle 0 of its circle, where the body passes once a turn.
    for (int k = 0; k < 10; ++k) {
      orbitCentres.push_back(glm::vec3(-60.0f + 12.0f * k, 0.5f, 60.0f));
      triggers.push_back({orbitCentres.back() + glm::vec3(4, 0.5f, 0), glm::vec3(2.5f)});
    }
    // Two rows of 20, at z = -420 and z = 400, just outside the building rows (-400 to 360). No
    // mover's circle comes near them.
    for (int k = 0; k < 40; ++k)
      triggers.push_back({glm::vec3(220.0f + 40.0f * (k % 20), 2, -420.0f + 820.0f * (k / 20)), glm::vec3(6, 4, 6)});
    vehicles = {glm::vec3(-100, 1, -100), glm::vec3(-40, 1, -100)};
  }
  // Where body k is pushed towards at time t (1 rad/s around its centre, radius 4).
  glm::vec3 Target(int k, float t) const {
    // Body k runs k radians ahead of body 0, so the bodies enter their triggers at different
    // times.
    float a = t + static_cast<float>(k);
    return orbitCentres[static_cast<size_t>(k)] + glm::vec3(4.0f * std::cos(a), 0, 4.0f * std::sin(a));
  }
  // A damped spring: a body at rest 1 m from its point is pushed with 300 N, and each m/s of speed
  // takes off 40 N. The vertical part is dropped so that gravity and ground contact alone decide
  // the height.
  static glm::vec3 Push(const glm::vec3& target, const glm::vec3& position, const glm::vec3& velocity) {
    glm::vec3 f = 300.0f * (target - position) - 40.0f * velocity;
    f.y = 0.0f;
    return f;
  }
};

// ---------------------------------------------------------------- the engine's version

class Orbiter : public fr::Component {
 public:
  // Keeps a reference to the city, which must therefore outlive the component; k picks both the
  // circle and the phase.
  Orbiter(const City& city, int k) : city_(city), k_(k) { WantPhysicsStep(); }
  // Needs a RigidBody on the same object, as the result of the lookup is used unchecked. The
  // target follows the world's fixed time, the counterpart of the time the plain versions add up
  // themselves.
  void OnPhysicsStep() override {
    auto* rb = gameObject().GetComponent<fr::RigidBody>();
    glm::vec3 target = city_.Target(k_, static_cast<float>(time().fixedTime));
    rb->AddForce(City::Push(target, transform().position(), rb->velocity()));
  }

 private:
  const City& city_;
  int k_;
};

// Counts the steps with something inside, like a fire does.
class StayCounter : public fr::Component {
 public:
  // Runs from the world's first step, warm-up included, and is not reset before timing.
  int stays = 0;
  void OnTriggerStay(fr::Collider&) override { ++stays; }
};

// The city is declared before the world so that it is destroyed after it: the Orbiters in the
// world refer to it.
struct EngineCity {
  City city;
  fr::World world;
  EngineCity() {
    GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<fr::BoxCollider>()->size = glm::vec3(4000, 1, 4000);
    // Steps through the buildings ten at a time, giving 50 parents; the inner loop needs the count
    // to be a multiple of ten.
    for (size_t b = 0; b < city.buildings.size(); b += 10) {
      GameObject* block = world.CreateObject("block");
      // The parent stands at its first building's x and z, with the height multiplied away to 0.
      block->transform().SetPosition(city.buildings[b].position * glm::vec3(1, 0, 1));
      for (size_t i = b; i < b + 10; ++i) {
        GameObject* o = world.CreateObject("building", block);
        // Gets the building's city coordinates, not an offset from the block.
        o->transform().SetPosition(city.buildings[i].position);
        o->AddComponent<fr::BoxCollider>()->size = city.buildings[i].size;
      }
    }
    for (const Box& t : city.triggers) {
      GameObject* o = world.CreateObject("trigger");
      o->transform().SetPosition(t.position);
      auto* box = o->AddComponent<fr::BoxCollider>();
      box->size = t.size;
      box->isTrigger = true;
      o->AddComponent<StayCounter>();
    }
    for (int k = 0; k < 10; ++k) {
      GameObject* o = world.CreateObject("body");
      // Starts each body on its target for time 0, so the spring does not yank it at the first
      // step.
      o->transform().SetPosition(city.Target(k, 0.0f));
      o->AddComponent<fr::RigidBody>()->SetMass(10.0f);
      // Odd bodies are spheres and even ones boxes, the same split as in PlainCity.
      if (k % 2)
        o->AddComponent<fr::SphereCollider>()->radius = 0.5f;
      else
        o->AddComponent<fr::BoxCollider>();
      o->AddComponent<Orbiter>(city, k);
    }
    for (const glm::vec3& at : city.vehicles) {
      GameObject* o = world.CreateObject("vehicle");
      o->transform().SetPosition(at);
      auto* box = o->AddComponent<fr::BoxCollider>();
      box->size = glm::vec3(1.8f, 0.6f, 4.2f);
      // With the centre of mass set to -0.3 below, the box centre lies 0.5 m above it. PlainCity
      // builds the same offset into its compound shape.
      box->center = glm::vec3(0, 0.2f, 0);
      auto* vc = o->AddComponent<fr::VehicleController>();
      // Player input is switched off so that the constant throttle and steering below drive the
      // car; PlainCity::Step repeats 0.5 and 0.6 as factors.
      vc->usePlayerInput = false;
      vc->maxSpeed = 60.0f;
      vc->input.throttle = 0.5f;
      vc->input.steer = 0.6f;
      // Comes after the VehicleController is added, because nothing here adds a RigidBody to the
      // vehicle explicitly.
      o->GetComponent<fr::RigidBody>()->SetCenterOfMass(glm::vec3(0, -0.3f, 0));
    }
  }
  using GameObject = fr::GameObject;
};

void BM_CityStep_Engine(benchmark::State& state) {
  EngineCity c;
  for (int i = 0; i < kWarmUp; ++i) c.world.Step(kDt);
  for (auto _ : state) c.world.Step(kDt);
  auto& physics = fr::PhysicsWorld::Of(c.world);
  state.counters["triggerPairs"] = static_cast<double>(physics.triggerPairCount());
  // The stays include those of the warm-up, so they are divided by the physics world's step count
  // and not by the timed iterations.
  int stays = 0;
  for (auto* s : c.world.FindObjectsOfType<StayCounter>()) stays += s->stays;
  state.counters["staysPerStep"] = stays / static_cast<double>(physics.stepCount());
}
BENCHMARK(BM_CityStep_Engine)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- plain Bullet

class PlainRaycaster final : public btVehicleRaycaster {
 public:
  // Stores references only; the world and the chassis must outlive the raycaster.
  PlainRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
  // Bullet's vehicle calls this for each wheel and takes a null return as a wheel in the air; the
  // result is filled in only on a hit.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& f, const btVector3& t, const btCollisionObject& self) : ClosestRayResultCallback(f, t), self_(self) {}
      // Replaces Bullet's group and mask test. The car's own chassis is skipped, or the wheel rays
      // could hit it, and so are objects without contact response, or the wheels would ride up on
      // trigger boxes.
      bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != &self_ && o->hasContactResponse();
      }
      const btCollisionObject& self_;
    } cb(from, to, chassis_);
    // Selects the GJK convex cast in place of Bullet's default ray test for convex shapes; it has
    // to be set before rayTest, which reads it.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    // The fraction runs from 0 at the ray's start to 1 at its end; the vehicle derives the
    // suspension length from it.
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

// A plain Bullet world and the helpers both plain versions place their objects with.
struct PlainWorld {
  // Declaration order matters: the world uses the four objects above it and must be destroyed
  // before them. Shapes come before bodies so that the bodies go first.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  // Bullet by default refreshes the bounding boxes of all objects every step; with this off,
  // static and sleeping ones are passed over.
  PlainWorld() { world.setForceUpdateAllAabbs(false); }
  // The bodies are freed before the world is, so they are taken out of it here while both still
  // exist.
  ~PlainWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  // Bullet wants half extents, so a 12 m wide building passes 6. The vector keeps ownership; the
  // returned pointer may be shared by many bodies.
  btBoxShape* BoxShape(const glm::vec3& size) {
    auto s = std::make_unique<btBoxShape>(btVector3(size.x / 2, size.y / 2, size.z / 2));
    auto* raw = s.get();
    shapes.push_back(std::move(s));
    return raw;
  }
  // Mass 0 makes a static body, which needs no inertia. The returned pointer stays valid as the
  // vector grows, since only the owning pointers move.
  btRigidBody* Add(btCollisionShape* shape, const glm::vec3& at, float mass, int flags = 0) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
    auto b = std::make_unique<btRigidBody>(info);
    // Adds to the existing flags, because Bullet has already marked a body of mass 0 as static and
    // a plain assignment would clear that.
    b->setCollisionFlags(b->getCollisionFlags() | flags);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
    return bodies.back().get();
  }
  // Pushes each mover towards its point on the city's circles, as the engine's Orbiter does.
  void Push(const City& city, const std::vector<btRigidBody*>& movers, float time) {
    // The index chooses the circle, so movers must be listed in the order they were created.
    for (size_t k = 0; k < movers.size(); ++k) {
      btRigidBody* b = movers[k];
      const btVector3& p = b->getWorldTransform().getOrigin();
      const btVector3& v = b->getLinearVelocity();
      glm::vec3 f = City::Push(city.Target(static_cast<int>(k), time), glm::vec3(p.x(), p.y(), p.z()),
                               glm::vec3(v.x(), v.y(), v.z()));
      // Applying a force does not wake a sleeping Bullet body, so it is activated first.
      b->activate();
      b->applyCentralForce(btVector3(f.x, f.y, f.z));
    }
  }
};

// Vehicles are declared after the raycasters they point to, so they are destroyed first; the
// bodies in the base class outlast both.
struct PlainCity : PlainWorld {
  City city;
  std::vector<btRigidBody*> movers;
  std::vector<std::unique_ptr<PlainRaycaster>> raycasters;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  float time = 0.0f;

  PlainCity() {
    Add(BoxShape(glm::vec3(4000, 1, 4000)), glm::vec3(0, -0.5f, 0), 0);
    for (const Box& b : city.buildings) Add(BoxShape(b.size), b.position, 0);
    for (const Box& t : city.triggers)
      Add(BoxShape(t.size), t.position, 0, btCollisionObject::CF_NO_CONTACT_RESPONSE);
    auto sphere = std::make_unique<btSphereShape>(0.5f);
    btCollisionShape* ball = sphere.get();
    shapes.push_back(std::move(sphere));
    btCollisionShape* cube = BoxShape(glm::vec3(1));
    for (int k = 0; k < 10; ++k) movers.push_back(Add(k % 2 ? ball : cube, city.Target(k, 0.0f), 10.0f));
    // A Bullet body's origin is its centre of mass, so the box is raised 0.5 m inside a compound
    // and the body placed 0.3 m lower. For a vehicle at y = 1 the box centre is 0.7 + 0.5 = 1.2,
    // as in EngineCity.
    auto chassis = std::make_unique<btCompoundShape>();
    chassis->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)),
                           BoxShape(glm::vec3(1.8f, 0.6f, 4.2f)));
    btCollisionShape* chassisShape = chassis.get();
    shapes.push_back(std::move(chassis));
    for (const glm::vec3& at : city.vehicles) {
      btRigidBody* body = Add(chassisShape, at + glm::vec3(0, -0.3f, 0), 1500.0f);
      // Keeps the car from falling asleep, since engine force alone would not wake it.
      body->setActivationState(DISABLE_DEACTIVATION);
      btRaycastVehicle::btVehicleTuning tuning;
      tuning.m_suspensionStiffness = 30.0f;
      tuning.m_suspensionCompression = 4.4f;
      tuning.m_suspensionDamping = 2.3f;
      tuning.m_frictionSlip = 2.5f;
      tuning.m_maxSuspensionTravelCm = 30.0f;
      // The limit for each wheel is twice the car's weight, 29,430 N.
      tuning.m_maxSuspensionForce = 1500.0f * 9.81f * 2.0f;
      raycasters.push_back(std::make_unique<PlainRaycaster>(world, *body));
      auto v = std::make_unique<btRaycastVehicle>(tuning, body, raycasters.back().get());
      // Axis indices for right, up and forward: x, y and z.
      v->setCoordinateSystem(0, 1, 2);
      // Wheels 0 and 1 are the front pair at z = 1.3, wheels 2 and 3 the rear; Step steers and
      // drives by these indices.
      for (int i = 0; i < 4; ++i) {
        btVector3 p(i % 2 ? 0.8f : -0.8f, 0.3f, i < 2 ? 1.3f : -1.3f);
        v->addWheel(p, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.4f, tuning, i < 2);
        // Applies the sideways tyre force closer to the height of the centre of mass, so the car
        // leans less in its constant turn.
        v->getWheelInfo(i).m_rollInfluence = 0.1f;
      }
      // Registered as an action, the vehicle is updated by the world within each step.
      world.addAction(v.get());
      vehicles.push_back(std::move(v));
    }
  }
  // Runs before the base destructor and before the vehicles are freed, so the world is not left
  // with pointers to dead actions.
  ~PlainCity() {
    for (auto& v : vehicles) world.removeAction(v.get());
  }
  void Step() {
    Push(city, movers, time);
    for (auto& v : vehicles) {
      // Steering input 0.6 times 0.6 rad gives 0.36 rad on each front wheel.
      v->setSteeringValue(0.6f * 0.6f, 0);
      v->setSteeringValue(0.6f * 0.6f, 1);
      // Half of 9,000 N split over two rear wheels: 2,250 N each.
      v->applyEngineForce(0.5f * 9000.0f / 2, 2);
      v->applyEngineForce(0.5f * 9000.0f / 2, 3);
    }
    // With zero substeps Bullet advances by exactly the time passed in, so one call is one step,
    // without accumulation or interpolation.
    world.stepSimulation(kDt, 0, kDt);
    time += kDt;
  }
};

void BM_CityStep_PlainBullet(benchmark::State& state) {
  PlainCity c;
  for (int i = 0; i < kWarmUp; ++i) c.Step();
  for (auto _ : state) c.Step();
}
BENCHMARK(BM_CityStep_PlainBullet)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- scale cases

// Where resting box i of n stands: a square grid, 2 m apart, just above the ground.
glm::vec3 RestingAt(int i, int n) {
  // The side is rounded up so that all boxes fit: 1,000 boxes give 32 columns, the last row
  // holding 8. Unit boxes 2 m apart leave 1 m gaps, so they do not touch.
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  return glm::vec3(2.0f * static_cast<float>(i % side), 0.6f, 2.0f * static_cast<float>(i / side));
}

// Where static box i stands: a grid 5 m apart around the origin, away from the movers.
glm::vec3 StaticAt(int i) {
  // Rows of 100 from x = 100: box 250 stands at x = 350, z = -240. The 2 m cubes centred at y = 1
  // rest on the ground.
  return glm::vec3(100.0f + 5.0f * static_cast<float>(i % 100), 1.0f, -250.0f + 5.0f * static_cast<float>(i / 100));
}

// The 4 km ground of the scale cases, top face at y = 0.
void AddGround(fr::World& world) {
  fr::GameObject* ground = world.CreateObject("ground");
  ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
  ground->AddComponent<fr::BoxCollider>()->size = glm::vec3(4000, 1, 4000);
}

// Settles the boxes (they fall 0.1 m and rest; both versions put them to sleep after 2 s).
constexpr int kSettle = 250;

void BM_RestingBodies_Engine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fr::World world;
  AddGround(world);
  for (int i = 0; i < n; ++i) {
    fr::GameObject* o = world.CreateObject("box");
    o->transform().SetPosition(RestingAt(i, n));
    o->AddComponent<fr::RigidBody>();
    o->AddComponent<fr::BoxCollider>();
  }
  // 250 steps are 5 s, well beyond the fall and the 2 s before sleep, so the timed loop measures a
  // world at rest.
  for (int i = 0; i < kSettle; ++i) world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
  state.counters["sleeping"] = static_cast<double>(fr::PhysicsWorld::Of(world).sleepingBodyCount());
}
BENCHMARK(BM_RestingBodies_Engine)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RestingBodies_PlainBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PlainWorld plain;
  plain.Add(plain.BoxShape(glm::vec3(4000, 1, 4000)), glm::vec3(0, -0.5f, 0), 0);
  btCollisionShape* cube = plain.BoxShape(glm::vec3(1));
  for (int i = 0; i < n; ++i) plain.Add(cube, RestingAt(i, n), 1.0f);
  for (int i = 0; i < kSettle; ++i) plain.world.stepSimulation(kDt, 0, kDt);
  for (auto _ : state) plain.world.stepSimulation(kDt, 0, kDt);
  int sleeping = 0;
  // Static bodies have an inverse mass of 0, which leaves the ground out of the count.
  for (auto& b : plain.bodies) sleeping += b->getInvMass() > 0 && b->getActivationState() == ISLAND_SLEEPING;
  state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_RestingBodies_PlainBullet)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StaticColliders_Engine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // Declared before the world because the Orbiters refer to it; its buildings and triggers are not
  // placed here.
  City city;  // for the movers' circles
  fr::World world;
  AddGround(world);
  for (int i = 0; i < n; ++i) {
    fr::GameObject* o = world.CreateObject("static");
    o->transform().SetPosition(StaticAt(i));
    o->AddComponent<fr::BoxCollider>()->size = glm::vec3(2);
  }
  for (int k = 0; k < 10; ++k) {
    fr::GameObject* o = world.CreateObject("body");
    o->transform().SetPosition(city.Target(k, 0.0f));
    o->AddComponent<fr::RigidBody>()->SetMass(10.0f);
    // All ten movers are boxes here, matched by the single cube shape of the plain version.
    o->AddComponent<fr::BoxCollider>();
    o->AddComponent<Orbiter>(city, k);
  }
  for (int i = 0; i < kWarmUp; ++i) world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
}
BENCHMARK(BM_StaticColliders_Engine)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_StaticColliders_PlainBullet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  City city;
  PlainWorld plain;
  plain.Add(plain.BoxShape(glm::vec3(4000, 1, 4000)), glm::vec3(0, -0.5f, 0), 0);
  btCollisionShape* block = plain.BoxShape(glm::vec3(2));
  for (int i = 0; i < n; ++i) plain.Add(block, StaticAt(i), 0);
  btCollisionShape* cube = plain.BoxShape(glm::vec3(1));
  std::vector<btRigidBody*> movers;
  for (int k = 0; k < 10; ++k) movers.push_back(plain.Add(cube, city.Target(k, 0.0f), 10.0f));
  float time = 0.0f;
  // Forces go in before the step, because Bullet clears them at its end; time moves on last, so
  // each push uses the time at the step's start.
  auto step = [&] {
    plain.Push(city, movers, time);
    plain.world.stepSimulation(kDt, 0, kDt);
    time += kDt;
  };
  for (int i = 0; i < kWarmUp; ++i) step();
  for (auto _ : state) step();
}
BENCHMARK(BM_StaticColliders_PlainBullet)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
