/*
 * Supplies the game's shared values: runtime defaults, storage key names, the table of persisted
 * keys, links read from the settings, and the reward, price and unlock formulas. Rewards and
 * prices all go through ScaledRound and differ in their factors and in the number they feed it.
 * ResetRuntime restores the in-memory state and leaves stored values alone.
 */
#include "game/core/Constants.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/data/Settings.h"

namespace game {
namespace {

// base*x + x^exponent with both terms and the sum in single precision (the power rounded to single
// from a double evaluation), widened to double and rounded half to even; 0 for x < 0.
int ScaledRound(float base, float exponent, long long x) {
  // Stopping here also keeps pow away from a negative base, which gives NaN for a fractional
  // exponent.
  if (x < 0) return 0;
  const float fx = static_cast<float>(x);
  const float linear = base * fx;
  // The narrowing casts are part of the result: computing in double throughout can land on the
  // other side of a half and change an amount by one.
  const float power = static_cast<float>(std::pow(static_cast<double>(fx), static_cast<double>(exponent)));
  const float sum = linear + power;
  // nearbyint follows the current rounding mode; under the default one 2.5 becomes 2 and 3.5
  // becomes 4.
  const double rounded = std::nearbyint(static_cast<double>(sum));
  // NaN fails the comparison and gives 0, while positive infinity gives the largest int.
  if (!std::isfinite(rounded)) return rounded > 0 ? std::numeric_limits<int>::max() : 0;
  // Converting a double that does not fit in an int is undefined, so large values are capped
  // before the cast.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

}  // namespace

void Constants::ResetRuntime() {
  CurrentMode = 1;
  CurrentLevel = 0;
  SelectedCharacter = 0;
  SceneToLoad = MainMenuScene;
  CanPlayNextLevel = true;
  RewardCoinsOnLevelComplete = 0;
  AssetBundleLoaded = false;
  InAppPressed = false;
  AppOpenShown = false;
}

std::string Constants::PurchasedCharacterKeyFor(int i) { return PurchasedCharacterKey + std::to_string(i); }

// Here the number goes before the key, while PurchasedCharacterKeyFor puts it after. Values
// already stored are found by these exact names, so the order must stay.
std::string Constants::SelectedLevelKeyFor(int mode) { return std::to_string(mode) + SelectedLevelKey; }

std::string Constants::UnlockedLevelsKeyFor(int mode) {
  switch (mode) {
    case 1: return Mode1UnlockedLevels;
    case 2: return Mode2UnlockedLevels;
    case 3: return Mode3UnlockedLevels;
    // An unknown mode gives an empty key, which callers have to expect.
    default: return {};
  }
}

const std::vector<Constants::PersistedKey>& Constants::PersistedKeys() {
  // Built on the first call and shared by reference afterwards. The last field of
  // NextRewardTimeKey is the text "null", which is not the same as the nullptr in other rows.
  static const std::vector<PersistedKey> keys = {
      {CoinsKey, false, 0, nullptr},
      {SelectedCharacterKey, false, 0, nullptr},
      {FirstTimeCheckKey, false, 0, nullptr},
      {SoundsKey, false, 1, nullptr},
      {MusicKey, false, 1, nullptr},
      {Mode1UnlockedLevels, false, 1, nullptr},
      {Mode2UnlockedLevels, false, 1, nullptr},
      {Mode3UnlockedLevels, false, 1, nullptr},
      {Mode2UnlockBoundaryKey, false, 0, nullptr},
      {Mode3UnlockBoundaryKey, false, 0, nullptr},
      {SelectedModeKey, false, 1, nullptr},
      {SurpriseLevelIndexKey, false, 0, nullptr},
      {CanShowDRPanel, false, 0, nullptr},
      {LastRewardKey, false, 0, nullptr},
      {LastRewardTimeKey, true, 0, ""},
      {PurchaseTutorialKey, false, 0, nullptr},
      {CanShowReviewPanel, false, 0, nullptr},
      {UserConsentKey, false, 0, nullptr},
      {DroneTutorialKey, false, 0, nullptr},
      {LadderTutorialKey, false, 0, nullptr},
      {NextRewardTimeKey, true, 0, "null"},
      {RewardMinutesMultiplierKey, false, 1, nullptr},
      {CurrentRewardIndexKey, false, 0, nullptr},
      {CanCheckRewardKey, false, 1, nullptr},
      {ScutiUserIDKey, true, 0, nullptr},
      {BundleDownloadStatusKey, false, 0, nullptr},
      {D0AdDateKey, true, 0, nullptr},
  };
  return keys;
}

std::string Constants::GameSceneFor(int mode) { return GameScene + std::to_string(mode); }

std::string Constants::AccountLink(fr::World& world) {
  return fr::Settings::Of(world).GetString("links.account", "https://example.com/developer");
}
std::string Constants::PrivacyPolicyLink(fr::World& world) {
  return fr::Settings::Of(world).GetString("links.privacy_policy", "https://example.com/privacy");
}
std::string Constants::ThisGameLink(fr::World& world) {
  return fr::Settings::Of(world).GetString("links.this_game", "https://example.com/game");
}
std::string Constants::OVIQGameLink(fr::World& world) {
  return fr::Settings::Of(world).GetString("links.partner_game", "https://example.com/partner-game");
}

int Constants::LevelReward(int n) { return ScaledRound(ConstantFactor, ProgressionFactor, n); }

std::optional<int> Constants::ComputeLevelReward(int mode, int currentLevel) {
  // The wider type lets the offsets be added to the largest int without overflow.
  long long n;
  if (mode == 1)
    n = static_cast<long long>(currentLevel) + 1;
  else if (mode == 2)
    n = static_cast<long long>(currentLevel) + 11;
  else
    return std::nullopt;
  return ScaledRound(ConstantFactor, ProgressionFactor, n);
}

int Constants::RobotLevelReward(int currentLevel) {
  // The numbering goes on from mode 2, whose level index 9 gives n = 20: index 0 gives 21 here.
  return ScaledRound(ConstantFactor, ProgressionFactor, static_cast<long long>(currentLevel) + 21);
}

int Constants::VehiclePrice(int i) { return ScaledRound(BaseCost, CostFactor, i); }

int Constants::NextUnlockedCount(int counter, int currentLevel) {
  // The count grows just when the highest unlocked level was finished. With a counter of 3,
  // finishing index 2 gives 4, while replaying index 1 leaves it at 3.
  const bool finishedHighest = static_cast<long long>(counter) == static_cast<long long>(currentLevel) + 1;
  // At the largest int the counter stays as it is instead of overflowing.
  if (finishedHighest && counter < std::numeric_limits<int>::max()) return counter + 1;
  return counter;
}

}  // namespace game
