#pragma once
// A drivable four-wheeled vehicle: a RigidBody chassis (added when missing) on a Bullet raycast
// vehicle. Each physics step it reads its inputs (from the player's devices when usePlayerInput is
// set, else from `input` as code left it), steers the front wheels, drives and brakes, and keeps
// the speed in the chassis plane at or below maxSpeed (maxReverseSpeed backwards): the speed read
// after any step never passes them. The drive force is limited by enginePower at speed and air drag
// grows with the square of the speed; a crash (a large contact impulse in one step) throws the
// chassis back by collisionBounce of the speed it lost and cuts the drive for crashEngineCut
// seconds. Same inputs give the same motion.
//
// Wheels sit at (±wheelTrack/2, wheelHeight, ±wheelBase/2) in the object's local space, or where
// the optional wheel objects are when the vehicle is built; those objects are then moved and spun
// with the wheels each frame.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleInput.h"

class btRaycastVehicle;
class btRigidBody;
class btVehicleRaycaster;

namespace fr {

class DriveButtons;
class PhysicsWorld;
class RigidBody;

class VehicleController : public Component {
 public:
  VehicleController();
  ~VehicleController() override;

  // --- designer fields ---
  float maxSpeed = 200.0f;          // km/h forwards
  float maxReverseSpeed = 30.0f;    // km/h backwards
  float maxEngineForce = 9000.0f;   // N, shared by the driven wheels
  float maxBrakeForce = 15000.0f;   // N, shared by all wheels
  float handbrakeForce = 10000.0f;  // N, shared by the rear wheels
  float rollingResistance = 400.0f; // N while neither driving nor braking
  float enginePower = 0.0f;         // W at the driven wheels; above power / speed the force falls off (0: no limit)
  float airDrag = 0.0f;             // N per (m/s)^2 of speed, against the motion in the chassis plane
  float collisionBounce = 0.0f;     // share of the speed lost in a crash that the chassis rebounds with
  float crashEngineCut = 0.0f;      // s without drive after a crash, so the wheels stop pushing into it
  float crashSpeedChange = 1.5f;    // m/s of contact impulse per kg in one step that count as a crash
  float maxSteerAngle = 35.0f;      // degrees at rest
  float highSpeedSteerAngle = 12.0f;  // degrees at maxSpeed (linear in between)
  float steerSpeed = 150.0f;        // degrees per second the wheels turn
  bool frontWheelDrive = false;
  bool rearWheelDrive = true;
  float wheelRadius = 0.4f;
  float wheelTrack = 1.6f;   // m between left and right wheels
  float wheelBase = 2.6f;    // m between front and rear axles
  float wheelHeight = -0.3f; // wheel centres, local y
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30.0f;
  float suspensionCompression = 4.4f;
  float suspensionDamping = 2.3f;
  float wheelFriction = 2.5f;
  float rollInfluence = 0.1f;
  // Optional wheel models (front left, front right, rear left, rear right).
  Ref<GameObject> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
  // Off: inputs are ignored (the vehicle coasts).
  bool canControl = true;
  // On: `input` is read from the keyboard, gamepad and on-screen controls each step.
  bool usePlayerInput = true;
  // The on-screen controls; when empty the first DriveButtons of the scene is used.
  Ref<DriveButtons> driveButtons;
  // The inputs of the coming step.
  VehicleInput input;

  // Signed speed in the chassis plane, km/h (positive forwards).
  float speed() const;
  // Current angle of the front wheels, degrees (positive right).
  float steerAngle() const { return steer_; }
  // Wheel state after the last step (index 0..3 as above); false / 0 before the vehicle is built.
  bool IsWheelOnGround(int wheel) const;
  // 0 = gripping .. 1 = fully sliding.
  float WheelSlip(int wheel) const;
  static constexpr int kWheels = 4;
  RigidBody* rigidbody() const;
  // Stops at once: no velocity, no input, wheels straight and still.
  void Stop();
  // Seconds of game time the drive stays cut after the last crash; 0 while driving normally.
  float crashCutLeft() const { return crashCutLeft_; }

  // Adds a RigidBody (mass 1500) when the object has none.
  void OnCreate() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  // Moves the wheel models.
  void OnLateUpdate() override;

 private:
  class Chassis;
  bool EnsureVehicle();
  void DropVehicle();
  void Drive(const VehicleInput& in);
  void ApplyWheelSettings();
  // Rebounds from a crash in the last step and applies air drag; after the step's contacts are known.
  void Resist(RigidBody& rb, float dt);

  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<Chassis> vehicle_;
  btRigidBody* chassis_ = nullptr;
  glm::vec3 wheelCentres_[kWheels];
  bool wheelsPlaced_ = false;
  float steer_ = 0.0f;
  glm::vec3 lastVelocity_{0.0f};  // chassis velocity after the previous step
  float crashCutLeft_ = 0.0f;
};

}  // namespace fr
