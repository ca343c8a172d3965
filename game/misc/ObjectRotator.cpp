/*
 * Multiplies a fixed Euler turn onto the right of the local rotation in each physics step
 * requested by OnCreate.
 */
#include "game/misc/ObjectRotator.h"

#include "engine/core/Transform.h"

namespace game {

void ObjectRotator::OnCreate() { WantPhysicsStep(); }

void ObjectRotator::OnPhysicsStep() {
  transform().SetLocalRotation(transform().localRotation() * fr::Transform::QuatFromEuler(RotationAxis));
}

}  // namespace game
