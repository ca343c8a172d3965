/*
 * Pins the game's rewards, prices, key texts and unlock rule to literal values, so an accidental
 * change to a formula or a stored name shows up as a failing test. Reward and price functions are
 * compared with tables, key builders with complete strings, and the unlock rule with small traced
 * cases. Levels are counted in two ways here: a zero-based index within a mode, and a running
 * number that starts at 1 and continues across the modes. The runtime fields of Constants are
 * static and so shared by the tests of one process, which is why the test that changes them ends
 * on a reset state. Only the link test needs a world, since links are read from its settings.
 */
#include "game/core/Constants.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Settings.h"

namespace game {
namespace {

struct RewardRow {
  int mode;
  // Index 0 holds level 1. The test below indexes this array up to Constants::TotalLevels, so the
  // array must be at least that long.
  std::array<int, 10> rewards;  // levels 1..10
};

// Published reward table of the three modes.
const RewardRow kRewardTable[] = {
    {1, {31, 62, 92, 123, 154, 184, 215, 245, 276, 306}},
    {2, {337, 367, 398, 428, 459, 489, 520, 550, 581, 611}},
    {3, {641, 672, 702, 733, 763, 794, 824, 854, 885, 915}},
};

// Checks each table entry through two routes: the function for the row's mode, and the running
// level number. The two have to agree.
TEST(ConstantsTest, LevelRewardTableOfAllModes) {
  for (const RewardRow& row : kRewardTable) {
    for (int level = 0; level < Constants::TotalLevels; ++level) {
      SCOPED_TRACE("mode " + std::to_string(row.mode) + " level index " + std::to_string(level));
      const int expected = row.rewards[level];
      // Mode 3 has a reward function of its own, and the general one must answer with no value for
      // it, not with a wrong number.
      if (row.mode == 3) {
        EXPECT_EQ(Constants::RobotLevelReward(level), expected);
        EXPECT_FALSE(Constants::ComputeLevelReward(3, level).has_value());
      } else {
        // ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(Constants::ComputeLevelReward(row.mode, level).has_value());
        EXPECT_EQ(*Constants::ComputeLevelReward(row.mode, level), expected);
      }
      // Turns mode and index into the running number. Mode 2 index 0 gives 1 * 10 + 0 + 1 = 11,
      // whose reward is 337, and mode 3 index 9 gives 30, whose reward is 915.
      EXPECT_EQ(Constants::LevelReward((row.mode - 1) * 10 + level + 1), expected);
    }
  }
}

// Guards against the mode being dropped from the calculation: index 0 gives 31 in mode 1 but 337
// in mode 2.
TEST(ConstantsTest, FirstLevelOfModeTwoIsOffsetByTen) {
  EXPECT_EQ(Constants::ComputeLevelReward(2, 0), 337);
  EXPECT_NE(Constants::ComputeLevelReward(2, 0), Constants::ComputeLevelReward(1, 0));
}

// The level index 2 is valid in itself, so the empty answer comes from the mode alone.
TEST(ConstantsTest, FireRewardIgnoresOtherModes) {
  for (int mode : {0, 3, 4, -1}) EXPECT_FALSE(Constants::ComputeLevelReward(mode, 2).has_value()) << mode;
}

// Numbers below the range give 0 and no error. Vehicle 0 also has price 0 in the list below, so a
// zero price does not tell a free vehicle from an invalid index.
TEST(ConstantsTest, RewardAndPriceOfNonPositiveNumbers) {
  EXPECT_EQ(Constants::LevelReward(0), 0);
  EXPECT_EQ(Constants::LevelReward(-3), 0);
  EXPECT_EQ(Constants::VehiclePrice(-1), 0);
}

TEST(ConstantsTest, VehiclePriceList) {
  // The array takes its size from TotalCars. With a smaller count the extra prices no longer
  // compile, and with a larger one the missing prices become 0 and are compared as such.
  const int expected[Constants::TotalCars] = {0, 291, 594, 935, 1354, 1903, 2646, 3657};
  for (int i = 0; i < Constants::TotalCars; ++i) EXPECT_EQ(Constants::VehiclePrice(i), expected[i]) << i;
}

TEST(ConstantsTest, CompositeKeysUsePlainDecimal) {
  EXPECT_EQ(Constants::PurchasedCharacterKeyFor(3), "Purchased Character3");
  EXPECT_EQ(Constants::PurchasedCharacterKeyFor(0), "Purchased Character0");
  EXPECT_EQ(Constants::PurchasedCharacterKeyFor(12), "Purchased Character12");
  // Here the number stands before the text, while the other builders put it at the end or in the
  // middle.
  EXPECT_EQ(Constants::SelectedLevelKeyFor(2), "2Selected Level");
  EXPECT_EQ(Constants::SelectedLevelKeyFor(1), "1Selected Level");
  EXPECT_EQ(Constants::GameSceneFor(3), "Gameplay3");
  EXPECT_EQ(Constants::UnlockedLevelsKeyFor(2), "Mode2Levels");
  // There are unlock keys for modes 1 to 3; mode 4 gives an empty string.
  EXPECT_EQ(Constants::UnlockedLevelsKeyFor(4), "");
}

// The first-run flag is the vehicle key's text without a number. If the builder left out the digit
// for vehicle 0, both would share one stored entry.
TEST(ConstantsTest, FirstRunFlagAndOwnedVehicleZeroAreDifferentKeys) {
  EXPECT_EQ(std::string(Constants::FirstTimeCheckKey), "Purchased Character");
  EXPECT_NE(Constants::PurchasedCharacterKeyFor(0), Constants::FirstTimeCheckKey);
}

TEST(ConstantsTest, SelectedLevelKeysOfModesAreIndependent) {
  EXPECT_NE(Constants::SelectedLevelKeyFor(1), Constants::SelectedLevelKeyFor(2));
  EXPECT_EQ(Constants::SelectedLevelKeyFor(2), "2Selected Level");
}

// Texts are compared character by character, spelling and spaces included, because a saved value
// is found again only under the exact key it was written with.
TEST(ConstantsTest, KeyTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {Constants::CoinsKey, "Coins"},
      {Constants::SelectedCharacterKey, "Selected Character"},
      {Constants::SoundsKey, "Sounds"},
      {Constants::MusicKey, "Music"},
      {Constants::Mode1UnlockedLevels, "Mode1Levels"},
      {Constants::Mode2UnlockedLevels, "Mode2Levels"},
      {Constants::Mode3UnlockedLevels, "Mode3Levels"},
      {Constants::Mode2UnlockBoundaryKey, "Mode2UnlockBoundary"},
      {Constants::Mode3UnlockBoundaryKey, "Mode3UnlockBoundary"},
      {Constants::SelectedModeKey, "Selected Mode"},
      {Constants::SurpriseLevelIndexKey, "Surprise Level Index"},
      {Constants::CanShowDRPanel, "Can Show DR"},
      {Constants::PurchaseTutorialKey, "CanShowPurchaseTutorial"},
      {Constants::NextRewardTimeKey, "Next Reward Time"},
      {Constants::RewardMinutesMultiplierKey, "Reward Minutes Multiplier"},
      {Constants::BundleDownloadStatusKey, "Bundle Dowloaded"},
      {Constants::RoboTag, "Player Robo"},
      {Constants::EmptyTag, "Untagged"},
      {Constants::FighterIdleAnimation, "Idle Upper"},
      {Constants::CharacterSelectionScene, "Character Selection"},
      {Constants::SurpriseLevelScene, "SurpriseLevel"},
      {Constants::AssetBundleName, "deliverable_bundle"},
      {Constants::PrefabsNames[0], "Mode 2 Bundle"},
      {Constants::PrefabsNames[1], "Mode 3 Bundle"},
      {Constants::CoinsEarnedKey, "currencyEarned"},
  };
  for (const auto& [field, text] : cases) EXPECT_EQ(std::string(field), text);
}

TEST(ConstantsTest, FreshInstallReadDefaults) {
  // Holds the integer defaults by key; entries marked as strings are skipped because their
  // intDefault has no meaning here.
  std::map<std::string, int> defaults;
  for (const Constants::PersistedKey& key : Constants::PersistedKeys())
    if (!key.isString) defaults[key.key] = key.intDefault;
  const std::pair<const char*, int> cases[] = {
      {"Coins", 0},       {"Selected Character", 0}, {"Mode1Levels", 1}, {"Mode2Levels", 1},
      {"Mode3Levels", 1}, {"Sounds", 1},             {"Music", 1},       {"Selected Mode", 1},
  };
  for (const auto& [key, value] : cases) {
    // Must come before the lookup below: operator[] would insert a missing key with 0, and the
    // expected 0 for "Coins" would then pass without the key existing.
    ASSERT_EQ(defaults.count(key), 1u) << key;
    EXPECT_EQ(defaults[key], value) << key;
  }
}

// counter is the number of unlocked levels, starting at 1, while currentLevel is the zero-based
// index of the level just finished.
struct UnlockCase {
  int counter, currentLevel, expected;
};

// The counter grows by one only when the finished level is the highest unlocked one, that is when
// counter equals currentLevel + 1. With {4, 3} this holds and gives 5; with {5, 2} it does not,
// and 5 stays. The rule itself sets no upper limit: {10, 9} gives 11.
TEST(ConstantsTest, UnlockedLevelRule) {
  const UnlockCase cases[] = {
      {1, 0, 2},    // first level finished on a fresh install
      {4, 3, 5},    // highest unlocked level finished
      {5, 2, 5},    // replaying an earlier level
      {5, 4, 6},    // highest again
      {10, 9, 11},  // last level of the mode
      {1, 5, 1},    // counter below the played level (level opened otherwise): unchanged
  };
  for (const UnlockCase& c : cases)
    EXPECT_EQ(Constants::NextUnlockedCount(c.counter, c.currentLevel), c.expected)
        << c.counter << " after level " << c.currentLevel;
}

// The first call turns 3 into 4. On the second, 4 no longer equals 2 + 1, so finishing the same
// level again changes nothing.
TEST(ConstantsTest, CompletingTwiceUnlocksOnce) {
  int counter = 3;
  counter = Constants::NextUnlockedCount(counter, 2);
  counter = Constants::NextUnlockedCount(counter, 2);
  EXPECT_EQ(counter, 4);
}

// Each field is first set to something other than its initial value, so a field forgotten by
// ResetRuntime would keep the wrong value and fail.
TEST(ConstantsTest, ResetRuntimeRestoresInitialValues) {
  Constants::CurrentMode = 3;
  Constants::CurrentLevel = 7;
  Constants::SelectedCharacter = 2;
  Constants::SceneToLoad = "Gameplay2";
  Constants::CanPlayNextLevel = false;
  Constants::RewardCoinsOnLevelComplete = 412;
  Constants::AssetBundleLoaded = true;
  Constants::InAppPressed = true;
  Constants::AppOpenShown = true;
  Constants::ResetRuntime();
  EXPECT_EQ(Constants::CurrentMode, 1);
  EXPECT_EQ(Constants::CurrentLevel, 0);
  EXPECT_EQ(Constants::SelectedCharacter, 0);
  EXPECT_EQ(Constants::SceneToLoad, "Main Menu");
  EXPECT_TRUE(Constants::CanPlayNextLevel);
  EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, 0);
  EXPECT_FALSE(Constants::AssetBundleLoaded);
  EXPECT_FALSE(Constants::InAppPressed);
  EXPECT_FALSE(Constants::AppOpenShown);
}

TEST(ConstantsTest, LinksComeFromSettings) {
  fr::World world;
  fr::Settings::Of(world).Set("links.privacy_policy", "https://privacy.test/policy");
  EXPECT_EQ(Constants::PrivacyPolicyLink(world), "https://privacy.test/policy");
  fr::Settings::Of(world).Set("links.privacy_policy", nullptr);  // wrong type reads as the placeholder
  EXPECT_EQ(Constants::PrivacyPolicyLink(world), "https://example.com/privacy");
  EXPECT_FALSE(Constants::AccountLink(world).empty());
  // The temporary world lives until the end of the full expression, so it is still valid while the
  // link is read.
  EXPECT_EQ(Constants::PrivacyPolicyLink(*std::make_unique<fr::World>()), "https://example.com/privacy")
      << "a fresh world reads fresh settings";
}

}  // namespace
}  // namespace game
