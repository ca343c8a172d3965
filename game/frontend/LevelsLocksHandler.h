#pragma once
// The locks of the level panel: levels below the mode's open count are playable, the first locked
// one carries a watch-video button that opens it for a rewarded advert, the rest stay locked.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class LevelsLocksHandler : public fr::Component {
 public:
  // One lock overlay per level.
  std::vector<fr::Ref<fr::GameObject>> Locks;
  // One button per level; each passes its 1-based level number to LevelSelection::SelectLevel.
  std::vector<fr::Ref<fr::Button>> LevelButtons;
  // One watch-video button per level; each passes its 1-based level number to UnlockLevel.
  std::vector<fr::Ref<fr::GameObject>> WatchVideoButtons;
  // Sprite names by mode − 1: the level cards' icon and the watch-video icon.
  std::vector<std::string> ModeWiseLevelIcons;
  std::vector<std::string> ModeWiseVideoIcons;
  // The enlarged card of each level (shown for the selected one).
  std::vector<fr::Ref<fr::Image>> LevelsDescriptions;
  // The card sprite of each level.
  std::vector<std::string> LevelsCards;
  // Levels open in the current mode (read when the panel opens).
  int UnlockedLevels = 1;
  // Index of the first locked level, the one with the watch-video button.
  int VideoLevelNumber = 0;
  // 1-based level number that the pending rewarded advert opens.
  int LevelToUnlock = 0;

  // On every activation: the "KEL4_LevelsScreen" event and the locks of the current mode.
  void OnEnable() override;
  // Every level locked and disabled, the watch-video button hidden.
  void OnDisable() override;

  // Button sound, then a rewarded advert that pays RewardedUnlockLevel; without the ads facade
  // the error "MasterAdsWrapper Not Initialized" and nothing opens.
  void UnlockLevel(int LevelNumber);
  // The advert's reward: the mode's count becomes LevelToUnlock, the watch-video button moves on,
  // and the popup's close selects the new level.
  void RewardedUnlockLevel();
  // Draws the locks for Constants::CurrentMode from its saved count.
  void ApplyLocks();

 private:
  std::string LevelIcon() const;
  std::string VideoIcon() const;
  void OpenLevel(int index);
  void ShowVideoButton(int index);
};

}  // namespace game
