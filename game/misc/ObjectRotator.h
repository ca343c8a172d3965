#pragma once
// ObjectRotator: turns its object each physics step by RotationAxis degrees about its own x, y
// and z axes.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class ObjectRotator : public fr::Component {
 public:
  // Degrees per physics step about the object's own x, y, z axes.
  glm::vec3 RotationAxis{0.0f};

  void OnCreate() override;
  // One step's turn, applied in the object's own axes.
  void OnPhysicsStep() override;
};

}  // namespace game
