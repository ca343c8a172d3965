/*
 * Ties text names to members of five component types, so that data can set their fields and call
 * their operations by name. Each Register call opens one type's table and the chained calls fill
 * it: Field exposes a member directly, Property goes through a getter and setter, and Op names
 * something to invoke. The strings are separate from the C++ identifiers, so renaming a member
 * leaves its key alone, while changing a string breaks data that uses the old one.
 */
#include "engine/character/CharacterTypes.h"

#include "engine/character/DroneCamera.h"
#include "engine/character/DroneController.h"
#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/character/ThirdPersonView.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"

namespace fr {

void RegisterCharacterTypes(TypeRegistry& r) {
  // move and sprint are listed beside the tuning values, so data can set them as well. canMove is
  // a plain member without a setter, so a small lambda makes writing it an operation.
  r.Register<FirstPersonController>("FirstPersonController")
      .Field("walkSpeed", &FirstPersonController::walkSpeed)
      .Field("sprintSpeed", &FirstPersonController::sprintSpeed)
      .Field("acceleration", &FirstPersonController::acceleration)
      .Field("joystick", &FirstPersonController::joystick)
      .Field("sprintButton", &FirstPersonController::sprintButton)
      .Field("lookCamera", &FirstPersonController::lookCamera)
      .Field("turnWithLook", &FirstPersonController::turnWithLook)
      .Field("canMove", &FirstPersonController::canMove)
      .Field("usePlayerInput", &FirstPersonController::usePlayerInput)
      .Field("move", &FirstPersonController::move)
      .Field("sprint", &FirstPersonController::sprint)
      .Op("SetCanMove", [](FirstPersonController& c, bool on) { c.canMove = on; });

  // The two angles are properties, so a write runs SetLookAngle or SetTiltAngle instead of storing
  // into a member. The same setters appear again as operations, which lets them be invoked as well
  // as assigned.
  r.Register<FreeLookCamera>("FreeLookCamera")
      .Field("target", &FreeLookCamera::target)
      .Field("pivot", &FreeLookCamera::pivot)
      .Field("followSharpness", &FreeLookCamera::followSharpness)
      .Field("tiltMax", &FreeLookCamera::tiltMax)
      .Field("tiltMin", &FreeLookCamera::tiltMin)
      .Field("stickTurnSpeed", &FreeLookCamera::stickTurnSpeed)
      .Field("pointerSensitivity", &FreeLookCamera::pointerSensitivity)
      .Field("invertTilt", &FreeLookCamera::invertTilt)
      .Field("usePlayerInput", &FreeLookCamera::usePlayerInput)
      .Field("lockCursor", &FreeLookCamera::lockCursor)
      .Field("camera", &FreeLookCamera::camera)
      .Field("cameraRadius", &FreeLookCamera::cameraRadius)
      .Field("holdToLookKey", &FreeLookCamera::holdToLookKey)
      .Field("lockToggleKey", &FreeLookCamera::lockToggleKey)
      .Property("lookAngle", &FreeLookCamera::lookAngle, &FreeLookCamera::SetLookAngle)
      .Property("tiltAngle", &FreeLookCamera::tiltAngle, &FreeLookCamera::SetTiltAngle)
      .Op("SetLookAngle", &FreeLookCamera::SetLookAngle)
      .Op("SetTiltAngle", &FreeLookCamera::SetTiltAngle)
      .Op("SnapToTarget", &FreeLookCamera::SnapToTarget);

  // Fields only: this table offers no operation to invoke.
  r.Register<ThirdPersonView>("ThirdPersonView")
      .Field("target", &ThirdPersonView::target)
      .Field("look", &ThirdPersonView::look)
      .Field("distance", &ThirdPersonView::distance)
      .Field("height", &ThirdPersonView::height)
      .Field("lookHeight", &ThirdPersonView::lookHeight)
      .Field("avoidObstacles", &ThirdPersonView::avoidObstacles)
      .Field("obstacleMargin", &ThirdPersonView::obstacleMargin);

  // lift, steer and forward take effect only while usePlayerInput is off. The three first-use
  // events are fields too, while the velocity and the used flags stay out of the table.
  // SetCanControl and Stop differ: the first leaves the stored controls as they are and lets the
  // drone slow down, the second clears them and the velocity at once.
  r.Register<DroneController>("DroneController")
      .Field("forwardSpeed", &DroneController::forwardSpeed)
      .Field("climbSpeed", &DroneController::climbSpeed)
      .Field("turnSpeed", &DroneController::turnSpeed)
      .Field("acceleration", &DroneController::acceleration)
      .Field("minHeight", &DroneController::minHeight)
      .Field("maxHeight", &DroneController::maxHeight)
      .Field("joystick", &DroneController::joystick)
      .Field("upButton", &DroneController::upButton)
      .Field("downButton", &DroneController::downButton)
      .Field("canControl", &DroneController::canControl)
      .Field("usePlayerInput", &DroneController::usePlayerInput)
      .Field("lift", &DroneController::lift)
      .Field("steer", &DroneController::steer)
      .Field("forward", &DroneController::forward)
      .Field("onFirstUp", &DroneController::onFirstUp)
      .Field("onFirstSteer", &DroneController::onFirstSteer)
      .Field("onFirstForward", &DroneController::onFirstForward)
      .Op("Stop", &DroneController::Stop)
      .Op("ResetFirstUse", &DroneController::ResetFirstUse)
      .Op("SetCanControl", [](DroneController& d, bool on) { d.canControl = on; });

  // targetResolver is a function set from code and is left out. The lambda drops the pointer that
  // ResolveTarget returns, so the operation yields no value.
  r.Register<DroneCamera>("DroneCamera")
      .Field("target", &DroneCamera::target)
      .Field("freeLook", &DroneCamera::freeLook)
      .Field("distance", &DroneCamera::distance)
      .Field("height", &DroneCamera::height)
      .Op("ResolveTarget", [](DroneCamera& c) { c.ResolveTarget(); });
}

}  // namespace fr
