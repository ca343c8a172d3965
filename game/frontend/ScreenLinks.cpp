/*
 * Turns button presses into scene loads. OpenScene leaves the destination in
 * Constants::SceneToLoad and loads the loading scene; PlayCareerLevel sets mode and level, then
 * goes the same way.
 */
#include "game/frontend/ScreenLinks.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"

namespace game {
namespace {

void ButtonSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
}

}  // namespace

void ScreenLinks::OpenScene(const std::string& Name) {
  ButtonSound();
  Constants::SceneToLoad = Name;
  world().LoadScene(Constants::LoadingScene);
}

void ScreenLinks::LoadDirectly(const std::string& Name) {
  ButtonSound();
  world().LoadScene(Name);
}

void ScreenLinks::PlayCareerLevel(int Level) {
  // Tested before the first write, so a refused level leaves mode, level and scene as they were.
  if (Level < 1 || Level > Constants::TotalLevels) {
    fr::Log::Error("ScreenLinks: no career level " + std::to_string(Level));
    return;
  }
  Constants::CurrentMode = 1;
  // The stored level counts from 0: button 1 stores 0.
  Constants::CurrentLevel = Level - 1;
  OpenScene(Constants::GameSceneFor(1));
}

}  // namespace game
