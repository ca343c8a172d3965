#pragma once
// SliderInfo: ties a slider to the step and the limits of the value it drives. Plain designer
// data; the slider is read for the sign of its value only.
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

struct SliderInfo {
  // The control the player drags; > 0 extends, < 0 retracts; back to 0 when the drag ends.
  fr::Ref<fr::Slider> slider;
  // Added or subtracted per physics step while the slider is off centre.
  float change_ratio = 0.0f;
  // Lower bound of the driven value (tested before each step).
  float slider_min_value = 0.0f;
  // Upper bound of the driven value (tested before each step).
  float slider_max_value = 0.0f;
};

}  // namespace game
