#pragma once
// A rope (the water hose) simulated as a chain of particles with position-based (verlet) distance
// constraints, tied to bodies and transforms by its RopeConnections (see RopeConnection.h).
//
// Why not Bullet's soft-body rope: the physics world is a btDiscreteDynamicsWorld owned by the
// physics layer, and soft bodies need a btSoftRigidDynamicsWorld in its place; soft-body anchors
// also fix a node to one body's local frame, so handing the hose from the truck to the fire
// fighter's hands would mean tearing anchors down and rebuilding them. This rope instead steps in
// its own OnPhysicsStep (before the physics world's step of the same fixed step), touches bodies
// only through the public RigidBody interface (an impulse at the connection point for two-way
// coupling), reads its connections afresh every step, and is deterministic: the same inputs give
// the same particle positions, step for step.
//
// Each physics step: integrate the particles (gravity of the world's physics, else -9.81 on Y;
// damping), then `solverIterations` rounds of distance constraints and connection constraints,
// then the body-side effects of the connections. The rope ignores other colliders.
//
// Shown and hidden with its object: while inactive it does not simulate; each time it becomes
// active again it is laid out afresh — along the straight line between the connection points
// nearest location 0 and 1 when two distinct such points exist, else along `spawnPoints`.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class LineRenderer;
class RopeConnection;
enum class RopeConnectionType;

class Rope : public Component {
 public:
  // --- designer fields ---
  std::vector<glm::vec3> spawnPoints{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};  // local space
  float length = 0.0f;       // rest length (m); 0 or less: the length of the line it is laid along
  int segments = 20;         // particles = segments + 1 (kept within 1..512)
  float massPerMeter = 0.5f; // kg per metre, shared out over the particles
  float damping = 0.5f;      // share of the particle velocity lost per second
  float gravityScale = 1.0f;
  int solverIterations = 12; // kept within 1..100
  float radius = 0.05f;      // drawing thickness
  Ref<LineRenderer> line;    // when set, gets the particle positions at each late update

  // World positions of the particles (empty until the first physics step after activation).
  const std::vector<glm::vec3>& positions() const { return positions_; }
  int particleCount() const { return static_cast<int>(positions_.size()); }
  // The point at `location` (0..1) along the particles; the object's position when not built.
  glm::vec3 PositionAt(float location) const;
  // Length of the particle chain as it is now, and its rest length.
  float currentLength() const;
  float restLength() const { return restLength_; }
  // Mass of one particle (kg).
  float particleMass() const;
  // The rope's connections, on this object and below it (not those of a nested rope), in
  // hierarchy order; inactive or disabled ones too when asked.
  std::vector<RopeConnection*> connections(bool includeInactive = true) const;
  // The first connection of that type, or nullptr; its index in connections(true) goes to `index`.
  RopeConnection* FirstConnection(RopeConnectionType type, int* index = nullptr) const;
  // Lays the rope out afresh at the next physics step.
  void Rebuild() { built_ = false; }
  // Physics steps simulated since the rope was last laid out.
  int64_t stepsSinceBuild() const { return steps_; }

  void OnCreate() override;
  void OnEnable() override { built_ = false; }
  void OnPhysicsStep() override;
  void OnLateUpdate() override;

 private:
  struct Link;
  void Build(const std::vector<RopeConnection*>& active);
  glm::vec3 Gravity() const;

  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> previous_;
  std::vector<float> inverseMass_;
  float restLength_ = 0.0f;
  bool built_ = false;
  int64_t steps_ = 0;
};

}  // namespace fr
