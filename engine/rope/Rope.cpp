/*
 * Lays a chain of particles along a line and moves it one physics step at a time. Each step turns
 * the active connections into links, integrates the particles, lets the solver share position
 * corrections between particles and bodies, and only then passes the outcome on as impulses,
 * velocity changes or transform moves. Particle velocity is not stored: it is the difference
 * between positions_ and previous_, so code that moves one must consider the other. While built_
 * is false, the next step lays the rope out first. The late update hands the particle positions to
 * the line renderer.
 */
#include "engine/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/rope/RopeConnection.h"

namespace fr {
namespace {
constexpr int kMaxSegments = 512;
constexpr int kMaxIterations = 100;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}
}  // namespace

// One active connection as the solver sees it during a step.
struct Rope::Link {
  RopeConnection* connection;
  int particle;
  glm::vec3 point;            // connection point at the start of the step
  RigidBody* body = nullptr;  // dynamic body that takes part (two-way and pull types)
  float bodyInverseMass = 0.0f;
  glm::vec3 bodyShift{0.0f};  // two-way: how far the solver moved the body point
};

void Rope::OnCreate() {
  WantPhysicsStep();
  WantLateUpdate();
}

// The child search also reaches connections below a nested rope; comparing rope() with this drops
// them.
std::vector<RopeConnection*> Rope::connections(bool includeInactive) const {
  std::vector<RopeConnection*> out;
  for (RopeConnection* c : gameObject().GetComponentsInChildren<RopeConnection>(includeInactive)) {
    if (c->rope() != this) continue;
    if (!includeInactive && !c->isActiveAndEnabled()) continue;
    out.push_back(c);
  }
  return out;
}

// Counts inactive connections too, so the index fits connections(true) and not the active list.
// The index is left untouched when nothing matches.
RopeConnection* Rope::FirstConnection(RopeConnectionType type, int* index) const {
  const std::vector<RopeConnection*> all = connections(true);
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->type == type) {
      if (index) *index = static_cast<int>(i);
      return all[i];
    }
  return nullptr;
}

float Rope::particleMass() const {
  const int n = std::max(1, particleCount());
  // The floor keeps the inverse mass finite when the mass per metre or the rest length is zero.
  return std::max(1e-4f, massPerMeter * restLength_ / static_cast<float>(n));
}

glm::vec3 Rope::PositionAt(float location) const {
  if (positions_.empty()) return transform().position();
  if (positions_.size() == 1) return positions_[0];
  const float at = std::isfinite(location) ? std::clamp(location, 0.0f, 1.0f) : 0.0f;
  const float f = at * static_cast<float>(positions_.size() - 1);
  // The cap leaves a following particle to blend with: for 21 particles, location 1 gives f = 20,
  // i = 19 and a blend of 1, which is the last particle.
  const size_t i = std::min(static_cast<size_t>(f), positions_.size() - 2);
  return glm::mix(positions_[i], positions_[i + 1], f - static_cast<float>(i));
}

float Rope::currentLength() const {
  float sum = 0.0f;
  for (size_t i = 1; i < positions_.size(); ++i) sum += glm::distance(positions_[i - 1], positions_[i]);
  return sum;
}

glm::vec3 Rope::Gravity() const {
  const auto* physics = world().GetSystem<PhysicsWorld>();
  const glm::vec3 g = physics ? physics->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
  return g * gravityScale;
}

