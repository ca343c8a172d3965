#pragma once
// The coin conversion panel: the player picks an amount of game coins in fixed steps and sees it
// as converted. It starts afresh at every opening and takes no coins: the saved balance only
// bounds the choice. The banner is hidden while it is open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ScutiPanel : public fr::Component {
 public:
  // The amount of game coins chosen.
  fr::Ref<fr::Text> GameCoinsText;
  // The amount shown as converted.
  fr::Ref<fr::Text> ScutiCoinsText;
  // "REMAINING : " followed by the coins left.
  fr::Ref<fr::Text> RemainingGameCoinsText;
  // The step of one press (designer-set).
  int CoinsIncrementValue = 100;
  // The amount chosen; 0 at each opening.
  int CoinsCounter = 0;
  // Saved coins minus the amount chosen.
  int RemainingCoins = 0;

  // Counter and texts reset from the saved balance; the banner hidden.
  void OnEnable() override;
  // The banner back at top centre.
  void OnDisable() override;

  // Adds one step while saved coins minus the chosen amount is above 0 (button sound, texts).
  void BtnIncrement();
  // Takes one step off while the chosen amount is above 0 (button sound, texts).
  void BtnDecrement();
  // Shows the chosen amount as converted; nothing else changes.
  void BtnConvert();

 private:
  void Refresh();
};

}  // namespace game
