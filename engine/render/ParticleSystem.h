#pragma once
// A CPU particle emitter: while playing it emits `emissionRate` particles per second from its
// shape, each living `startLifetime` seconds, moving at `startSpeed` along the shape's direction
// and pulled by gravity times gravityModifier. Deterministic: its own generator, seeded at its
// first emission by randomSeed (or, when 0, by its creation order). With playOnAwake it starts each time it becomes
// enabled; disabling it stops it and clears its particles.
// Over a particle's life its colour can blend to endColor (colorOverLifetime) and its size to
// endSize times its start size; sizeRandomness and speedRandomness vary each particle's start
// (0: every particle alike, and no extra random draws), turbulence jitters its velocity each
// update (m/s² of seeded noise). Additive systems add their light to what is behind them.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace fr {

class ParticleSystem : public Component {
 public:
  enum class Shape { Cone, Sphere };
  enum class SimulationSpace { Local, World };
  struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    glm::vec4 startColor{1.0f};  // what color and size were at emission
    float startSize = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // Designer fields.
  float emissionRate = 10.0f;  // particles per second
  float startLifetime = 5.0f;  // seconds
  float startSpeed = 5.0f;     // units per second
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;  // times 9.81 downwards
  int maxParticles = 1000;
  bool looping = true;
  float duration = 5.0f;  // seconds of emission per play when not looping
  bool playOnAwake = true;
  Shape shape = Shape::Cone;
  float coneAngle = 25.0f;    // degrees around the object's forward (+Z)
  float shapeRadius = 1.0f;   // cone base disc / sphere radius
  SimulationSpace simulationSpace = SimulationSpace::World;
  bool useUnscaledTime = false;
  uint32_t randomSeed = 0;
  bool colorOverLifetime = false;
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float endSize = 1.0f;          // times the start size, at the end of a life
  float sizeRandomness = 0.0f;   // 0..1: start size between (1 - r) and (1 + r) times startSize
  float speedRandomness = 0.0f;  // 0..1: start speed between (1 - r) and (1 + r) times startSpeed
  float turbulence = 0.0f;
  bool additive = false;

  // Starts emitting (from the start of its duration when it was stopped); particles stay.
  void Play();
  // Stops emitting; living particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  // Removes every particle.
  void Clear();
  // Emits `count` particles now (up to maxParticles), playing or not.
  void Emit(int count);
  // From Play until Stop; a non-looping system also ends once its duration is over and its last
  // particle died.
  bool isPlaying() const { return playing_; }
  // Playing and still inside its emission time.
  bool isEmitting() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Positions of the particles in world space.
  std::vector<glm::vec3> WorldPositions() const;

  // Ages, moves and removes particles, then emits for `seconds` (what OnUpdate does).
  void Simulate(double seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void EmitOne();

  std::vector<Particle> particles_;
  Random random_;
  double playTime_ = 0.0;  // seconds since Play
  double emitDebt_ = 0.0;  // fractional particles owed to the emission rate
  bool playing_ = false;
  bool stopped_ = true;  // Play starts over from 0
  bool seeded_ = false;
};

}  // namespace fr
