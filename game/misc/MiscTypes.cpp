/*
 * Enters the small scene behaviours in the type registry, with the fields and operations that go
 * by name. Each type has its own Find test in front of its Register call, so a type that is
 * already there is skipped while the rest still go in. A new behaviour needs the same test, or a
 * repeated call would register it twice.
 */
#include "game/misc/MiscTypes.h"

#include "engine/anim/AnimatorControllerCodec.h"
#include "engine/render/MaterialCodec.h"
#include "game/misc/ChildCountHandler.h"
#include "game/misc/Filler.h"
#include "game/misc/GlowEffect.h"
#include "game/misc/ObjectRotator.h"
#include "game/misc/OnTriggerCaller.h"
#include "game/misc/RandomAnimationSelector.h"
#include "game/misc/RotationMatcher.h"
#include "game/misc/ShadowHandler.h"
#include "game/misc/Test.h"
#include "game/misc/TextureAnimation.h"
#include "game/misc/UvScroll.h"

namespace game {

void RegisterMiscTypes(fr::TypeRegistry& reg) {
  // The lookup goes by the C++ type, not by the quoted name. elapsedTime is listed although it
  // changes at run time, which gives the phase of the colour swing a name; the material is left
  // out, as OnStart takes it from the renderer.
  if (!reg.Find<GlowEffect>())
    reg.Register<GlowEffect>("GlowEffect")
        .Field("startColor", &GlowEffect::startColor)
        .Field("endColor", &GlowEffect::endColor)
        .Field("transitionSpeed", &GlowEffect::transitionSpeed)
        .Field("scrollSpeed", &GlowEffect::scrollSpeed)
        .Field("elapsedTime", &GlowEffect::elapsedTime);

  if (!reg.Find<TextureAnimation>())
    reg.Register<TextureAnimation>("TextureAnimation")
        .Field("SpeedX", &TextureAnimation::SpeedX)
        .Field("SpeedY", &TextureAnimation::SpeedY)
        .Field("MaterialToAnimate", &TextureAnimation::MaterialToAnimate)
        .Field("CurX", &TextureAnimation::CurX)
        .Field("CurY", &TextureAnimation::CurY);

  if (!reg.Find<UvScroll>())
    reg.Register<UvScroll>("UvScroll")
        .Field("scrollSpeed_u", &UvScroll::scrollSpeed_u)
        .Field("scrollSpeed_v", &UvScroll::scrollSpeed_v);

  // HandleShadows is an operation, so it can be called by name, while DirectionalLight is a plain
  // field.
  if (!reg.Find<ShadowHandler>())
    reg.Register<ShadowHandler>("ShadowHandler")
        .Field("DirectionalLight", &ShadowHandler::DirectionalLight)
        .Op("HandleShadows", &ShadowHandler::HandleShadows);

  if (!reg.Find<RandomAnimationSelector>())
    reg.Register<RandomAnimationSelector>("RandomAnimationSelector")
        .Field("OverRiderController", &RandomAnimationSelector::OverRiderController)
        .Op("PlayRandomAnimation", &RandomAnimationSelector::PlayRandomAnimation);

  if (!reg.Find<ObjectRotator>())
    reg.Register<ObjectRotator>("ObjectRotator").Field("RotationAxis", &ObjectRotator::RotationAxis);

  if (!reg.Find<RotationMatcher>())
    reg.Register<RotationMatcher>("RotationMatcher").Field("ObjectToMatch", &RotationMatcher::ObjectToMatch);

  // NumberOfChild returns an int, and the lambda drops it; a caller going by name reads the result
  // from the ChildCount field afterwards.
  if (!reg.Find<ChildCountHandler>())
    reg.Register<ChildCountHandler>("ChildCountHandler")
        .Field("ChildCount", &ChildCountHandler::ChildCount)
        .Op("NumberOfChild", [](ChildCountHandler& h) { h.NumberOfChild(); });

  if (!reg.Find<OnTriggerCaller>())
    reg.Register<OnTriggerCaller>("OnTriggerCaller").Field("Action", &OnTriggerCaller::Action);

  // The bar is the one thing to set here, since the reset itself runs from OnEnable and needs no
  // operation.
  if (!reg.Find<Filler>()) reg.Register<Filler>("Filler").Field("FillBar", &Filler::FillBar);

  // Both operations are bound straight to their methods, with no wrapper as for NumberOfChild
  // above.
  if (!reg.Find<Test>())
    reg.Register<Test>("Test")
        .Field("Delay", &Test::Delay)
        .Field("Object", &Test::Object)
        .Op("EnableObject", &Test::EnableObject)
        .Op("Reload", &Test::Reload);
}

}  // namespace game
