/*
 * Lets the player step an amount of coins up and down against the saved balance, which is read but
 * never written. CoinsCounter and RemainingCoins move by the same step in opposite directions, and
 * Refresh puts both on screen.
 */
#include "game/ads/ScutiPanel.h"

#include <algorithm>
#include <climits>

#include "engine/data/PreferenceStore.h"
#include "game/ads/StorefrontLink.h"
#include "game/frontend/ScreenCalls.h"
#include "game/core/Constants.h"

namespace game {
namespace {

constexpr const char* kMissingWrapper = "AdsManagerWrapper.Instance Is Not Initialized!!!!!!";

// A sum held in the int range (designer steps are small; this only keeps odd ones defined).
int Sum(int a, long long b) { return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX)); }

}  // namespace

void ScutiPanel::OnEnable() {
  CoinsCounter = 0;
  if (GameCoinsText) GameCoinsText->SetText("0");
  if (ScutiCoinsText) ScutiCoinsText->SetText("0");
  RemainingCoins = fr::PreferenceStore::Of(world()).GetInt(Constants::CoinsKey, 0);
  if (RemainingGameCoinsText) RemainingGameCoinsText->SetText("REMAINING : " + std::to_string(RemainingCoins));
  StorefrontLink::HideBanner(kMissingWrapper);
}

void ScutiPanel::OnDisable() { StorefrontLink::ShowBanner(kMissingWrapper); }

// The test runs before the step: with 300 saved and a step of 100, three presses reach 300 and the
// fourth does nothing.
void ScutiPanel::BtnIncrement() {
  // Read at each press, so the limit follows the balance as it is now, not as it was at opening.
  const int saved = fr::PreferenceStore::Of(world()).GetInt(Constants::CoinsKey, 0);
  // In 64 bits, so a saved balance near the int limits cannot wrap the test.
  if (static_cast<long long>(saved) - CoinsCounter <= 0) return;
  screen::ButtonSound();
  CoinsCounter = Sum(CoinsCounter, CoinsIncrementValue);
  // Widened before the sign changes, because the lowest int has no positive counterpart.
  RemainingCoins = Sum(RemainingCoins, -static_cast<long long>(CoinsIncrementValue));
  Refresh();
}

void ScutiPanel::BtnDecrement() {
  if (CoinsCounter <= 0) return;
  screen::ButtonSound();
  CoinsCounter = Sum(CoinsCounter, -static_cast<long long>(CoinsIncrementValue));
  RemainingCoins = Sum(RemainingCoins, CoinsIncrementValue);
  Refresh();
}

void ScutiPanel::BtnConvert() {
  if (ScutiCoinsText) ScutiCoinsText->SetText(std::to_string(CoinsCounter));
}

// Leaves the converted figure alone; it changes only on BtnConvert or at the next opening.
void ScutiPanel::Refresh() {
  if (GameCoinsText) GameCoinsText->SetText(std::to_string(CoinsCounter));
  if (RemainingGameCoinsText) RemainingGameCoinsText->SetText("REMAINING : " + std::to_string(RemainingCoins));
}

}  // namespace game
