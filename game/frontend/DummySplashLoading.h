#pragma once
// The splash's text ticker: shows Texts[0] at once, then the next text every RepeatRate seconds
// of game time, and keeps the last one on screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class DummySplashLoading : public fr::Component {
 public:
  // Receives the texts.
  fr::Ref<fr::Text> LoadingText;
  // Seconds of game time between texts (at least one frame).
  float RepeatRate = 1.0f;
  // Shown in order.
  std::vector<std::string> Texts;
  // The text shown next.
  int Index = 0;

  // Schedules ShowLoadingTexts now and every RepeatRate seconds for as long as the object lives.
  void OnStart() override;
  // Shows Texts[Index], then advances Index while it is below the last index. No texts: nothing.
  void ShowLoadingTexts();
};

}  // namespace game
