#pragma once
// A crowd agent on the world's navigation mesh. While enabled it belongs to the DetourCrowd of
// NavMeshSystem; each fixed step the crowd steers it towards its destination (around walls and
// other agents, within `speed` and `acceleration`) and it moves its object along the mesh.
// Moving the object from outside (teleport) warps the agent there at the next step.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fr {

class NavMeshSystem;

class NavAgent : public Component {
 public:
  // Designer fields; changes apply at the next fixed step.
  float speed = 3.5f;          // top speed, m/s (0 holds the agent in place)
  float acceleration = 8.0f;   // m/s², for speeding up and braking
  float angularSpeed = 120.0f;  // degrees/s the object turns towards its motion
  float radius = 0.5f;         // kept from other agents
  float height = 2.0f;
  float stoppingDistance = 0.0f;  // the agent arrives this close to its destination
  float baseOffset = 0.0f;        // height of the object's origin above the mesh
  bool updatePosition = true;     // false: the agent moves, its object does not
  bool updateRotation = true;     // turn the object to face its horizontal motion

  // Heads for the mesh point nearest `target` (within the query extents). False, and nothing
  // changes, without a mesh or when no mesh point is near. A stopped agent keeps still until Resume.
  bool SetDestination(const glm::vec3& target);
  // The destination in use (a mesh point); the last one set when none is active.
  glm::vec3 destination() const { return destination_; }
  // Brakes to a halt with `acceleration` and keeps its path.
  void Stop();
  // Continues towards the destination after Stop.
  void Resume();
  bool isStopped() const { return stopped_; }
  // Drops the destination; the agent brakes to a halt.
  void ResetPath();
  // Puts the agent (and its object) on the mesh point nearest `position`; false when none is near.
  bool Warp(const glm::vec3& position);

  // True from SetDestination until arrival, ResetPath, or a destination that cannot be reached.
  bool hasPath() const { return hasPath_; }
  // True while the crowd is still searching for the path.
  bool pathPending() const;
  // True once the agent came within stoppingDistance (at least 5 cm) of its last destination, or
  // within its radius and got no closer for half a second (a destination against a wall or
  // among other agents). The end of a path to an unreachable destination is not an arrival.
  bool arrived() const { return arrived_; }
  // True when the destination is unreachable and the agent heads for the nearest point it can reach.
  bool pathPartial() const;
  // Length of the path still ahead (straight-line while the path is pending; 0 without a path).
  float remainingDistance() const;
  glm::vec3 velocity() const;
  // True while the agent stands on the mesh as a crowd member.
  bool isOnNavMesh() const;

  // Joins the world's crowd while enabled; disabling drops the path.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavCrowd;
  NavMeshSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  glm::vec3 destination_{0.0f};
  bool hasPath_ = false;
  bool stopped_ = false;
  bool arrived_ = false;
  bool warnedOffMesh_ = false;
  float closest_ = 0.0f;    // nearest it has come to the end of its path (within its radius)
  float stalled_ = 0.0f;    // seconds without getting closer than closest_
  bool written_ = false;        // the crowd has placed the object at least once
  glm::vec3 lastWritten_{0.0f};  // mesh position the crowd last gave the object
  // Parameters the crowd slot was last given.
  float pushedSpeed_ = -1.0f, pushedAcceleration_ = -1.0f, pushedRadius_ = -1.0f, pushedHeight_ = -1.0f;
  bool avoiding_ = true;        // near a focus point (or no focus set): steers around others
  bool pushedAvoiding_ = true;
};

}  // namespace fr
