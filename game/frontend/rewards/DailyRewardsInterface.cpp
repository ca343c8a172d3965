/*
 * Turns the state of the DailyRewards calendar into a panel of day cards and passes the player's
 * claims back to it. The calendar holds the clock and the rewards; the panel adds its cards,
 * readyToClaim and RewardMultiplier. Start-up builds the cards, and OnInitialize decides whether
 * the panel opens once the clock is known. From then on OnUpdate counts down to 24 hours after the
 * last reward, and UpdateUI recomputes card states and buttons. A claim goes through Claim to the
 * calendar, and the onClaimPrize event leads to OnClaimPrize, which starts the coins.
 */
#include "game/frontend/rewards/DailyRewardsInterface.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/data/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/NativeIconHandler.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/frontend/CoinsEffect.h"
#include "game/frontend/rewards/DailyRewardUI.h"
#include "game/frontend/rewards/DailyRewards.h"
#include "game/frontend/rewards/PanelBits.h"
#include "game/frontend/rewards/SpanText.h"

namespace game {
namespace {

using panel::SetActive;
using panel::SetText;

// A button left empty is skipped, so a layout may omit one without breaking the binding of the
// rest.
void Bind(const fr::Ref<fr::Button>& button, std::function<void()> fn) {
  if (fr::Button* b = button.Get()) b->onClick.AddListener(std::move(fn));
}
void LogEvent(const char* name) {
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get()) ads->FirebaseLogEvent(name);
  else fr::Log::Error("MasterAdsWrapper Is Not Initialized!!!");
}
void ShowAdIcons() {
  if (NativeIconHandler* icons = NativeIconHandler::Instance.Get()) icons->EnableAdIcons(true);
}

}  // namespace

// Logs on each call that finds no calendar. OnUpdate reads DailyRewards::instance directly
// instead, so a missing calendar does not write an error every frame.
DailyRewards* DailyRewardsInterface::Calendar() const {
  DailyRewards* calendar = DailyRewards::instance.Get();
  if (!calendar) fr::Log::Error("DailyRewards Not Initialized!!!");
  return calendar;
}

// The panel stays hidden until OnInitialize has a clock to decide with.
void DailyRewardsInterface::OnCreate() { SetActive(MainRewardsPanel, false); }

void DailyRewardsInterface::OnEnable() {
  // A note for whoever lays out the panel, not a failure: logged as information.
  fr::Log::Info("Scroll Rect Name " + (scrollRect ? scrollRect->gameObject().name : std::string()));
  // The listeners hold a Ref and resolve it on each event instead of using a bare this; when
  // nothing is behind it the event is ignored. The tokens are kept so that OnDisable removes
  // exactly these two listeners.
  fr::Ref<DailyRewardsInterface> self = this;
  claimToken_ = DailyRewards::onClaimPrize.Add([self](int day) {
    if (DailyRewardsInterface* ui = self.Get()) ui->OnClaimPrize(day);
  });
  initializeToken_ = DailyRewards::onInitialize.Add([self](bool error, const std::string& message) {
    if (DailyRewardsInterface* ui = self.Get()) ui->OnInitialize(error, message);
  });
}

void DailyRewardsInterface::OnDisable() {
  DailyRewards::onClaimPrize.Remove(claimToken_);
  DailyRewards::onInitialize.Remove(initializeToken_);
}

void DailyRewardsInterface::OnStart() {
  // The cards must exist before OnInitialize below, because UpdateUI sets states only on the cards
  // already in dailyRewardsUI.
  BuildCards();
  SetActive(panelDebug, isDebug);
  Bind(buttonClaim, [this] { ClaimButtonEvent(); });
  Bind(DoubleRewardButton, [this] { DoubleRewardButtonEvent(); });
  Bind(buttonCloseReward, [this] { CloseRewardMessage(); });
  Bind(buttonClose, [this] { ClosePanel(); });
  WantUpdate();
  // Also covers a clock that became known after OnEnable but before the cards were built: the
  // decision is simply made again, now with cards to refresh.
  if (DailyRewards* calendar = DailyRewards::instance.Get(); calendar && calendar->isInitialized)
    OnInitialize(false, "");
}

