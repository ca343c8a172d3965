/*
 * Connects the vehicle classes to the engine's data layer. It first publishes the four built-in
 * clips in the shared clip library, then describes structs and components to the registry as named
 * fields and operations. A field ties a text name to a member pointer; an operation ties one to a
 * method or a small lambda. No state is kept here: the clips go to the library and the tables to
 * the registry.
 */
#include "engine/vehicle/VehicleTypes.h"

#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"  // VehicleSounds.h reads its sources inline
#include "engine/data/ResourceLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/SpeedReadout.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSoundClips.h"
#include "engine/vehicle/VehicleSounds.h"

namespace fr {

// The quoted names are what scene files refer to, so they must stay stable even if a C++ member is
// renamed; the compiler checks the member pointers but not the strings. A new designer field needs
// its own line here before a scene file can set it.
void RegisterVehicleTypes(TypeRegistry& r) {
  // The key is the name stored in the clip itself, so renaming a clip where it is synthesized also
  // changes the name that clip fields must use. These are the same shared objects that the
  // VehicleSounds constructor uses as defaults, and asking for them here synthesizes any not built
  // yet.
  for (const auto& clip : {VehicleSoundClips::Engine(), VehicleSoundClips::Gear(), VehicleSoundClips::Skid(),
                           VehicleSoundClips::Crash()})
    ResourceLibrary<const AudioClip>::Shared().Add(clip->name, clip);

  // Structs are described by fields alone, and both are registered ahead of the components.
  r.RegisterStruct<VehicleInput>("VehicleInput")
      .Field("throttle", &VehicleInput::throttle)
      .Field("brake", &VehicleInput::brake)
      .Field("steer", &VehicleInput::steer)
      .Field("handbrake", &VehicleInput::handbrake);
  // Only the pressed flag is exposed as data. Press and Release are reached through the paired
  // operations on DriveButtons below, which name the button they act on.
  r.RegisterStruct<DriveButtons::Button>("DriveButtons.Button").Field("pressed", &DriveButtons::Button::pressed);

  // Control can be switched in two ways: canControl as a stored field, and SetCanControl as an
  // operation that takes the new value as its argument. crashSpeedChange here is separate from the
  // VehicleSounds field of the same name, so tuning one leaves the other as it was.
  r.Register<VehicleController>("VehicleController")
      .Field("maxSpeed", &VehicleController::maxSpeed)
      .Field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
      .Field("maxEngineForce", &VehicleController::maxEngineForce)
      .Field("maxBrakeForce", &VehicleController::maxBrakeForce)
      .Field("handbrakeForce", &VehicleController::handbrakeForce)
      .Field("rollingResistance", &VehicleController::rollingResistance)
      .Field("enginePower", &VehicleController::enginePower)
      .Field("airDrag", &VehicleController::airDrag)
      .Field("collisionBounce", &VehicleController::collisionBounce)
      .Field("crashEngineCut", &VehicleController::crashEngineCut)
      .Field("crashSpeedChange", &VehicleController::crashSpeedChange)
      .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .Field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
      .Field("steerSpeed", &VehicleController::steerSpeed)
      .Field("frontWheelDrive", &VehicleController::frontWheelDrive)
      .Field("rearWheelDrive", &VehicleController::rearWheelDrive)
      .Field("wheelRadius", &VehicleController::wheelRadius)
      .Field("wheelTrack", &VehicleController::wheelTrack)
      .Field("wheelBase", &VehicleController::wheelBase)
      .Field("wheelHeight", &VehicleController::wheelHeight)
      .Field("suspensionRestLength", &VehicleController::suspensionRestLength)
      .Field("suspensionStiffness", &VehicleController::suspensionStiffness)
      .Field("suspensionCompression", &VehicleController::suspensionCompression)
      .Field("suspensionDamping", &VehicleController::suspensionDamping)
      .Field("wheelFriction", &VehicleController::wheelFriction)
      .Field("rollInfluence", &VehicleController::rollInfluence)
      .Field("frontLeftWheel", &VehicleController::frontLeftWheel)
      .Field("frontRightWheel", &VehicleController::frontRightWheel)
      .Field("rearLeftWheel", &VehicleController::rearLeftWheel)
      .Field("rearRightWheel", &VehicleController::rearRightWheel)
      .Field("canControl", &VehicleController::canControl)
      .Field("usePlayerInput", &VehicleController::usePlayerInput)
      .Field("driveButtons", &VehicleController::driveButtons)
      .Field("input", &VehicleController::input)
      .Op("Stop", &VehicleController::Stop)
      .Op("SetCanControl", [](VehicleController& v, bool on) { v.canControl = on; });

  r.Register<SpeedReadout>("SpeedReadout").Field("camera", &SpeedReadout::camera);
  // SetTarget needs a lambda because the operation receives a Ref, while the camera method is
  // given the pointer from Get() and a fixed second argument of true. Writing the target field
  // directly does not go through that method.
  r.Register<VehicleCamera>("VehicleCamera")
      .Field("target", &VehicleCamera::target)
      .Field("distance", &VehicleCamera::distance)
      .Field("height", &VehicleCamera::height)
      .Field("lookAtHeight", &VehicleCamera::lookAtHeight)
      .Field("rotationDamping", &VehicleCamera::rotationDamping)
      .Field("heightDamping", &VehicleCamera::heightDamping)
      .Field("collisionRadius", &VehicleCamera::collisionRadius)
      .Op("Snap", &VehicleCamera::Snap)
      // Follows the object, placed behind it at once.
      .Op("SetTarget", [](VehicleCamera& c, Ref<GameObject> target) { c.SetTarget(target.Get(), true); });

  // Values take effect at different times. Volume, pitch limits, gear count and the thresholds are
  // read on each physics step; gear and crash clips are read when their sound starts, the skid
  // clip at the next slide, and the engine clip only when the engine loop is next started after an
  // enable. The sources are not listed, since OnCreate finds or creates them.
  r.Register<VehicleSounds>("VehicleSounds")
      .Field("engineClip", &VehicleSounds::engineClip)
      .Field("gearClip", &VehicleSounds::gearClip)
      .Field("skidClip", &VehicleSounds::skidClip)
      .Field("crashClip", &VehicleSounds::crashClip)
      .Field("engineVolume", &VehicleSounds::engineVolume)
      .Field("engineMinPitch", &VehicleSounds::engineMinPitch)
      .Field("engineMaxPitch", &VehicleSounds::engineMaxPitch)
      .Field("gearCount", &VehicleSounds::gearCount)
      .Field("skidSlip", &VehicleSounds::skidSlip)
      .Field("skidMinSpeed", &VehicleSounds::skidMinSpeed)
      .Field("crashSpeedChange", &VehicleSounds::crashSpeedChange);

  // The on-screen controls: hold buttons press on pointer down and release on pointer up.
  r.Register<DriveButtons>("DriveButtons")
      .Field("brake", &DriveButtons::brake)
      .Field("gas", &DriveButtons::gas)
      .Field("left", &DriveButtons::left)
      .Field("right", &DriveButtons::right)
      .Field("steeringWheel", &DriveButtons::steeringWheel)
      .Field("joystick", &DriveButtons::joystick)
      .Op("ReleaseAll", &DriveButtons::ReleaseAll)
      .Op("PressBrake", [](DriveButtons& d) { d.brake.Press(); })
      .Op("ReleaseBrake", [](DriveButtons& d) { d.brake.Release(); })
      .Op("PressGas", [](DriveButtons& d) { d.gas.Press(); })
      .Op("ReleaseGas", [](DriveButtons& d) { d.gas.Release(); })
      .Op("PressLeft", [](DriveButtons& d) { d.left.Press(); })
      .Op("ReleaseLeft", [](DriveButtons& d) { d.left.Release(); })
      .Op("PressRight", [](DriveButtons& d) { d.right.Press(); })
      .Op("ReleaseRight", [](DriveButtons& d) { d.right.Release(); })
      .Op("SetSteeringWheel", [](DriveButtons& d, float v) { d.steeringWheel = v; });
}

}  // namespace fr
