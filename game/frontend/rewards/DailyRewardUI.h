#pragma once
// One day card of the daily-rewards calendar: the day, the gift, and how it looks in each state
// (claimable now, not yet claimable, claimed).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/rewards/Reward.h"

namespace game {

class DailyRewardUI : public fr::Component {
 public:
  // The card's state as the calendar decides it.
  enum State { ClaimableNow = 0, NotYetClaimable = 1, Claimed = 2 };

  // Add the gift's name after its amount.
  bool showRewardName = false;
  // "Day N", and the amount or the state's word.
  fr::Ref<fr::Text> textDay;
  fr::Ref<fr::Text> textReward;
  // The card's background (its sprite shows the state) and the gift's picture.
  fr::Ref<fr::Image> imageRewardBackground;
  fr::Ref<fr::Image> imageReward;
  // Background pictures of claimable or claimed cards, and of cards still to come.
  std::string ClaimSprite;
  std::string UnclaimedSprite;
  // Shown only on claimed cards.
  fr::Ref<fr::GameObject> LowerPart;
  // Shown on the claimable card.
  fr::Ref<fr::GameObject> Glow;
  // The day (1-based), its gift and its State, set by the panel.
  int day = 0;
  Reward reward;
  int state = NotYetClaimable;

  // "Day N", the amount (with the name when showRewardName, the name alone for 0 or less), the
  // picture, and Glow only when claimable.
  void Initialize();
  // The look of the current state.
  void Refresh();
  // The amount text Initialize writes.
  std::string AmountText() const;
};

}  // namespace game
