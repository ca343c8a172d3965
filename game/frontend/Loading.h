#pragma once
// The loading scene's controller: half a second after it starts it loads the scene named by
// Constants::SceneToLoad asynchronously and shows the progress as a percentage and a slider.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class Loading : public fr::Component {
 public:
  // Receives the percentage ("50%").
  fr::Ref<fr::Text> LoadingText;
  // Follows the progress, 0 to 1.
  fr::Ref<fr::Slider> LoadingSlider;

  // Starts LoadScene.
  void OnStart() override;

  // Load progress (0..1, 0.9 when only activation remains) as the shown value: progress / 0.9
  // clamped to 0..1.
  static float ShownValue(float progress);
  // The shown value as a whole percent, an exact half going to the even neighbour ("12%" for 0.125).
  static std::string PercentText(float value);

 private:
  fr::Sequence LoadScene();
  void Show(float value);
};

}  // namespace game