void DailyRewardsInterface::BuildCards() {
  DailyRewards* calendar = Calendar();
  if (!calendar) return;
  if (!dailyRewardPrefab) {
    fr::Log::Error("DailyRewardsInterface dailyRewardPrefab Not Assigned!!!");
    return;
  }
  const int days = static_cast<int>(calendar->rewards.size());
  if (static_cast<int>(DailyRewardObjects.size()) < days)
    fr::Log::Error("DailyRewardsInterface has " + std::to_string(DailyRewardObjects.size()) + " slots for " +
                   std::to_string(days) + " days; the days without a slot get no card");
  // Stops at the shorter of the two lists. With 7 days and 5 slots, days 1 to 5 get cards and days
  // 6 and 7 get none.
  for (int d = 1; d <= days && d <= static_cast<int>(DailyRewardObjects.size()); ++d) {
    fr::GameObject* slot = DailyRewardObjects[static_cast<std::size_t>(d - 1)].Get();
    if (!slot) continue;
    fr::GameObject* card = fr::Instantiate(*dailyRewardPrefab, slot);
    card->SetActive(true);
    // Anchors from 0 to 1 with a zero size delta stretch the card over its whole slot, whatever
    // size the template had.
    if (auto* rect = card->GetComponent<fr::RectTransform>()) {
      card->transform().SetLocalScale(glm::vec3(1.0f));
      rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
      rect->SetAnchoredPosition(glm::vec2(0.0f));
      rect->SetSizeDelta(glm::vec2(0.0f));
    }
    DailyRewardUI* ui = card->GetComponent<DailyRewardUI>();
    // All cards come from the same template, so the loop ends here instead of repeating the error
    // for each remaining day.
    if (!ui) {
      fr::Log::Error("DailyRewardsInterface dailyRewardPrefab has no DailyRewardUI!!!");
      return;
    }
    // Day and reward are filled in before Initialize runs; the state is set later by UpdateUI.
    ui->day = d;
    ui->reward = calendar->GetReward(d);
    ui->Initialize();
    dailyRewardsUI.push_back(ui);
  }
}

void DailyRewardsInterface::OnUpdate() {
  DailyRewards* calendar = DailyRewards::instance.Get();
  // While a day is claimable the countdown rests, which keeps the "You can claim" text from being
  // overwritten.
  if (readyToClaim || !calendar || !calendar->isInitialized) return;
  // Seconds until 24 hours after the last reward. A reward taken 5 hours 30 minutes ago gives
  // -19800 + 86400 = 66600, shown as 18:30:00.
  const double remaining =
      std::chrono::duration<double>(calendar->lastRewardTime - calendar->now).count() + 24.0 * 3600.0;
  if (remaining > 0.0) {
    SetText(textTimeDue, "Come back in " + HoursMinutesSeconds(remaining) + " for your next reward");
    return;
  }
  // Only provisional: UpdateUI sets the flag again from the card states after asking the calendar.
  readyToClaim = true;
  UpdateUI();
  SnapToReward();
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string&) {
  if (error) return;
  DailyRewards* calendar = Calendar();
  if (!calendar) return;
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // A remote level of 0 stores the permission in the preferences, so the panel may still be
  // offered later even if the remote value changes.
  if (RemoteValues* remote = RemoteValues::Instance.Get(); remote && remote->GetDailyRewardLevelNumber() == 0)
    prefs.SetInt(Constants::CanShowDRPanel, 1);
  if (prefs.GetInt(Constants::CanShowDRPanel, 0) == 1) {
    SetActive(MainRewardsPanel, calendar->availableReward > 0 || calendar->keepOpen);
    NativeIconHandler* icons = NativeIconHandler::Instance.Get();
    // The first native icon is switched off only if the panel is really visible, since an inactive
    // parent can hide it even when it was just activated. ShowAdIcons brings the icons back after
    // a claim or on closing.
    if (MainRewardsPanel && MainRewardsPanel->activeInHierarchy() && icons && !icons->NativeIcons.empty())
      SetActive(icons->NativeIcons.front(), false);
  } else {
    SetActive(MainRewardsPanel, false);
  }
  UpdateUI();
  SnapToReward();
}

void DailyRewardsInterface::UpdateUI() {
  DailyRewards* calendar = Calendar();
  if (!calendar) return;
  // CheckRewards comes first because the loop compares every card with availableReward and
  // lastReward.
  calendar->CheckRewards();
  bool claimable = false;
  for (const fr::Ref<DailyRewardUI>& ref : dailyRewardsUI) {
    DailyRewardUI* card = ref.Get();
    if (!card) continue;
    // The claimable day is tested first, since its number can also be above lastReward. With
    // lastReward 2 and availableReward 3, days 1 and 2 are claimed, day 3 is claimable and day 4
    // onwards must wait. An availableReward of 0 matches no card, as days start at 1.
    if (card->day == calendar->availableReward) card->state = DailyRewardUI::ClaimableNow;
    else if (card->day > calendar->lastReward) card->state = DailyRewardUI::NotYetClaimable;
    else card->state = DailyRewardUI::Claimed;
    card->Refresh();
    claimable = claimable || card->state == DailyRewardUI::ClaimableNow;
  }
  SetActive(buttonClaim, claimable);
  SetActive(DoubleRewardButton, claimable);
  if (claimable) {
    SnapToReward();
    SetText(textTimeDue, "You can claim your reward!");
  }
  // With nothing claimable this hands textTimeDue back to the countdown in OnUpdate.
  readyToClaim = claimable;
}

