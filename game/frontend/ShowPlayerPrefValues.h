#pragma once
// A label that shows a saved integer (the coin balance by default), refreshed every 0.5 s of game
// time and at once when asked.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ShowPlayerPrefValues : public fr::Component {
 public:
  // The text element on the same object; found before the first frame.
  fr::Ref<fr::Text> TextObject;
  // The saved integer key shown.
  std::string PlayerPrefKey = "Coins";

  // Finds the text, shows the value now and every 0.5 s after.
  void OnStart() override;
  // Shows the integer under PlayerPrefKey (default 0) in decimal.
  void UpdateCoinsText();
};

}  // namespace game
