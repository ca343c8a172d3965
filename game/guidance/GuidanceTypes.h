#pragma once
// Field tables of the guidance behaviours (route lines, arrows, markers, camera framing), so that
// scene files can place them and scenarios can read and call them.
namespace fr {
class TypeRegistry;
}

namespace game {

// Registers NavigationTarget, ShortestPathHandling, Arrow, ArrowDisabler,
// FireArrow, Target, AutoFocusCamera and MissionIndicatorCamera under their class names.
void RegisterGuidanceTypes(fr::TypeRegistry& registry);

}  // namespace game