void DailyRewardsInterface::SnapToReward() {
  fr::UiSystem::MarkLayoutDirty();
  DailyRewards* calendar = DailyRewards::instance.Get();
  // lastReward serves as a zero-based index, so with every slot filled it picks the day after the
  // last claimed one: 2 picks day 3. Once it equals the number of cards there is no next card and
  // the scroll view is left alone.
  if (!calendar || !scrollRect || calendar->lastReward < 0 ||
      calendar->lastReward >= static_cast<int>(dailyRewardsUI.size()))
    return;
  DailyRewardUI* card = dailyRewardsUI[static_cast<std::size_t>(calendar->lastReward)].Get();
  if (!card || !card->transform().parent()) return;
  const fr::Transform& parent = *card->transform().parent();
  scrollRect->SetVerticalNormalizedPosition(static_cast<float>(card->transform().GetSiblingIndex()) /
                                            static_cast<float>(parent.childCount()));
}

void DailyRewardsInterface::Claim(int multiplier, const char* event) {
  DailyRewards* calendar = Calendar();
  if (!calendar) return;
  // Must be set before ClaimPrize, so that an onClaimPrize event raised during that call is paid
  // with this claim's multiplier and not the previous one.
  RewardMultiplier = multiplier;
  calendar->ClaimPrize();
  readyToClaim = false;
  UpdateUI();
  SetActive(panelReward, false);
  SetActive(MainRewardsPanel, calendar->keepOpen);
  if (multiplier == 1) ShowAdIcons();
  LogEvent(event);
  if (multiplier != 1) ShowAdIcons();
}

void DailyRewardsInterface::ClaimButtonEvent() { Claim(1, "DailyRewardClaimed1x"); }

void DailyRewardsInterface::DoubleRewardEvent() { Claim(2, "DailyRewardClaimed2x"); }

void DailyRewardsInterface::DoubleRewardButtonEvent() {
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error("MasterAdsWrapper Is Not Initialized!!!");
    return;
  }
  // The advert may answer much later, so the panel is looked up again then; if it is gone, nothing
  // is claimed.
  fr::Ref<DailyRewardsInterface> self = this;
  ads->ShowRewardedVideo([self] {
    if (DailyRewardsInterface* ui = self.Get()) ui->DoubleRewardEvent();
  });
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  DailyRewards* calendar = Calendar();
  if (!calendar) return;
  // The calendar's amount is scaled only here: a day worth 50 sends 50 coins after a plain claim
  // and 100 after a doubled one.
  if (CoinsEffect* coins = CoinsEffect::Instance.Get()) coins->AnimateCoins(calendar->GetReward(day).reward * RewardMultiplier);
  else fr::Log::Error("CoinsEffect Not Initialized!!!");
}

void DailyRewardsInterface::CloseRewardMessage() {
  SetActive(panelReward, false);
  if (DailyRewards* calendar = Calendar()) SetActive(MainRewardsPanel, calendar->keepOpen);
}

void DailyRewardsInterface::ClosePanel() {
  SetActive(MainRewardsPanel, false);
  ShowAdIcons();
}

void DailyRewardsInterface::setcanvasfalse() { SetActive(MainRewardsPanel, false); }

void DailyRewardsInterface::OnResetClick() {
  DailyRewards* calendar = Calendar();
  if (!calendar) return;
  calendar->Reset();
  calendar->lastRewardTime = fr::WallTime{};  // long past, and far enough from the limits to subtract safely
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDayClick() {
  // Only the calendar's clock moves, not lastRewardTime, so the countdown shrinks by the same 24
  // hours: 18:30:00 left becomes 5 hours 30 minutes overdue.
  if (DailyRewards* calendar = Calendar()) calendar->now += std::chrono::hours(24);
  UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
  if (DailyRewards* calendar = Calendar()) calendar->now += std::chrono::hours(1);
  UpdateUI();
}

}  // namespace game