void Rope::Build(const std::vector<RopeConnection*>& active) {
  const int count = std::clamp(segments, 1, kMaxSegments) + 1;
  // The connection points nearest each end, when they are distinct.
  RopeConnection* first = nullptr;
  RopeConnection* last = nullptr;
  glm::vec3 a(0.0f), b(0.0f);
  // Strict comparisons let the earlier connection win a tie. A lone connection becomes both first
  // and last, so the location test below fails and the spawn points are used.
  for (RopeConnection* c : active) {
    glm::vec3 p;
    if (!c->WorldPoint(p)) continue;
    if (!first || c->ropeLocation < first->ropeLocation) {
      first = c;
      a = p;
    }
    if (!last || c->ropeLocation > last->ropeLocation) {
      last = c;
      b = p;
    }
  }
  std::vector<glm::vec3> line;
  if (first && last && first->ropeLocation < last->ropeLocation && glm::distance(a, b) > 1e-3f) {
    line = {a, b};
  } else {
    for (const glm::vec3& p : spawnPoints) line.push_back(transform().TransformPoint(p));
    if (line.empty()) line.push_back(transform().position());
    // The code below reads line[k - 1] and line[k] from k = 1, so it needs at least two points.
    if (line.size() == 1) line.push_back(line[0] + transform().forward());
  }
  std::vector<float> at(line.size(), 0.0f);
  for (size_t i = 1; i < line.size(); ++i) at[i] = at[i - 1] + glm::distance(line[i - 1], line[i]);
  const float laid = at.back();
  // A length above the laid distance gives slack: 3 m laid along 2 m with 20 segments starts at
  // 0.1 m spacing, and the solver pushes it towards 0.15 m.
  restLength_ = length > 0.0f ? length : std::max(laid, 1e-3f);

  positions_.assign(count, line[0]);
  for (int i = 0; i < count; ++i) {
    const float s = laid * static_cast<float>(i) / static_cast<float>(count - 1);
    // Finds the stretch of line that holds distance s. With points at distances 0, 1 and 3, s = 2
    // moves k to 2 and gives f = 0.5.
    size_t k = 1;
    while (k + 1 < line.size() && at[k] < s) ++k;
    const float span = at[k] - at[k - 1];
    const float f = span > 0.0f ? (s - at[k - 1]) / span : 0.0f;
    positions_[i] = glm::mix(line[k - 1], line[k], std::clamp(f, 0.0f, 1.0f));
  }
  // Equal positions mean the rope starts at rest.
  previous_ = positions_;
  inverseMass_.assign(count, 1.0f / particleMass());
  built_ = true;
  steps_ = 0;
}

