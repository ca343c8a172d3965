#pragma once
// GlowEffect: a glowing, sliding surface. Each physics step it slides the main texture of the
// object's own material along x with the physics clock and swings the material's colour between
// startColor and endColor and back (1 / transitionSpeed seconds each way).
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class GlowEffect : public fr::Component {
 public:
  // Colour at the start of each swing (red).
  glm::vec4 startColor{1.0f, 0.0f, 0.0f, 1.0f};
  // Colour at the far end of each swing (yellow, 255, 235, 4).
  glm::vec4 endColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  // Swings per second from one colour to the other.
  float transitionSpeed = 1.0f;
  // Texture widths per second the main texture slides along x.
  float scrollSpeed = -0.5f;
  // Run-time: the renderer's own material (null without a renderer: the component stays idle).
  std::shared_ptr<fr::Material> material;
  // Run-time: seconds of physics steps since it started.
  float elapsedTime = 0.0f;

  void OnCreate() override;
  // Takes the renderer's own material, or logs "GlowEffect script requires a Renderer component
  // with a material." once and stays idle.
  void OnStart() override;
  // Texture offset (fixed time × scrollSpeed, 0), colour at the ping-pong point of elapsedTime.
  void OnPhysicsStep() override;

  // The fold of x into 0..1..0 every 2 units: 1 − |(x mod 2) − 1|, clamped to 0..1.
  static float PingPong(float x);
};

}  // namespace game
