/*
 * Describes the ladder components to the type registry: each gets a name and its fields as member
 * pointers, and some also get named operations. The enums and SliderInfo come first, then the
 * components whose fields use them. Each block is guarded by its own lookup, so a type that is
 * already present is skipped without holding back the rest. The strings are separate from the C++
 * names: renaming a member does not change the name the registry is given.
 */
#include "game/world/LadderTypes.h"

#include "game/world/JoystickTutorial.h"
#include "game/world/LadderHandling.h"
#include "game/world/LadderJoystick.h"
#include "game/world/LadderMovement.h"
#include "game/world/SliderInfo.h"
#include "game/world/SteeringControllerHandler.h"
#include "game/world/TruckAdOns.h"

namespace game {

void RegisterLadderTypes(fr::TypeRegistry& reg) {
  if (!reg.FindEnum(typeid(LadderHandling::ChangeBehaviour)))
    reg.RegisterEnum<LadderHandling::ChangeBehaviour>(
        "ChangeBehaviour",
        {{"Position", LadderHandling::ChangeBehaviour::Position}, {"Rotation", LadderHandling::ChangeBehaviour::Rotation}});
  // The enumerators' values 0 to 2 matter beyond the names, since LadderHandling casts them
  // straight to an index into `axis`.
  if (!reg.FindEnum(typeid(LadderHandling::ChangeAxis)))
    reg.RegisterEnum<LadderHandling::ChangeAxis>("ChangeAxis", {{"x", LadderHandling::ChangeAxis::x},
                                                                {"y", LadderHandling::ChangeAxis::y},
                                                                {"z", LadderHandling::ChangeAxis::z}});
  // One description serves three fields: LadderHandling's slider_info and LadderMovement's
  // slider_info and slider_info2.
  if (!reg.FindStruct(typeid(SliderInfo)))
    reg.RegisterStruct<SliderInfo>("SliderInfo")
        .Field("slider", &SliderInfo::slider)
        .Field("change_ratio", &SliderInfo::change_ratio)
        .Field("slider_min_value", &SliderInfo::slider_min_value)
        .Field("slider_max_value", &SliderInfo::slider_max_value);

  // The check reuses CheckAxis, the same test OnStart makes, so both accept the same lengths: 3
  // values give an empty string, 2 give "needs exactly 3 values, has 2". temp, index and
  // reset_value are not listed; OnStart derives them from axis and change_axis.
  if (!reg.Find<LadderHandling>())
    reg.Register<LadderHandling>("LadderHandling")
        .Field("behaviour", &LadderHandling::behaviour)
        .Field("change_axis", &LadderHandling::change_axis)
        .Field("slider_info", &LadderHandling::slider_info)
        .Field("axis", &LadderHandling::axis)
        .Check([](const LadderHandling& h) { return LadderHandling::CheckAxis(h.axis); })
        .Field("RCTruckJoystick", &LadderHandling::RCTruckJoystick)
        .Field("drag_begin", &LadderHandling::drag_begin)
        .Op("SliderDrag", &LadderHandling::SliderDrag)
        .Op("ResetValues", &LadderHandling::ResetValues);

  // Each axis has its own check right after its field, so either one can report a problem. The
  // extensions and reset values are not listed, as OnStart fills them from the axes.
  if (!reg.Find<LadderMovement>())
    reg.Register<LadderMovement>("LadderMovement")
        .Field("slider_info", &LadderMovement::slider_info)
        .Field("second_ladder_axis", &LadderMovement::second_ladder_axis)
        .Check([](const LadderMovement& m) { return LadderHandling::CheckAxis(m.second_ladder_axis); })
        .Field("thirdLadder", &LadderMovement::thirdLadder)
        .Field("slider_info2", &LadderMovement::slider_info2)
        .Field("third_ladder_axis", &LadderMovement::third_ladder_axis)
        .Check([](const LadderMovement& m) { return LadderHandling::CheckAxis(m.third_ladder_axis); })
        .Field("drag_begin", &LadderMovement::drag_begin)
        .Op("SliderDrag", &LadderMovement::SliderDrag)
        .Op("ResetValues", &LadderMovement::ResetValues);

  // background, handle and the three properties are inherited from the joystick base class. The
  // properties are given as getter and setter pairs, so setting axisOptions here uses the same
  // SetAxisOptions that the tutorial calls. VerticalLadder and HorizontalLadder are static and
  // shared by all joysticks; they have no entry.
  if (!reg.Find<LadderJoystick>())
    reg.Register<LadderJoystick>("LadderJoystick")
        .Field("background", &LadderJoystick::background)
        .Field("handle", &LadderJoystick::handle)
        .Property("deadZone", &LadderJoystick::deadZone, &LadderJoystick::SetDeadZone)
        .Property("handleRange", &LadderJoystick::handleRange, &LadderJoystick::SetHandleRange)
        .Property("axisOptions", &LadderJoystick::axisOptions, &LadderJoystick::SetAxisOptions)
        .Field("ChangeRatio", &LadderJoystick::ChangeRatio)
        .Field("DragBegin", &LadderJoystick::DragBegin)
        .Field("IsRCTruckJoystick", &LadderJoystick::IsRCTruckJoystick)
        .Field("RCTruckShower", &LadderJoystick::RCTruckShower)
        .Field("WaterButton", &LadderJoystick::WaterButton);

  // Instance has no entry; OnCreate sets it.
  if (!reg.Find<JoystickTutorial>())
    reg.Register<JoystickTutorial>("JoystickTutorial")
        .Field("RightDragIndicator", &JoystickTutorial::RightDragIndicator)
        .Field("UpDragIndicator", &JoystickTutorial::UpDragIndicator);

  // The current angles, VerticalRot and HorizontalRot, are not in this list; the joystick steps
  // them as statics.
  if (!reg.Find<TruckAdOns>())
    reg.Register<TruckAdOns>("TruckAdOns")
        .Field("LadderCam", &TruckAdOns::LadderCam)
        .Field("LadderCamPivot", &TruckAdOns::LadderCamPivot)
        .Field("WaterParticles", &TruckAdOns::WaterParticles)
        .Field("WaterPipe", &TruckAdOns::WaterPipe)
        .Field("LadderSup", &TruckAdOns::LadderSup)
        .Field("Ladder1", &TruckAdOns::Ladder1)
        .Field("FrontPipe", &TruckAdOns::FrontPipe)
        .Field("Ladder2", &TruckAdOns::Ladder2)
        .Field("Navigator", &TruckAdOns::Navigator)
        .Field("IndicatorAnimators", &TruckAdOns::IndicatorAnimators)
        .Field("SirenLights", &TruckAdOns::SirenLights)
        .Field("LadderSupAngle", &TruckAdOns::LadderSupAngle)
        .Field("Ladder1Angle", &TruckAdOns::Ladder1Angle)
        .Op("ResetControls", &TruckAdOns::ResetControls)
        .Op("AdjustControllerOnFire", &TruckAdOns::AdjustControllerOnFire)
        .Op("ChangeLaddersOrientation", &TruckAdOns::ChangeLaddersOrientation)
        .Op("PlaySirenLights", &TruckAdOns::PlaySirenLights);

  // Three control choices repeat one pattern: an image, a pressed and an unpressed sprite, and a
  // highlight field. The `Highlited` strings follow the members' spelling.
  if (!reg.Find<SteeringControllerHandler>())
    reg.Register<SteeringControllerHandler>("SteeringControllerHandler")
        .Field("ButtonControlImage", &SteeringControllerHandler::ButtonControlImage)
        .Field("TiltControlImage", &SteeringControllerHandler::TiltControlImage)
        .Field("SteeringControlImage", &SteeringControllerHandler::SteeringControlImage)
        .Field("ButtonPressedSprite", &SteeringControllerHandler::ButtonPressedSprite)
        .Field("ButtonUnPressedSprite", &SteeringControllerHandler::ButtonUnPressedSprite)
        .Field("TiltPressedSprite", &SteeringControllerHandler::TiltPressedSprite)
        .Field("TiltUnPressedSprite", &SteeringControllerHandler::TiltUnPressedSprite)
        .Field("SteeringPressedSprite", &SteeringControllerHandler::SteeringPressedSprite)
        .Field("SteeringUnPressedSprite", &SteeringControllerHandler::SteeringUnPressedSprite)
        .Field("ButtonHighlited", &SteeringControllerHandler::ButtonHighlited)
        .Field("TiltHighlited", &SteeringControllerHandler::TiltHighlited)
        .Field("SteeringHighlited", &SteeringControllerHandler::SteeringHighlited)
        .Op("Arrows", &SteeringControllerHandler::Arrows)
        .Op("Tilt", &SteeringControllerHandler::Tilt)
        .Op("SteeringWheel", &SteeringControllerHandler::SteeringWheel)
        .Op("Btn_PrivacyPolicy", &SteeringControllerHandler::Btn_PrivacyPolicy)
        .Op("HidePanel", &SteeringControllerHandler::HidePanel);
}

}  // namespace game
