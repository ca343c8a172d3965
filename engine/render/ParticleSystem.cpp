/*
 * Simulates an emitter's particles on the CPU. OnUpdate passes the frame's time to Simulate, which
 * ages, moves and removes the living particles and then turns the elapsed time into new ones
 * through EmitOne. playing_ and stopped_ are kept as opposites, so Play on a running system
 * changes nothing. Emission and turbulence draw from the same random_, so adding or reordering
 * draws changes the particles that follow.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace fr {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

void ParticleSystem::OnCreate() { WantUpdate(); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::OnUpdate() {
  const Time& t = time();
  Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Play() {
  if (stopped_) {
    playTime_ = 0.0;
    emitDebt_ = 0.0;
    stopped_ = false;
  }
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  stopped_ = true;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::isEmitting() const { return playing_ && (looping || playTime_ < duration); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Checked before any draw, so a refused particle does not advance the generator.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  if (!seeded_) {
    random_.Seed(randomSeed != 0 ? randomSeed : creationSeq() + 1);
    seeded_ = true;
  }
  glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
  if (shape == Shape::Cone) {
    const float a = random_.Range(0.0f, 2.0f * kPi);
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    const float r = shapeRadius * std::sqrt(random_.Range(0.0f, 1.0f));
    pos = {r * std::cos(a), r * std::sin(a), 0.0f};
    const float tilt = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) * random_.Range(0.0f, 1.0f);
    // Reuses the angle a of the position, so particles lean outwards from the axis. With coneAngle
    // 25, a draw of 0.4 tilts by 10 degrees.
    dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
  } else {
    const float z = random_.Range(-1.0f, 1.0f);
    const float a = random_.Range(0.0f, 2.0f * kPi);
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    dir = {s * std::cos(a), s * std::sin(a), z};
    // The cube root fills the ball evenly: a draw of 0.125 gives half the radius, which holds an
    // eighth of the volume.
    pos = dir * (shapeRadius * std::cbrt(random_.Range(0.0f, 1.0f)));
  }
  Particle p;
  float speed = startSpeed, size = startSize;
  if (speedRandomness > 0.0f) speed *= 1.0f + std::clamp(speedRandomness, 0.0f, 1.0f) * random_.Range(-1.0f, 1.0f);
  if (sizeRandomness > 0.0f) size *= 1.0f + std::clamp(sizeRandomness, 0.0f, 1.0f) * random_.Range(-1.0f, 1.0f);
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.color = p.startColor = startColor;
  p.size = p.startSize = size;
  p.lifetime = startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(double seconds) {
  // Written as a negation so that NaN is rejected too.
  if (!(seconds > 0.0)) return;
  const float dt = static_cast<float>(seconds);
  glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  // Local particles are stored in the object's axes, so world down is turned into them.
  if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  const bool overLife = colorOverLifetime || endSize != 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    if (turbulence > 0.0f)
      p.velocity += glm::vec3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)) *
                    (turbulence * dt);
    p.position += p.velocity * dt;
    if (overLife) {
      // A lifetime of 0 counts as the end of life, which avoids dividing by zero.
      const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      if (colorOverLifetime) p.color = p.startColor + (endColor - p.startColor) * t;
      // Worked out from startSize, not the current size, so steps do not compound. With endSize 3,
      // the factor at half life is 2.
      p.size = p.startSize * (1.0f + (endSize - 1.0f) * t);
    }
  }
  // Removal comes before emission, so places freed in this step count as room below.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_) {
    const double before = playTime_;
    playTime_ += seconds;
    double emitting = seconds;
    // Cuts the step at the end of the duration: with duration 5 and 4.95 s played, a 0.1 s step
    // emits for 0.05 s.
    if (!looping) emitting = std::clamp(static_cast<double>(duration) - before, 0.0, seconds);
    emitDebt_ += std::max(0.0f, emissionRate) * RenderSettings::ParticleDensity(world()) * emitting;
    // At 10 particles a second and density 1, steps of 0.016 s owe 0.16 each; the seventh reaches
    // 1.12, emits one and leaves 0.12. The 1e-9 lets a sum just short of a whole number count.
    const double whole = std::floor(emitDebt_ + 1e-9);
    // The whole part is paid off even when maxParticles blocks it, so a full system does not save
    // up a burst.
    emitDebt_ = std::max(0.0, emitDebt_ - whole);
    const double room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    // The minimum is taken as doubles, before the cast, so a huge debt cannot overflow the int.
    const int count = static_cast<int>(std::min(whole, room));  // the rest would find no room
    for (int i = 0; i < count; ++i) EmitOne();
    if (!looping && playTime_ >= duration && particles_.empty()) {
      playing_ = false;
      stopped_ = true;
    }
  }
}

std::vector<glm::vec3> ParticleSystem::WorldPositions() const {
  std::vector<glm::vec3> out;
  out.reserve(particles_.size());
  for (const Particle& p : particles_)
    out.push_back(simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position));
  return out;
}

}  // namespace fr
