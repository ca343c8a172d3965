/*
 * Writes the calendar's decision into the card's widgets. Initialize fills in day, gift and
 * picture; Refresh then sets what depends on the state and leaves day and picture alone, so a new
 * day or gift needs Initialize again.
 */
#include "game/frontend/rewards/DailyRewardUI.h"

#include "engine/core/GameObject.h"
#include "game/frontend/rewards/PanelBits.h"

namespace game {
namespace {

using panel::SetActive;
using panel::SetText;

void SetSprite(const fr::Ref<fr::Image>& image, const std::string& sprite) {
  if (fr::Image* i = image.Get()) i->SetSprite(sprite);
}

}  // namespace

// Amount 500 with unit "Coins" gives "500 Coins" with showRewardName and "500" without; amount 0
// gives "Coins" either way.
std::string DailyRewardUI::AmountText() const {
  if (reward.reward <= 0) return reward.unit;
  return std::to_string(reward.reward) + (showRewardName ? " " + reward.unit : "");
}

void DailyRewardUI::Initialize() {
  SetText(textDay, "Day " + std::to_string(day));
  SetText(textReward, AmountText());
  SetSprite(imageReward, reward.sprite);
  SetActive(Glow, state == ClaimableNow);
}

void DailyRewardUI::Refresh() {
  switch (state) {
    case ClaimableNow:
      SetSprite(imageRewardBackground, ClaimSprite);
      SetActive(Glow, true);
      SetText(textReward, "CLAIM NOW");
      SetActive(LowerPart, false);
      break;
    case Claimed:
      SetSprite(imageRewardBackground, ClaimSprite);
      SetText(textReward, "CLAIMED");
      SetActive(Glow, false);
      SetActive(LowerPart, true);
      break;
    // `state` is a plain int, so NotYetClaimable and any value outside the enum end here.
    default:
      SetSprite(imageRewardBackground, UnclaimedSprite);
      SetActive(LowerPart, false);
      SetActive(Glow, false);
      SetText(textReward, AmountText());
      break;
  }
}

}  // namespace game
