#pragma once
// Values shared by every screen and mission: run-time state that travels between scenes, saved-progress
// key names, tags, animation and scene names, outside-link roles and the coin economy.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fr {
class World;
}

namespace game {

class Constants {
 public:
  // ---- Run-time state: not saved; each starts at the value below when the process starts. ----

  // Mode being played: 1 career, 2 challenge (fire missions), 3 robot missions.
  static inline int CurrentMode = 1;
  // Zero-based level index within CurrentMode.
  static inline int CurrentLevel = 0;
  // Child index of the vehicle the next mission spawns.
  static inline int SelectedCharacter = 0;
  // Scene the loading scene opens next.
  static inline std::string SceneToLoad = "Main Menu";
  // After a surprise level: true goes on to the next regular level, false to level selection.
  static inline bool CanPlayNextLevel = true;
  // Coins paid for the current level; 0 until a mission start computes it.
  static inline int RewardCoinsOnLevelComplete = 0;
  // True once the mode content pack was delivered in this process.
  static inline bool AssetBundleLoaded = false;
  // True after the player left the app through a control; the next app-open advert is skipped.
  static inline bool InAppPressed = false;
  // Declared for completeness; nothing reads it.
  static inline bool AppOpenShown = false;

  // Restores every run-time field above to its process-start value.
  static void ResetRuntime();

  // ---- Saved-progress keys (integers unless noted). ----

  static constexpr const char* CoinsKey = "Coins";
  static constexpr const char* SelectedCharacterKey = "Selected Character";
  // Prefix of the owned-vehicle keys; use PurchasedCharacterKeyFor(i) for a vehicle's key.
  static constexpr const char* PurchasedCharacterKey = "Purchased Character";
  // First-run flag; same text as the prefix above, never followed by an index.
  static constexpr const char* FirstTimeCheckKey = "Purchased Character";
  static constexpr const char* SoundsKey = "Sounds";
  static constexpr const char* MusicKey = "Music";
  static constexpr const char* Mode1UnlockedLevels = "Mode1Levels";
  static constexpr const char* Mode2UnlockedLevels = "Mode2Levels";
  static constexpr const char* Mode3UnlockedLevels = "Mode3Levels";
  // Also the remote-configuration key of the mode lock limit.
  static constexpr const char* Mode2UnlockBoundaryKey = "Mode2UnlockBoundary";
  static constexpr const char* Mode3UnlockBoundaryKey = "Mode3UnlockBoundary";
  static constexpr const char* SelectedModeKey = "Selected Mode";
  // Suffix of the per-mode preselected level keys; use SelectedLevelKeyFor(mode).
  static constexpr const char* SelectedLevelKey = "Selected Level";
  static constexpr const char* SurpriseLevelIndexKey = "Surprise Level Index";
  static constexpr const char* CanShowDRPanel = "Can Show DR";
  static constexpr const char* LastRewardKey = "LastReward";
  // String key.
  static constexpr const char* LastRewardTimeKey = "LastRewardTime";
  static constexpr const char* PurchaseTutorialKey = "CanShowPurchaseTutorial";
  static constexpr const char* CanShowReviewPanel = "CanShowReviewPanel";
  static constexpr const char* UserConsentKey = "UserConsent";
  static constexpr const char* DroneTutorialKey = "DroneTutorial";
  static constexpr const char* LadderTutorialKey = "LadderTutorial";
  // String key; reads "null" when never written.
  static constexpr const char* NextRewardTimeKey = "Next Reward Time";
  static constexpr const char* RewardMinutesMultiplierKey = "Reward Minutes Multiplier";
  static constexpr const char* CurrentRewardIndexKey = "Current Reward Index";
  static constexpr const char* CanCheckRewardKey = "Can Check Reward";
  // String key.
  static constexpr const char* ScutiUserIDKey = "ScutiUserID";
  static constexpr const char* BundleDownloadStatusKey = "Bundle Dowloaded";
  // String key: the first-launch date (written by the splash screen only when absent).
  static constexpr const char* D0AdDateKey = "D0AdDate";

  // "Purchased Character" followed by i in plain decimal ("Purchased Character3").
  static std::string PurchasedCharacterKeyFor(int i);
  // mode in plain decimal followed by "Selected Level" ("2Selected Level").
  static std::string SelectedLevelKeyFor(int mode);
  // "Mode1Levels", "Mode2Levels", "Mode3Levels" for modes 1..3; empty for any other mode.
  static std::string UnlockedLevelsKeyFor(int mode);

  // How a saved key is stored and what a fresh install reads for it.
  struct PersistedKey {
    const char* key;
    bool isString;
    int intDefault;           // read default of an integer key
    const char* textDefault;  // read default of a string key; nullptr when the usual read is "absent"
  };
  // Every fixed saved key with its usual read default (composite keys excluded).
  static const std::vector<PersistedKey>& PersistedKeys();