void Rope::OnPhysicsStep() {
  const float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0.0f) return;
  const std::vector<RopeConnection*> active = connections(false);
  // Must come before particleCount(), since n sizes the weights and picks each link's particle.
  if (!built_) Build(active);
  const int n = particleCount();
  const float pm = particleMass();

  std::vector<Link> links;
  // Inverse masses for this step; 0 marks a particle that neither gravity nor the solver may move.
  std::vector<float> w(n, 1.0f / pm);
  for (RopeConnection* c : active) {
    Link link{c, c->ParticleIndex(n), glm::vec3(0.0f)};
    if (!c->WorldPoint(link.point)) continue;
    RigidBody* body = c->usesRigidbody() ? c->rigidbody.Get() : nullptr;
    const bool dynamic = body && body->isActiveAndEnabled() && !body->isKinematic();
    switch (c->type) {
      case RopeConnectionType::PinRopeToTransform:
        w[link.particle] = 0.0f;
        break;
      case RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope:
        if (dynamic) {
          link.body = body;
          link.bodyInverseMass = 1.0f / body->mass();
        } else {
          w[link.particle] = 0.0f;  // a kinematic (or inactive) body holds the rope like a pin
        }
        break;
      case RopeConnectionType::PullRigidbodyToRope:
        // The particle keeps its weight, so the body follows the rope without holding it back.
        if (dynamic) link.body = body;
        break;
      case RopeConnectionType::PinTransformToRope:
        break;
    }
    links.push_back(link);
  }

  // Integrate.
  const glm::vec3 g = Gravity() * dt * dt;
  // With damping 0.5 and a step of 0.02 s, 0.99 of the velocity is kept. The clamp stops strong
  // damping from reversing it.
  const float keep = std::clamp(1.0f - damping * dt, 0.0f, 1.0f);
  for (int i = 0; i < n; ++i) {
    const glm::vec3 v = (positions_[i] - previous_[i]) * keep;
    previous_[i] = positions_[i];
    if (w[i] > 0.0f) positions_[i] += v + g;
  }
  // If several pins share a particle, the last one in links decides where it sits.
  auto holdPins = [&] {
    for (Link& l : links) {
      const RopeConnectionType t = l.connection->type;
      if (t == RopeConnectionType::PinRopeToTransform ||
          (t == RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope && !l.body))
        positions_[l.particle] = l.point;
    }
  };
  holdPins();

  // Solve.
  const float rest = restLength_ / static_cast<float>(std::max(1, n - 1));
  const int iterations = std::clamp(solverIterations, 1, kMaxIterations);
  for (int it = 0; it < iterations; ++it) {
    for (int i = 0; i + 1 < n; ++i) {
      const float wsum = w[i] + w[i + 1];
      if (wsum <= 0.0f) continue;
      const glm::vec3 d = positions_[i + 1] - positions_[i];
      const float len = glm::length(d);
      // Coincident particles give no direction to push in, and dividing by their distance would
      // spoil the positions.
      if (len < 1e-7f) continue;
      // Splits the stretch by inverse mass: at rest length 1, length 1.2 and equal weights, each
      // end moves 0.1 towards the other.
      const glm::vec3 corr = d * ((len - rest) / (len * wsum));
      positions_[i] += corr * w[i];
      positions_[i + 1] -= corr * w[i + 1];
    }
    for (Link& l : links) {
      if (l.connection->type != RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope || !l.body) continue;
      const float wp = w[l.particle], wb = l.bodyInverseMass;
      // The gap is measured to the body point as already shifted, so later rounds refine the
      // split. With wp = 4 and wb = 1, the particle takes 0.8 of the gap and the body 0.2.
      const glm::vec3 gap = positions_[l.particle] - (l.point + l.bodyShift);
      positions_[l.particle] -= gap * (wp / (wp + wb));
      l.bodyShift += gap * (wb / (wp + wb));
    }
    holdPins();
  }

  // Checked before any body or transform is touched, so a broken position stays inside the rope.
  for (int i = 0; i < n; ++i)
    if (!Finite(positions_[i])) {
      Log::Warning("Rope " + PathOf(gameObject()) + " lost its shape and is laid out again");
      built_ = false;
      return;
    }

  // Effects on the connected objects.
  for (Link& l : links) {
    const glm::vec3 p = positions_[l.particle];
    switch (l.connection->type) {
      case RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope:
        // Turns the shift into the impulse that would cover it in one step: 0.01 m for 50 kg at
        // 0.02 s gives 25 N s, or 0.5 m/s.
        if (l.body && glm::length(l.bodyShift) > 0.0f)
          l.body->AddForceAtPosition(l.bodyShift * (l.body->mass() / dt), l.point, ForceMode::Impulse);
        break;
      case RopeConnectionType::PullRigidbodyToRope:
        if (l.body) {
          const float k = std::clamp(l.connection->pullStrength, 0.0f, 1.0f);
          // A gap of 0.1 m at full strength and 0.02 s asks for 5 m/s. Subtracting the present
          // velocity below replaces it instead of adding to it.
          const glm::vec3 wanted = (p - l.point) * (k / dt);
          l.body->AddForce(wanted - l.body->velocity(), ForceMode::VelocityChange);
        }
        break;
      case RopeConnectionType::PinTransformToRope:
        if (GameObject* o = l.connection->connectedObject()) o->transform().Translate(p - l.point);
        break;
      case RopeConnectionType::PinRopeToTransform:
        break;
    }
  }
  ++steps_;
}

void Rope::OnLateUpdate() {
  if (LineRenderer* lr = line.Get()) {
    if (lr->useWorldSpace) {
      lr->SetPositions(positions_);
    } else {
      // A renderer in local space needs the world positions converted through its own transform,
      // which may differ from the rope's.
      std::vector<glm::vec3> local;
      local.reserve(positions_.size());
      for (const glm::vec3& p : positions_) local.push_back(lr->transform().InverseTransformPoint(p));
      lr->SetPositions(std::move(local));
    }
  }
}

}  // namespace fr
