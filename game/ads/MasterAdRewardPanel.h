#pragma once
// The level-complete offer to double the level coins: freezes the level while open and shows the
// button that declines the offer after a countdown of 5 real seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

class MasterAdRewardPanel : public fr::Component {
 public:
  // Seconds of the countdown, the value `i` starts at.
  static constexpr int CountdownSeconds = 5;

  // The decline button, hidden until the countdown ends.
  fr::Ref<fr::GameObject> NoThanksButton;
  // Shows the countdown.
  fr::Ref<fr::Text> Timer;
  // The countdown value.
  int i = CountdownSeconds;

  // Freezes the game (time scale 0) and starts the countdown.
  void OnEnable() override;
  // Time scale back to 1, countdown reset, decline button hidden.
  void OnDisable() override;

  // Plays a rewarded advert; when it pays, the level coins are paid twice and the panel closes.
  void GetReward();
  // Pays the plain level coins, asks for an interstitial and closes the panel.
  void NoThanks();
  // The reward of the advert: level coins × 2 on the running mission controller, panel closed.
  void Reward();

 private:
  fr::Sequence Countdown();
  void ShowCount(int value);
};

}  // namespace game
