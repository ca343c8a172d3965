/*
 * Draws which levels of the current mode can be played and lets a rewarded advert open the next
 * one. Enabling the panel reads the mode's saved count and sets the locks, the buttons and
 * VideoLevelNumber, a 0-based index that the reward and disable paths then rely on. UnlockLevel
 * remembers a 1-based level and requests the advert. The reward saves that number as the new
 * count, moves the watch-video button on and, through the popup, hands the level to
 * LevelSelection.
 */
#include "game/frontend/LevelsLocksHandler.h"

#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/core/Constants.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/ScreenCalls.h"

namespace game {
namespace {

// Gives null for an index outside the list, so the lists may differ in length and an index may run
// past the last level.
template <class T>
T* At(const std::vector<fr::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

void SetActive(fr::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void SetPicture(fr::GameObject* object, const std::string& sprite) {
  if (!object) return;
  if (auto* image = object->GetComponent<fr::Image>()) image->SetSprite(sprite);
}

std::string ModeEntry(const std::vector<std::string>& icons) {
  const int index = Constants::CurrentMode - 1;
  if (index < 0 || index >= static_cast<int>(icons.size())) return "";
  return icons[static_cast<size_t>(index)];
}

}  // namespace

std::string LevelsLocksHandler::LevelIcon() const { return ModeEntry(ModeWiseLevelIcons); }
std::string LevelsLocksHandler::VideoIcon() const { return ModeEntry(ModeWiseVideoIcons); }

void LevelsLocksHandler::OnEnable() { ApplyLocks(); }

void LevelsLocksHandler::ApplyLocks() {
  screen::LogEvent("KEL4_LevelsScreen");
  const std::string key = Constants::UnlockedLevelsKeyFor(Constants::CurrentMode);
  UnlockedLevels = key.empty() ? 1 : fr::PreferenceStore::Of(world()).GetInt(key, 1);
  // Ends as the number of opened levels: with a count of 3 and 5 locks, indices 0 to 2 open and
  // this becomes 3, the fourth level.
  VideoLevelNumber = 0;
  for (int i = 0; i < static_cast<int>(Locks.size()); ++i) {
    if (i < UnlockedLevels) {
      OpenLevel(i);
      VideoLevelNumber = i + 1;
    } else {
      SetActive(At(Locks, i), true);
      SetPicture(At(Locks, i), LevelIcon());
      if (fr::Button* button = At(LevelButtons, i)) button->SetInteractable(false);
    }
  }
  ShowVideoButton(VideoLevelNumber);
}

void LevelsLocksHandler::OnDisable() {
  for (int i = 0; i < static_cast<int>(Locks.size()); ++i) {
    SetActive(At(Locks, i), true);
    SetPicture(At(Locks, i), LevelIcon());
    if (fr::Button* button = At(LevelButtons, i)) button->SetInteractable(false);
  }
  // ApplyLocks hides no watch-video button, so without this the old one could stay visible when
  // the panel reopens for another mode.
  SetActive(At(WatchVideoButtons, VideoLevelNumber), false);
}

void LevelsLocksHandler::OpenLevel(int index) {
  SetActive(At(Locks, index), false);
  if (fr::Button* button = At(LevelButtons, index)) {
    button->SetInteractable(true);
    button->gameObject().SetActive(true);
    SetPicture(&button->gameObject(), LevelIcon());
  }
}

void LevelsLocksHandler::ShowVideoButton(int index) {
  fr::GameObject* video = At(WatchVideoButtons, index);
  if (!video) return;
  video->SetActive(true);
  SetPicture(video, VideoIcon());
  // The overlay gives way to the video button, while the level's own button stays non-interactable
  // until the reward calls OpenLevel.
  SetActive(At(Locks, index), false);
}

void LevelsLocksHandler::UnlockLevel(int LevelNumber) {
  screen::ButtonSound();
  LevelToUnlock = LevelNumber;
  MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get();
  if (!facade) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  fr::Ref<LevelsLocksHandler> self(this);
  facade->ShowRewardedVideo([self] {
    if (LevelsLocksHandler* handler = self.Get()) handler->RewardedUnlockLevel();
  });
}

void LevelsLocksHandler::RewardedUnlockLevel() {
  const std::string key = Constants::UnlockedLevelsKeyFor(Constants::CurrentMode);
  if (!key.empty()) fr::PreferenceStore::Of(world()).SetInt(key, LevelToUnlock);
  SetActive(At(WatchVideoButtons, VideoLevelNumber), false);
  OpenLevel(VideoLevelNumber);
  VideoLevelNumber += 1;
  ShowVideoButton(VideoLevelNumber);
  // Copied so that the popup's close selects this level even if LevelToUnlock has changed by then.
  const int level = LevelToUnlock;
  screen::ShowPopup("YOU HAVE SUCESSFULLY UNLOCKED THIS LEVEL!", [level] {
    if (LevelSelection* selection = LevelSelection::Instance.Get())
      selection->SelectLevel(level);
    else
      fr::Log::Error("LevelSelection Not Initialized");
  });
}

}  // namespace game
