#include "game/frontend/Loading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace game {

float Loading::ShownValue(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string Loading::PercentText(float value) {
  // lrint rounds in the floating-point environment's mode: to nearest, ties to even.
  const long percent = std::lrint(static_cast<double>(value) * 100.0);
  return std::to_string(percent) + "%";
}

void Loading::OnStart() { StartSequence(LoadScene()); }

void Loading::Show(float value) {
  if (LoadingText) LoadingText->SetText(PercentText(value));
  if (LoadingSlider) LoadingSlider->SetValue(value);
}

fr::Sequence Loading::LoadScene() {
  if (LoadingSlider) LoadingSlider->SetValue(0.0f);
  co_await fr::Wait(0.5);
  std::shared_ptr<fr::AsyncOperation> load = world().LoadSceneAsync(Constants::SceneToLoad);
  if (!load && Constants::SceneToLoad != Constants::MainMenuScene) {
    // An unknown target would leave the player on this screen for good: the menu follows instead.
    fr::Log::Error("Loading: scene " + Constants::SceneToLoad + " cannot be loaded; opening " +
                   Constants::MainMenuScene + " instead");
    Constants::SceneToLoad = Constants::MainMenuScene;
    load = world().LoadSceneAsync(Constants::SceneToLoad);
  }
  if (!load) co_return;
  while (!load->isDone) {
    Show(ShownValue(load->progress));
    co_await fr::NextFrame();
  }
}

}  // namespace game
