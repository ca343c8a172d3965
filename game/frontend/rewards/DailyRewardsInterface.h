#pragma once
// The daily-rewards panel: one card per day in the slots of a scroll view, the claim and
// double-reward buttons, the countdown to the next day, and debug buttons. It opens by itself
// each time its screen starts once the calendar may be offered ("Can Show DR" 1, or a remote
// daily-reward level of 0) and either a day is claimable or keepOpen is set. A claimed day is
// paid through the coin fly-in, twice its amount after a rewarded advert.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ListenerList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

class DailyRewards;
class DailyRewardUI;

class DailyRewardsInterface : public fr::Component {
 public:
  // The calendar panel.
  fr::Ref<fr::GameObject> MainRewardsPanel;
  // Template of a day card (kept inactive itself; carries a DailyRewardUI).
  fr::Ref<fr::GameObject> dailyRewardPrefab;
  // One slot per day; day d's card is made in slot d − 1.
  std::vector<fr::Ref<fr::GameObject>> DailyRewardObjects;
  // Debug buttons, shown when isDebug.
  fr::Ref<fr::GameObject> panelDebug;
  bool isDebug = false;
  // The claim message panel, its text and its close button.
  fr::Ref<fr::GameObject> panelReward;
  fr::Ref<fr::Text> textReward;
  fr::Ref<fr::Button> buttonCloseReward;
  // Claim, claim doubled by a rewarded advert, and close the panel; bound when the panel starts.
  fr::Ref<fr::Button> buttonClaim;
  fr::Ref<fr::Button> DoubleRewardButton;
  fr::Ref<fr::Button> buttonClose;
  // "Come back in HH:MM:SS for your next reward" or "You can claim your reward!".
  fr::Ref<fr::Text> textTimeDue;
  // The layout parent of the slots, the scroll view the panel snaps, and the message's picture.
  fr::Ref<fr::GameObject> dailyRewardsGroup;
  fr::Ref<fr::ScrollRect> scrollRect;
  fr::Ref<fr::Image> imageReward;
  // Run-time: a day is claimable.
  bool readyToClaim = false;
  // Run-time: the cards made, day 1 first.
  std::vector<fr::Ref<DailyRewardUI>> dailyRewardsUI;
  // Run-time: 1 for a plain claim, 2 for a doubled one.
  int RewardMultiplier = 1;

  // Hides MainRewardsPanel.
  void OnCreate() override;
  // Logs the scroll view's name and listens to the calendar's events.
  void OnEnable() override;
  // Stops listening.
  void OnDisable() override;
  // Makes the cards, shows the debug panel when isDebug and binds the buttons; when the calendar's
  // clock is already known (a later visit of the screen), decides about the panel at once.
  void OnStart() override;
  // The countdown while nothing is claimable.
  void OnUpdate() override;

  // Claims the day once; pays it, logs "DailyRewardClaimed1x".
  void ClaimButtonEvent();
  // A rewarded advert whose reward is DoubleRewardEvent.
  void DoubleRewardButtonEvent();
  // Claims the day paying twice its amount; logs "DailyRewardClaimed2x".
  void DoubleRewardEvent();
  // Claim message closed: hidden; the panel stays only when keepOpen.
  void CloseRewardMessage();
  // Panel closed; the native advert icons come back.
  void ClosePanel();
  // Hides the panel (for scene bindings).
  void setcanvasfalse();
  // Debug: forget the calendar; one day or one hour later.
  void OnResetClick();
  void OnAdvanceDayClick();
  void OnAdvanceHourClick();
  // The clock is known: the panel decision, then UpdateUI and SnapToReward.
  void OnInitialize(bool error, const std::string& message);
  // Pays the claimed day's amount times RewardMultiplier.
  void OnClaimPrize(int day);
  // Card states from the calendar; the claim buttons shown exactly when a day is claimable.
  void UpdateUI();
  // Scrolls to the card after the last claimed one.
  void SnapToReward();

 private:
  DailyRewards* Calendar() const;
  void Claim(int multiplier, const char* event);
  void BuildCards();
  fr::ListenerToken initializeToken_ = 0;
  fr::ListenerToken claimToken_ = 0;
};

}  // namespace game
