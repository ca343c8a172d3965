#include "game/world/robo/RoboLookTypes.h"

#include "game/world/robo/FoldPart.h"
#include "game/world/robo/RoboTransformation.h"
#include "game/world/robo/RobotRig.h"

namespace game {

void RegisterRoboLookTypes(fr::TypeRegistry& reg) {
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
}

}  // namespace game
