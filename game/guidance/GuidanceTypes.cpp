/*
 * Gives the type registry the guidance behaviours and the members that go by name. Each Register
 * call ties a class to a quoted name, and the chained calls add its fields, read-out values and
 * callable operations. There is no test for a type that is already registered, so a second call on
 * the same registry would run each Register again.
 */
#include "game/guidance/GuidanceTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "game/guidance/Arrow.h"
#include "game/guidance/ArrowDisabler.h"
#include "game/guidance/AutoFocusCamera.h"
#include "game/guidance/FireArrow.h"
#include "game/guidance/MissionIndicatorCamera.h"
#include "game/guidance/NavigationTarget.h"
#include "game/guidance/PaletteRole.h"
#include "game/guidance/ShortestPathHandling.h"
#include "game/guidance/Target.h"

namespace game {

void RegisterGuidanceTypes(fr::TypeRegistry& reg) {
  reg.Register<NavigationTarget>("NavigationTarget");
  // line_renderer_length goes in as a View, a getter over a const object, since Refresh works the
  // value out anew from the path it finds.
  reg.Register<ShortestPathHandling>("ShortestPathHandling")
      .Field("target", &ShortestPathHandling::target)
      .Field("lineR", &ShortestPathHandling::lineR)
      .Field("full_screen_line_renderer", &ShortestPathHandling::full_screen_line_renderer)
      .Field("heightOffset", &ShortestPathHandling::heightOffset)
      .View("line_renderer_length", [](const ShortestPathHandling& s) { return s.line_renderer_length; })
      .Op("FullScreenMapPath", &ShortestPathHandling::FullScreenMapPath);
  reg.Register<Arrow>("Arrow").Field("Target", &Arrow::Target);
  reg.Register<ArrowDisabler>("ArrowDisabler");
  reg.Register<FireArrow>("FireArrow")
      .Field("ObjectToLookAt", &FireArrow::ObjectToLookAt)
      .Field("TagToLookAt", &FireArrow::TagToLookAt);
  // The names ArrowTargetColor and BoxTargetColor differ from the members arrowColor and boxColor
  // that Target inherits, so the quoted names must stay as they are when a member is renamed.
  reg.Register<Target>("Target")
      .Field("needBoxIndicator", &Target::needBoxIndicator)
      .Field("needArrowIndicator", &Target::needArrowIndicator)
      .Field("needDistanceText", &Target::needDistanceText)
      .Field("ArrowTargetColor", &Target::arrowColor)
      .Field("BoxTargetColor", &Target::boxColor);
  reg.Register<PaletteRole>("PaletteRole").Field("Role", &PaletteRole::Role).Field("Surfaces", &PaletteRole::Surfaces);
  reg.Register<AutoFocusCamera>("AutoFocusCamera")
      .Field("Distance", &AutoFocusCamera::Distance)
      .Field("Height", &AutoFocusCamera::Height)
      .Op("AdjustCamera", &AutoFocusCamera::AdjustCamera);
  reg.Register<MissionIndicatorCamera>("MissionIndicatorCamera");
}

}  // namespace game