  // ---- Tags. ----

  static constexpr const char* PlayerTag = "Player";
  static constexpr const char* RoboTag = "Player Robo";
  static constexpr const char* WaterTag = "Water";
  static constexpr const char* WeaponTag = "Weapon";
  static constexpr const char* EmptyTag = "Untagged";
  static constexpr const char* ArrowTargetTag = "Target";
  static constexpr const char* MainCameraTag = "MainCamera";
  static constexpr const char* GroundTag = "Ground";
  static constexpr const char* FireFighterTag = "Fire Fighter";
  static constexpr const char* FireTag = "Fire";
  static constexpr const char* EnemyTag = "Enemy";
  static constexpr const char* DroneTag = "Drone";

  // ---- Animation state names. ----

  static constexpr const char* AxeAnimation = "Axe";
  static constexpr const char* FighterSprayAnimation = "Spray";
  static constexpr const char* FighterIdleAnimation = "Idle Upper";
  static constexpr const char* OpenDoorAnimation = "Open Door";
  static constexpr const char* CloseDoorAnimation = "Close Door";
  static constexpr const char* DeathAnimation = "Death";
  static constexpr const char* PickAnimation = "Pick";
  static constexpr const char* PickUpperAnimation = "Pick Upper";
  static constexpr const char* StopUpperAnimation = "Stop Upper";
  static constexpr const char* RunningAnimation = "Running";
  static constexpr const char* GetInAnimation = "Get In";
  static constexpr const char* HealthPointAnimation = "Health Point";
  static constexpr const char* PopUpAnimation = "Pop Up";
  static constexpr const char* PopDownAnimation = "Pop Down";

  // ---- Scene names. ----

  static constexpr const char* MainMenuScene = "Main Menu";
  static constexpr const char* LevelSelectionScene = "Level Selection";
  static constexpr const char* LoadingScene = "Loading";
  static constexpr const char* CharacterSelectionScene = "Character Selection";
  // Prefix only; use GameSceneFor(mode) for a mission scene.
  static constexpr const char* GameScene = "Gameplay";
  static constexpr const char* SurpriseLevelScene = "SurpriseLevel";

  // "Gameplay" followed by mode in plain decimal ("Gameplay3").
  static std::string GameSceneFor(int mode);

  // ---- Outside links: read from the world's settings at each call, placeholder address when unset. ----

  // Setting "links.account": the maker's developer page on the store.
  static std::string AccountLink(fr::World& world);
  // Setting "links.privacy_policy": the privacy-policy page.
  static std::string PrivacyPolicyLink(fr::World& world);
  // Setting "links.this_game": the game's own store page.
  static std::string ThisGameLink(fr::World& world);
  // Setting "links.partner_game": the partner game page.
  static std::string OVIQGameLink(fr::World& world);

  // ---- Mode content pack and storefront. ----

  static constexpr const char* AssetBundleName = "deliverable_bundle";
  // Asset names inside the pack: index 0 for mode 2, index 1 for mode 3.
  static constexpr std::array<const char*, 2> PrefabsNames = {"Mode 2 Bundle", "Mode 3 Bundle"};
  // Field of the coin amount in a storefront currency message.
  static constexpr const char* CoinsEarnedKey = "currencyEarned";

  // ---- Other texts. ----

  static constexpr const char* SelectedTextMeassage = "Selected";
  static constexpr const char* UnSelectedTextMeassage = "Select";

  // ---- Economy. ----

  static constexpr float ConstantFactor = 30.0f;
  static constexpr float ProgressionFactor = 0.8f;
  static constexpr float BaseCost = 290.0f;
  static constexpr float CostFactor = 3.8f;
  static constexpr int TotalCars = 8;
  static constexpr int TotalLevels = 10;
  // Declared; the mode locks take their limit from remote configuration.
  static constexpr int Mode3LockLimit = 5;

  // Coins for level number n on the continuous scale (1..30): round-half-even of
  // ConstantFactor*n + n^ProgressionFactor in single precision; 0 when n is negative.
  static int LevelReward(int n);
  // Fire-mission reward: mode 1 uses n = currentLevel + 1, mode 2 n = currentLevel + 11; any other mode
  // yields nothing (the fire-mission controller keeps its old value).
  static std::optional<int> ComputeLevelReward(int mode, int currentLevel);
  // Robot-mission reward: n = currentLevel + 21, whatever the current mode.
  static int RobotLevelReward(int currentLevel);
  // Price of vehicle i: round-half-even of BaseCost*i + i^CostFactor in single precision;
  // 0 when i is not positive.
  static int VehiclePrice(int i);
  // The unlocked-level counter after completing level currentLevel (zero-based): counter + 1 when the
  // counter equals currentLevel + 1 (the highest unlocked level was finished), else counter unchanged.
  static int NextUnlockedCount(int counter, int currentLevel);
};

}  // namespace game
