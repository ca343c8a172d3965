/*
 * Wraps a Bullet raycast vehicle that is built on demand around the object's rigid body. Each
 * physics step first makes sure the vehicle fits the current body, then refreshes the wheel
 * settings, reads the input, applies crash rebound and air drag, and sets steering, engine and
 * brake values. Bullet's action turns those values into wheel forces and ends with the speed cap.
 * The late update poses the wheel models from the resulting wheel state.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/VehicleSettings.h"

namespace fr {
namespace {

// Wheel rays see solid colliders only, never the vehicle itself.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDiscreteDynamicsWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Solid final : RayQuery::Filter {
      Solid(const btCollisionObject& self) : self_(self), body_(PhysicsWorld::BodyOf(self)) {}
      bool Accept(const btCollisionObject& o) const override {
        if (&o == &self_ || !PhysicsWorld::IsSolid(o)) return false;
        // Comparing the owning RigidBody as well skips other collision objects that belong to the
        // same vehicle.
        return !body_ || PhysicsWorld::BodyOf(o) != body_;
      }
      const btCollisionObject& self_;
      RigidBody* body_;
    };
    RayQuery::Hit hit;
    if (!RayQuery::Closest(world_, from, to, Solid(chassis_), hit)) return nullptr;
    result.m_hitPointInWorld = hit.point;
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    // Bullet takes a non-null result as ground contact for the wheel.
    return const_cast<btCollisionObject*>(hit.object);
  }

 private:
  btDiscreteDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace

// The raycast vehicle, plus the speed limit applied after its own impulses in every step.
class VehicleController::Chassis final : public btRaycastVehicle {
 public:
  Chassis(const btVehicleTuning& tuning, btRigidBody* body, btVehicleRaycaster* raycaster,
          const VehicleController& owner)
      : btRaycastVehicle(tuning, body, raycaster), owner_(owner) {}

  void updateAction(btCollisionWorld* world, btScalar step) override {
    // A kinematic chassis has no mass for the suspension to carry: the wheels wait.
    btRigidBody* body = getRigidBody();
    if (body->isStaticOrKinematicObject()) return;
    btRaycastVehicle::updateAction(world, step);
    const btMatrix3x3& basis = body->getWorldTransform().getBasis();
    btVector3 up = basis.getColumn(1);
    btVector3 v = body->getLinearVelocity();
    // Only motion in the chassis plane is capped; speed along the chassis up axis, as in a fall or
    // a jump, is put back unchanged.
    btVector3 vertical = up * v.dot(up);
    btVector3 planar = v - vertical;
    float forward = std::max(owner_.maxSpeed, 0.0f);
    float backward = std::min(std::max(owner_.maxReverseSpeed, 0.0f), forward);
    // Limits are in km/h and Bullet works in m/s: 200 becomes about 55.6, and 30 in reverse about
    // 8.3.
    float limit = (planar.dot(basis.getColumn(2)) >= 0.0f ? forward : backward) / 3.6f;
    float len = planar.length();
    if (len > limit) body->setLinearVelocity(vertical + planar * (limit / len));
  }

 private:
  const VehicleController& owner_;
};

VehicleController::VehicleController() {
  WantPhysicsStep();
  WantLateUpdate();
}

VehicleController::~VehicleController() { DropVehicle(); }

RigidBody* VehicleController::rigidbody() const { return gameObject().GetComponent<RigidBody>(); }

void VehicleController::OnCreate() {
  physics_ = &PhysicsWorld::Of(world());
  if (!rigidbody()) gameObject().AddComponent<RigidBody>()->SetMass(1500.0f);
}

void VehicleController::OnDisable() { DropVehicle(); }

void VehicleController::DropVehicle() {
  // The action must leave the physics world before the vehicle is destroyed, or the world would
  // keep a dangling pointer. The raycaster goes after the vehicle that points to it.
  if (vehicle_ && physics_) physics_->RemoveAction(vehicle_.get());
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
}

// Returns true only when a vehicle exists on the current Bullet body and is registered as an
// action. If the body was replaced or the action was lost, the vehicle is rebuilt.
bool VehicleController::EnsureVehicle() {
  RigidBody* rb = rigidbody();
  if (!rb || !physics_) return false;
  btRigidBody* body = physics_->BulletBody(*rb);
  if (!body) {
    DropVehicle();
    return false;
  }
  if (vehicle_ && chassis_ == body && physics_->HasAction(vehicle_.get())) return true;
  DropVehicle();

  // Measured once and kept across rebuilds, because OnLateUpdate moves the wheel models and a
  // second measurement would take a sprung position as the rest position. Later changes to
  // wheelTrack, wheelBase or wheelHeight therefore have no effect.
  if (!wheelsPlaced_) {
    // Where the wheels are now, in the object's frame (world units, object axes).
    Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    const Ref<GameObject>* models[kWheels] = {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel};
    const glm::vec3 layout[kWheels] = {{-0.5f * wheelTrack, wheelHeight, 0.5f * wheelBase},
                                       {0.5f * wheelTrack, wheelHeight, 0.5f * wheelBase},
                                       {-0.5f * wheelTrack, wheelHeight, -0.5f * wheelBase},
                                       {0.5f * wheelTrack, wheelHeight, -0.5f * wheelBase}};
    glm::quat inv = glm::inverse(t.rotation());
    for (int i = 0; i < kWheels; ++i) {
      GameObject* m = models[i]->Get();
      // Model offsets are already in world units and only need rotating into the object's frame;
      // the layout is local and needs the scale. With scale 2 and a track of 1.6, the wheels sit
      // at x = -1.6 and 1.6.
      wheelCentres_[i] = m ? inv * (m->transform().position() - t.position()) : layout[i] * scale;
    }
    wheelsPlaced_ = true;
  }

  btRaycastVehicle::btVehicleTuning tuning;
  raycaster_ = std::make_unique<WheelRaycaster>(physics_->bullet(), *body);
  vehicle_ = std::make_unique<Chassis>(tuning, body, raycaster_.get(), *this);
  // Right is x, up is y and forward is z, matching the basis columns that updateAction reads.
  vehicle_->setCoordinateSystem(0, 1, 2);
  // Wheels 0 and 1 are the front pair, an order the rest of the class relies on. The zero
  // connection points are overwritten by ApplyWheelSettings before the action is registered.
  for (int i = 0; i < kWheels; ++i)
    vehicle_->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRestLength, wheelRadius,
                       tuning, i < 2);
  chassis_ = body;
  ApplyWheelSettings();
  physics_->AddAction(*rb, vehicle_.get());
  return true;
}

// Needs a built vehicle and a RigidBody. Running it every step lets changes to these fields take
// effect while driving.
void VehicleController::ApplyWheelSettings() {
  RigidBody* rb = rigidbody();
  glm::vec3 com = rb->centerOfMass() * transform().lossyScale();
  float rest = std::max(suspensionRestLength, 0.01f);
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    // Bullet's chassis frame starts at the centre of mass, hence the subtraction. Raising the
    // point by the rest length puts the wheel centre at wheelCentres_ when the spring is at rest
    // length: height -0.3 with rest 0.3 connects at 0.
    w.m_chassisConnectionPointCS = ToBt(wheelCentres_[i] - com + glm::vec3(0, rest, 0));
    w.m_suspensionRestLength1 = rest;
    // Bullet expects this travel in centimetres, so 0.3 m becomes 30.
    w.m_maxSuspensionTravelCm = rest * 100.0f;
    w.m_wheelsRadius = std::max(wheelRadius, 0.01f);
    w.m_suspensionStiffness = suspensionStiffness;
    w.m_wheelsDampingCompression = suspensionCompression;
    w.m_wheelsDampingRelaxation = suspensionDamping;
    w.m_frictionSlip = wheelFriction;
    w.m_rollInfluence = rollInfluence;
    // Each wheel may carry up to twice the vehicle's weight: 29430 N at 1500 kg.
    w.m_maxSuspensionForce = rb->mass() * 9.81f * 2.0f;
  }
}

float VehicleController::speed() const {
  RigidBody* rb = rigidbody();
  if (!rb) return 0.0f;
  glm::vec3 v = rb->velocity();
  glm::quat q = transform().rotation();
  glm::vec3 up = q * glm::vec3(0, 1, 0);
  glm::vec3 planar = v - up * glm::dot(v, up);
  float kmh = glm::length(planar) * 3.6f;
  // The length includes sideways sliding; the heading only decides the sign.
  return glm::dot(planar, q * glm::vec3(0, 0, 1)) < 0.0f ? -kmh : kmh;
}

bool VehicleController::IsWheelOnGround(int wheel) const {
  return vehicle_ && wheel >= 0 && wheel < kWheels && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float VehicleController::WheelSlip(int wheel) const {
  if (!IsWheelOnGround(wheel)) return 0.0f;
  // Bullet's skid value is 1 at full grip and drops towards 0 in a slide, so 0.25 gives a slip of
  // 0.75.
  return std::clamp(1.0f - vehicle_->getWheelInfo(wheel).m_skidInfo, 0.0f, 1.0f);
}

void VehicleController::Stop() {
  if (RigidBody* rb = rigidbody()) {
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
  }
  input = VehicleInput{};
  steer_ = 0.0f;
  // Cleared with the body's velocity; otherwise a crash in the next step would measure its loss
  // from the speed before the stop.
  lastVelocity_ = glm::vec3(0.0f);
  crashCutLeft_ = 0.0f;
  if (!vehicle_) return;
  for (int i = 0; i < kWheels; ++i) {
    vehicle_->setSteeringValue(0.0f, i);
    vehicle_->applyEngineForce(0.0f, i);
    vehicle_->setBrake(0.0f, i);
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    w.m_rotation = 0.0f;
    // Bullet goes on turning an airborne wheel by its last rotation step, so that is cleared as
    // well.
    w.m_deltaRotation = 0.0f;
  }
}

void VehicleController::OnPhysicsStep() {
  if (!EnsureVehicle()) return;
  ApplyWheelSettings();
  RigidBody* rb = rigidbody();
  if (usePlayerInput && canControl) {
    DriveButtons* buttons = driveButtons.Get();
    if (!buttons) buttons = DriveButtons::FirstActive(world());
    input = DriveInput::Read(&InputState::Of(world()), buttons, VehicleSettings::Of(world()), speed());
  }
  const float dt = static_cast<float>(time().fixedDeltaTime);
  if (!rb->isKinematic()) Resist(*rb, dt);
  // Without control the vehicle gets neutral input: the steering returns to centre and rolling
  // resistance slows it, while `input` itself is left as it was.
  Drive(canControl && !rb->isKinematic() ? input : VehicleInput{});
}

void VehicleController::Resist(RigidBody& rb, float dt) {
  // Counted down before the crash test, so a new crash gets its full cut time.
  crashCutLeft_ = std::max(0.0f, crashCutLeft_ - dt);
  const glm::quat q = transform().rotation();
  const glm::vec3 up = q * glm::vec3(0, 1, 0);
  auto planar = [&up](glm::vec3 v) { return v - up * glm::dot(v, up); };
  glm::vec3 v = rb.velocity();
  // Impulse divided by mass is a speed change: at 1500 kg the default threshold of 1.5 m/s is met
  // at 2250 N s.
  if (rb.contactImpulse() / std::max(rb.mass(), 1e-4f) >= crashSpeedChange) {
    // What the crash took from the motion in the chassis plane, given back in part as a rebound.
    const glm::vec3 lost = planar(v - lastVelocity_);
    // If 10 m/s forwards became 0 at a wall, the loss is -10, and a bounce of 0.3 sends the
    // chassis back at 3 m/s.
    v += lost * std::clamp(collisionBounce, 0.0f, 1.0f);
    rb.SetVelocity(v);
    crashCutLeft_ = std::max(0.0f, crashEngineCut);
  }
  const glm::vec3 flat = planar(v);
  const float ms = glm::length(flat);
  if (airDrag > 0.0f && ms > 1e-4f) {
    // Never more than stops the motion within this step.
    const float change = std::min(airDrag * ms * ms / std::max(rb.mass(), 1e-4f) * dt, ms);
    v -= flat / ms * change;
    rb.SetVelocity(v);
  }
  // Stored after rebound and drag, so neither counts as speed lost in the next step.
  lastVelocity_ = v;
}

void VehicleController::Drive(const VehicleInput& in) {
  const float dt = static_cast<float>(time().fixedDeltaTime);
  const float kmh = speed();
  const float top = std::max(maxSpeed, 0.0f);
  const float reverseTop = std::min(std::max(maxReverseSpeed, 0.0f), top);

  float fraction = top > 0.0f ? std::clamp(std::fabs(kmh) / top, 0.0f, 1.0f) : 0.0f;
  // At 100 of 200 km/h the default range is 35 + (12 - 35) * 0.5 = 23.5 degrees.
  float range = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * fraction;
  float target = std::clamp(in.steer, -1.0f, 1.0f) * range;
  // The wheels approach the target at a limited rate: 150 degrees per second with a 0.02 s step
  // allows 3 degrees per step.
  float turn = std::max(steerSpeed, 0.0f) * dt;
  steer_ += std::clamp(target - steer_, -turn, turn);
  vehicle_->setSteeringValue(glm::radians(steer_), 0);
  vehicle_->setSteeringValue(glm::radians(steer_), 1);

  float throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  float engine = throttle * maxEngineForce;
  if (enginePower > 0.0f) {
    // Force is power divided by speed: 100000 W at 72 km/h (20 m/s) allows 5000 N. The floor of 1
    // m/s avoids dividing by zero at rest.
    const float limit = enginePower / std::max(std::fabs(kmh) / 3.6f, 1.0f);
    engine = std::clamp(engine, -limit, limit);
  }
  if (crashCutLeft_ > 0.0f) engine = 0.0f;
  // Stops pushing at the limit, while driving against the motion stays possible. Speed gained in
  // other ways, such as downhill, is left to the cap in updateAction.
  if ((engine > 0.0f && kmh >= top) || (engine < 0.0f && -kmh >= reverseTop)) engine = 0.0f;
  int driven = (frontWheelDrive ? 2 : 0) + (rearWheelDrive ? 2 : 0);
  float brake = std::clamp(in.brake, 0.0f, 1.0f) * maxBrakeForce;
  // Tests the requested throttle, not the engine force, so holding the throttle during a crash cut
  // adds no rolling resistance.
  if (throttle == 0.0f && brake == 0.0f) brake = rollingResistance;
  for (int i = 0; i < kWheels; ++i) {
    bool drives = i < 2 ? frontWheelDrive : rearWheelDrive;
    vehicle_->applyEngineForce(drives && driven > 0 ? engine / static_cast<float>(driven) : 0.0f, i);
    float b = brake / kWheels;
    // The handbrake adds to the service brake: with defaults and both fully on, a rear wheel gets
    // 3750 + 5000 = 8750 N.
    if (in.handbrake && i >= 2) b += handbrakeForce / 2.0f;
    // Bullet takes the most impulse a wheel's brake may apply in this step.
    vehicle_->setBrake(b * dt, i);
  }
}

void VehicleController::OnLateUpdate() {
  if (!vehicle_) return;
  const Ref<GameObject>* models[kWheels] = {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel};
  glm::quat body = transform().rotation();
  for (int i = 0; i < kWheels; ++i) {
    GameObject* m = models[i]->Get();
    if (!m) continue;
    // Recomputes the wheel pose from the body's current transform; false bypasses the interpolated
    // motion state.
    vehicle_->updateWheelTransform(i, false);
    const btWheelInfo& w = vehicle_->getWheelInfo(i);
    glm::quat steer = glm::angleAxis(i < 2 ? glm::radians(steer_) : 0.0f, glm::vec3(0, 1, 0));
    glm::quat spin = glm::angleAxis(static_cast<float>(w.m_rotation), glm::vec3(1, 0, 0));
    m->transform().SetPosition(ToGlm(w.m_worldTransform.getOrigin()));
    // Applied right to left: spin about the axle, then steering, then the body's rotation.
    // Swapping spin and steer would leave the axle unsteered.
    m->transform().SetRotation(body * steer * spin);
  }
}

}  // namespace fr
