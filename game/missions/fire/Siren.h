#pragma once
// Siren: pulses the emission colour of a siren light. Each physics step "_EmissionColor" of the
// renderer's own material becomes (v, v, v, v) with v a triangle wave of game time that rises
// from 0 to 1 and back once a second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Siren : public fr::Component {
 public:
  // The light's renderer.
  fr::Ref<fr::MeshRenderer> Mat;

  // Opts in to the physics step.
  Siren();
  // Sets the emission colour from the game time (nothing without a renderer).
  void OnPhysicsStep() override;

  // The pulse at game time `seconds`: 1 - |((2 × seconds) mod 2) - 1|.
  static float Pulse(double seconds);
};

}  // namespace game
