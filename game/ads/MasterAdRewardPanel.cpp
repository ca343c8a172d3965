/*
 * Runs the level-complete offer: the countdown reveals the decline button, and either GetReward or
 * NoThanks leads to the payment. Both paths end by deactivating the object, and OnDisable then
 * restores the time scale and prepares the next opening.
 */
#include "game/ads/MasterAdRewardPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/core/MissionController.h"

namespace game {

void MasterAdRewardPanel::OnEnable() {
  world().time().timeScale = 0.0f;
  StartSequence(Countdown());
}

void MasterAdRewardPanel::OnDisable() {
  world().time().timeScale = 1.0f;
  // Countdown works on the member itself, so without this reset the next opening would start from
  // the value left over.
  i = CountdownSeconds;
  if (NoThanksButton) NoThanksButton->SetActive(false);
}

void MasterAdRewardPanel::ShowCount(int value) {
  if (Timer) Timer->SetText(std::to_string(value));
}

fr::Sequence MasterAdRewardPanel::Countdown() {
  ShowCount(i);
  while (true) {
    // The wait uses real time because OnEnable has set the time scale to 0. From 5 the text shows
    // 5, 4, 3, 2, 1, and after the fifth second the loop ends and 0 is shown.
    co_await fr::WaitRealtime(1.0);
    --i;
    if (i <= 0) break;
    ShowCount(i);
  }
  ShowCount(0);
  if (NoThanksButton) NoThanksButton->SetActive(true);
}

void MasterAdRewardPanel::GetReward() {
  MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get();
  if (!facade) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  fr::Ref<MasterAdRewardPanel> self(this);
  facade->ShowRewardedVideo([self] {
    if (MasterAdRewardPanel* panel = self.Get()) panel->Reward();
  });
}

void MasterAdRewardPanel::Reward() {
  if (MissionController* controller = MissionController::Current()) controller->GiveLevelCompleteReward(2);
  gameObject().SetActive(false);
}

void MasterAdRewardPanel::NoThanks() {
  if (MissionController* controller = MissionController::Current()) controller->GiveLevelCompleteReward(1);
  if (MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get())
    facade->ShowInterstitial();
  else
    fr::Log::Error("MasterAdsWrapper Not Initialized");
  gameObject().SetActive(false);
}

}  // namespace game
