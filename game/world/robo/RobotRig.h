#pragma once
// RobotRig: poses the bones of the walking robot (content/prefabs/robo/RobotLook.json, bones under
// "Rig": Hips, Hips/Torso, Hips/Torso/Head, Hips/Torso/ArmL|ArmR with ForearmL|ForearmR,
// Hips/Torso/Cannon, Hips/LegL|LegR with ShinL|ShinR) after every frame's movement:
// - the legs step from how fast the object moves over the ground (its world position, so a
//   parent's mover counts): a stride cycle advances with the distance covered, so the feet keep
//   pace with the ground; below walkSpeed the legs settle into the standing pose, from runSpeed
//   on the stride is longer and the torso leans in;
// - the right arm's nozzle and the shoulder cannon point at the aim point (AimTarget, else the
//   point aimDistance ahead of AimCamera, else straight ahead); with twoHanded the left arm aims
//   too, otherwise it swings against the legs;
// - PlayHit flinches the torso back for a moment; PlayDeath topples the robot onto its back and
//   keeps it down until Revive (or the object is enabled again);
// - the Animator on the same object (controller "Robot") says what else the mission asks: the
//   trigger "GetHit" plays PlayHit, "Death" PlayDeath, "Pick" a crouch, "Pick Upper" both arms
//   cradling a carried person, "Spray" both arms aiming.
// Everything follows game time only: the same movement gives the same poses.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class RobotRig : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // Ground speeds (m/s) from which the robot walks and runs.
  float walkSpeed = 0.3f;
  float runSpeed = 6.0f;
  // Metres covered by one full stride cycle (two steps) at walking and at running pace.
  float strideLength = 3.2f;
  float runStrideLength = 4.6f;
  // Hip swing (degrees each way) at walking and at running pace.
  float walkSwing = 26.0f;
  float runSwing = 40.0f;
  // Where the arms aim: a target, else a camera's forward; both may be empty.
  fr::Ref<fr::GameObject> AimTarget;
  fr::Ref<fr::GameObject> AimCamera;
  float aimDistance = 40.0f;
  // The nozzle arm and the cannon follow the aim point; with twoHanded the left arm as well.
  bool aiming = true;
  bool twoHanded = false;

  // ---- Run-time state ----

  // The eased ground speed of the last frame (m/s).
  float groundSpeed = 0.0f;
  // 0..1 through the stride cycle: 0 and 0.5 are the legs passing each other.
  float phase = 0.0f;
  // "Idle", "Walk" or "Run"; "Dead" after PlayDeath.
  std::string gait = "Idle";
  // The world point aimed at in the last frame.
  glm::vec3 aimPoint{0.0f};
  bool isDead = false;

  // Flinches the torso back over 0.4 s (ignored once dead).
  void PlayHit();
  // Topples the robot backwards over 1.4 s; it stays down.
  void PlayDeath();
  // Back on its feet in the standing pose.
  void Revive();
  // Raises (true) or lowers (false) the aiming arm.
  void SetAiming(bool on) { aiming = on; }

  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  struct Bones {
    fr::Ref<fr::GameObject> rig, hips, torso, head, armL, armR, foreL, foreR, cannon, legL, legR, shinL, shinR;
  };
  void FindBones();
  glm::vec3 AimPointNow() const;
  // The local rotation of `bone` that turns its rest direction towards the world point.
  static glm::quat PointAt(const fr::Transform& bone, const glm::vec3& restDir, const glm::vec3& world);

  Bones bones_;
  glm::vec3 hipsRest_{0.0f};
  glm::vec3 last_{0.0f};
  bool hasLast_ = false;
  float stepWeight_ = 0.0f;  // 0 standing .. 1 striding, eased
  float runShare_ = 0.0f;    // 0 walking .. 1 running, eased
  float aimWeight_ = 0.0f;   // 0 arm down .. 1 aimed, eased
  double hitAt_ = -1.0;      // game time of the last hit, or -1
  double deadFor_ = 0.0;     // seconds since PlayDeath
  double clock_ = 0.0;       // game seconds this rig has posed
};

}  // namespace game
