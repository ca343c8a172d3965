/*
 * Ties registration with the world's UiFocus to the component being enabled.
 */
#include "engine/ui/FocusNavigation.h"

#include "engine/ui/UiFocus.h"

namespace fr {

void FocusNavigation::OnEnable() { UiFocus::Of(world()).Register(*this); }

void FocusNavigation::OnDisable() { UiFocus::Of(world()).Unregister(*this); }

}  // namespace fr
