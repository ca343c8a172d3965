/*
 * Routes a button's call to whichever SettingsScreen is registered in its static Instance, logging
 * an error otherwise.
 */
#include "game/frontend/settings/OpenSettingsScreen.h"

#include "engine/core/Log.h"
#include "game/frontend/settings/SettingsScreen.h"

namespace game {

void OpenSettingsScreen::Open() {
  if (SettingsScreen* screen = SettingsScreen::Instance.Get()) {
    screen->Open();
    return;
  }
  fr::Log::Error("SettingsScreen Not Initialized");
}

}  // namespace game
