/*
 * Enters the components of the robot mode's look into the type registry, then registers the
 * animator controllers that go with them. Each type has its own Find guard, so repeated calls on
 * one registry add a type once, while the controllers are built anew on each call. Run-time state
 * such as MuzzleFlash's remaining is listed beside the designer-set fields, so the tables reach
 * both.
 */
#include "game/world/robo/RoboLookTypes.h"

#include "game/world/robo/BreakPieces.h"
#include "game/world/robo/FoldPart.h"
#include "game/world/robo/MuzzleFlash.h"
#include "game/world/robo/RoboTransformation.h"
#include "game/world/robo/RoboLookAnimations.h"
#include "game/world/robo/RobotRig.h"
#include "game/world/robo/TurretAim.h"

namespace game {

void RegisterRoboLookTypes(fr::TypeRegistry& reg) {
  // PlayHit, PlayDeath, Revive and SetAiming are given names as operations, beside the fields that
  // hold the rig's settings and state.
  if (!reg.Find<RobotRig>())
    reg.Register<RobotRig>("RobotRig")
        .Field("walkSpeed", &RobotRig::walkSpeed)
        .Field("runSpeed", &RobotRig::runSpeed)
        .Field("strideLength", &RobotRig::strideLength)
        .Field("runStrideLength", &RobotRig::runStrideLength)
        .Field("walkSwing", &RobotRig::walkSwing)
        .Field("runSwing", &RobotRig::runSwing)
        .Field("AimTarget", &RobotRig::AimTarget)
        .Field("AimCamera", &RobotRig::AimCamera)
        .Field("aimDistance", &RobotRig::aimDistance)
        .Field("aiming", &RobotRig::aiming)
        .Field("twoHanded", &RobotRig::twoHanded)
        .Field("groundSpeed", &RobotRig::groundSpeed)
        .Field("phase", &RobotRig::phase)
        .Field("gait", &RobotRig::gait)
        .Field("isDead", &RobotRig::isDead)
        .Op("PlayHit", &RobotRig::PlayHit)
        .Op("PlayDeath", &RobotRig::PlayDeath)
        .Op("Revive", &RobotRig::Revive)
        .Op("SetAiming", &RobotRig::SetAiming);

  // All ten fields are listed, but Share and Pose are not, so the table describes the piece and
  // other code has to move it. With from and to left at 0 and 1, a piece moves during the whole
  // transformation.
  if (!reg.Find<FoldPart>())
    reg.Register<FoldPart>("FoldPart")
        .Field("vehiclePosition", &FoldPart::vehiclePosition)
        .Field("vehicleRotation", &FoldPart::vehicleRotation)
        .Field("vehicleScale", &FoldPart::vehicleScale)
        .Field("robotPosition", &FoldPart::robotPosition)
        .Field("robotRotation", &FoldPart::robotRotation)
        .Field("robotScale", &FoldPart::robotScale)
        .Field("from", &FoldPart::from)
        .Field("to", &FoldPart::to)
        .Field("swing", &FoldPart::swing)
        .Field("lift", &FoldPart::lift);

  if (!reg.Find<RoboTransformation>())
    reg.Register<RoboTransformation>("RoboTransformation")
        .Field("toRobot", &RoboTransformation::toRobot)
        .Field("duration", &RoboTransformation::duration)
        .Field("Sound", &RoboTransformation::Sound)
        .Field("Burst", &RoboTransformation::Burst)
        .Field("burstCount", &RoboTransformation::burstCount)
        .Field("holdAt", &RoboTransformation::holdAt)
        .Field("OnTransformStart", &RoboTransformation::OnTransformStart)
        .Field("OnTransformEnd", &RoboTransformation::OnTransformEnd)
        .Field("progress", &RoboTransformation::progress)
        .Field("playing", &RoboTransformation::playing)
        .Field("elapsed", &RoboTransformation::elapsed)
        .Op("Restart", &RoboTransformation::Restart)
        .Op("ShowAt", &RoboTransformation::ShowAt);

  if (!reg.Find<TurretAim>())
    reg.Register<TurretAim>("TurretAim")
        .Field("Target", &TurretAim::Target)
        .Field("Gun", &TurretAim::Gun)
        .Field("turnSpeed", &TurretAim::turnSpeed)
        .Field("minPitch", &TurretAim::minPitch)
        .Field("maxPitch", &TurretAim::maxPitch)
        .Field("aimHeight", &TurretAim::aimHeight)
        .Field("aimTolerance", &TurretAim::aimTolerance)
        .Field("yaw", &TurretAim::yaw)
        .Field("pitch", &TurretAim::pitch)
        .Field("onTarget", &TurretAim::onTarget);

  // Sparks is the particle system and sparks the number thrown per shot; the two names differ only
  // in case. A value put in remaining before the component is enabled is lost, as OnEnable sets it
  // to 0.
  if (!reg.Find<MuzzleFlash>())
    reg.Register<MuzzleFlash>("MuzzleFlash")
        .Field("Flare", &MuzzleFlash::Flare)
        .Field("Sparks", &MuzzleFlash::Sparks)
        .Field("Glow", &MuzzleFlash::Glow)
        .Field("flashSeconds", &MuzzleFlash::flashSeconds)
        .Field("sparks", &MuzzleFlash::sparks)
        .Field("glowIntensity", &MuzzleFlash::glowIntensity)
        .Field("remaining", &MuzzleFlash::remaining)
        .Op("Flash", &MuzzleFlash::Flash);

  // Detached is a field like the others: data that sets it to true makes Detach return without
  // moving a piece.
  if (!reg.Find<BreakPieces>())
    reg.Register<BreakPieces>("BreakPieces")
        .Field("Keep", &BreakPieces::Keep)
        .Field("Pieces", &BreakPieces::Pieces)
        .Field("Detached", &BreakPieces::Detached)
        .Op("Detach", &BreakPieces::Detach);

  // Outside the guards on purpose or not, it runs on every call, and the new controllers take the
  // place of earlier ones under the same names.
  RegisterRoboLookAnimations();
}

}  // namespace game
