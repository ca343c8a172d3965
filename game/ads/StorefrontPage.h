#pragma once
// The storefront simulator's store page in the game's UI: shown while the store is open, it lets
// the player choose an amount of coins in steps and exchange it, which makes the storefront send
// its currency payload; CLOSE closes the store. It stands for the page the real storefront SDK
// shows in its own web view.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class StorefrontPage : public fr::Component {
 public:
  // The page, shown while the store is open.
  fr::Ref<fr::GameObject> Page;
  // Shows the chosen amount.
  fr::Ref<fr::Text> AmountText;
  // Shows what the last exchange sent ("SENT 250 COINS").
  fr::Ref<fr::Text> StatusText;
  // The step of one press.
  int Step = 50;
  // The amount chosen, 0 to MaxAmount.
  int Amount = 100;
  // The largest amount one exchange grants.
  int MaxAmount = 5000;

  // Opts in to the per-frame update.
  void OnCreate() override { WantUpdate(); }
  // Follows the store: the page is shown exactly while it is open.
  void OnUpdate() override;
  // One step more / less (within 0 and MaxAmount).
  void BtnMore();
  void BtnLess();
  // Grants the chosen amount through the storefront.
  void BtnExchange();
  // Closes the store.
  void BtnClose();

 private:
  void ShowAmount();
  bool wasOpen_ = false;
};

}  // namespace game
