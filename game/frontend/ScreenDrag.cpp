/*
 * Applies one step of rotation to the target per Turn call, with drag state and angle calculation
 * coming from DragListener. The surface supplies the axis, and ObjectToRotate receives the turn.
 */
#include "game/frontend/ScreenDrag.h"

#include "engine/core/Time.h"

namespace game {

void ScreenDrag::OnStart() { Instance = this; }

void ScreenDrag::OnDestroy() {
  // The comparison keeps a newer surface published when an older one is destroyed after it.
  if (Instance.Get() == this) Instance.Reset();
}

void ScreenDrag::ResetObject() {
  // glm::quat takes w first, so 1, 0, 0, 0 is no rotation.
  if (ObjectToRotate) ObjectToRotate->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ScreenDrag::Turn() {
  if (!ObjectToRotate) return;
  const fr::Transform& surface = transform();
  const glm::vec3 axis = RotationAxis == ChangeAxis::x   ? surface.right()
                         : RotationAxis == ChangeAxis::y ? surface.up()
                                                         : surface.forward();
  const glm::vec3 angles = TurnAngles(axis, rotationSpeed, static_cast<float>(time().deltaTime), DragDirection);
  fr::Transform& target = ObjectToRotate->transform();
  // Multiplying on the right applies the step in the target's own local frame, on top of the
  // rotation it already has.
  target.SetLocalRotation(target.localRotation() * fr::Transform::QuatFromEuler(angles));
}

}  // namespace game
