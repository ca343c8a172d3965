#pragma once
// OpenSettingsScreen: put on a button; its Open operation opens the settings screen, or logs
// "SettingsScreen Not Initialized" when there is none.
#include "engine/core/Component.h"

namespace game {

class OpenSettingsScreen final : public fr::Component {
 public:
  void Open();
};

}  // namespace game
