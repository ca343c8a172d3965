/*
 * Computes the curve of a stream directly from time, finds where it meets a collider and feeds the
 * result to the ribbon and the splash. The ribbon is redrawn from the nozzle's present pose in
 * each late update of a playing stream, while the raycasts run only on some of those frames;
 * reach_, Lands and LandingPoint carry their result across the frames between.
 */
#include "game/world/StreamLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {
namespace {
constexpr float kGravity = 9.81f;
// Hits this close to the nozzle are its own hardware (pipe, ladder), not where the water lands.
constexpr float kNozzleClearance = 0.6f;
}  // namespace

std::vector<glm::vec3> StreamLook::Arc(const glm::vec3& origin, const glm::vec3& direction, float speed, float gravity,
                                       float seconds, int points) {
  std::vector<glm::vec3> out;
  // Two points at least, so that the divisor points - 1 below is never zero.
  points = std::max(points, 2);
  out.reserve(static_cast<size_t>(points));
  const glm::vec3 v = direction * speed;
  for (int i = 0; i < points; ++i) {
    // Points are evenly spaced in time with both ends included: 3 points over 2 s give t = 0, 1
    // and 2, and at gravity 9.81 the last one lies 19.62 m below the straight line.
    const float t = seconds * static_cast<float>(i) / static_cast<float>(points - 1);
    out.push_back(origin + v * t + glm::vec3(0.0f, -0.5f * gravity * t * t, 0.0f));
  }
  return out;
}

void StreamLook::OnCreate() { WantLateUpdate(); }

void StreamLook::Trace(fr::ParticleSystem& stream) {
  const fr::Transform& t = transform();
  const float gravity = kGravity * stream.gravityModifier;
  const std::vector<glm::vec3> full =
      Arc(t.position(), t.forward(), stream.startSpeed, gravity, stream.startLifetime, segments);
  Lands = false;
  reach_ = 1.0f;
  fr::PhysicsWorld& physics = fr::PhysicsWorld::Of(world());
  float along = 0.0f;
  for (size_t i = 1; i < full.size(); ++i) {
    const glm::vec3 step = full[i] - full[i - 1];
    const float length = glm::length(step);
    // A step of almost no length has no usable direction, and dividing by it would give the
    // raycast a bad one.
    if (length <= 1e-5f) continue;
    fr::RaycastHit hit;
    if (physics.Raycast(full[i - 1], step / length, hit, length) && along + hit.distance > kNozzleClearance) {
      Lands = true;
      LandingPoint = hit.point;
      // Whole segments passed plus the part of this one: a hit halfway along segment i = 3 of a
      // 12-point arc gives 2.5 / 11, about 0.23 of the lifetime.
      reach_ = (static_cast<float>(i - 1) + hit.distance / length) / static_cast<float>(full.size() - 1);
      break;
    }
    along += length;
  }
  if (!Lands) LandingPoint = full.back();
}

void StreamLook::OnLateUpdate() {
  fr::ParticleSystem* stream = Stream ? Stream.Get() : gameObject().GetComponent<fr::ParticleSystem>();
  fr::LineRenderer* core = Core ? Core.Get() : gameObject().GetComponent<fr::LineRenderer>();
  if (!stream || !stream->isActiveAndEnabled() || !stream->isEmitting() || stream->emissionRate <= 0.0f) {
    if (core) core->SetPositionCount(0);
    return;
  }
  // The counter starts at 0, so the first playing frame traces before reach_ and Lands are used.
  if (frame_++ % std::max(1, traceEvery) == 0) Trace(*stream);
  const fr::Transform& t = transform();
  if (core) {
    core->useWorldSpace = true;
    core->SetPositions(Arc(t.position(), t.forward(), stream->startSpeed, kGravity * stream->gravityModifier,
                           stream->startLifetime * reach_, segments));
  }
  fr::ParticleSystem* splash = Splash.Get();
  if (!splash || !Lands) return;
  splash->transform().SetPosition(LandingPoint);
  // Only whole particles can be emitted, so the fraction is carried over: at 40 per second, 0.02 s
  // frames add 0.8 each and the first three emit 0, 1 and 1.
  splashDebt_ += std::max(0.0f, splashRate) * time().deltaTime;
  const int n = static_cast<int>(splashDebt_);
  splashDebt_ -= n;
  if (n > 0) splash->Emit(n);
}

void StreamLook::OnDisable() {
  if (fr::LineRenderer* core = Core ? Core.Get() : gameObject().GetComponent<fr::LineRenderer>())
    core->SetPositionCount(0);
  splashDebt_ = 0.0;
}

}  // namespace game
