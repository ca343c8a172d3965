#pragma once
// StreamLook: makes a water or foam stream read from any camera. On the object of the stream's
// particle system it traces the arc a drop leaves the nozzle on (the object's forward at the
// system's start speed, pulled by its gravity) until it meets a solid collider or its life ends,
// draws that arc as a tapering ribbon (its LineRenderer, `Core`), and keeps the splash particle
// system (`Splash`, simulated in world space) at the landing point, emitting while the stream
// plays. The arc is traced again every `traceEvery` frames; in between the ribbon follows the
// nozzle with the last traced length.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class StreamLook : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // The stream's droplets; the particle system on this object when empty.
  fr::Ref<fr::ParticleSystem> Stream;
  // The ribbon along the arc; the line renderer on this object when empty (none: no ribbon).
  fr::Ref<fr::LineRenderer> Core;
  // Bursts where the arc lands (optional).
  fr::Ref<fr::ParticleSystem> Splash;
  // Points of the arc (at least 2).
  int segments = 12;
  // Splash particles per second while the stream plays and lands.
  float splashRate = 40.0f;
  int traceEvery = 2;

  // ---- Run-time state ----

  // Where the last traced arc ended and whether it met a collider there.
  glm::vec3 LandingPoint{0.0f};
  bool Lands = false;

  // The arc from `origin` along `direction` at `speed` under `gravity` (m/s², downwards) over
  // `seconds`, as `points` points from the origin on.
  static std::vector<glm::vec3> Arc(const glm::vec3& origin, const glm::vec3& direction, float speed, float gravity,
                                    float seconds, int points);

  void OnCreate() override;
  // The ribbon and splash follow the nozzle.
  void OnLateUpdate() override;
  // Clears the ribbon.
  void OnDisable() override;

 private:
  void Trace(fr::ParticleSystem& stream);

  std::vector<glm::vec3> arc_;
  float reach_ = 1.0f;  // fraction of the drop's life the arc lasts before it lands
  int frame_ = 0;
  double splashDebt_ = 0.0;
};

}  // namespace game
