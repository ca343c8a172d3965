/*
 * Runs two ladder stages in turn, with third_ladder_check telling which one is in charge. OnStart
 * validates both axes and only then sets started_, which Ready() demands before a step or a reset
 * moves anything. The slider's listener switches drag_begin; OnPhysicsStep then moves one stage,
 * and changes the flag when that stage reaches the end at which the other takes over.
 */
#include "game/world/LadderMovement.h"

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "game/world/LadderHandling.h"

namespace game {

namespace {
constexpr size_t kLength = 2;  // z

// A missing slider reads as centred, so the stage it steers stands still.
float SignOf(const SliderInfo& info) {
  const fr::Slider* slider = info.slider.Get();
  return slider ? slider->value() : 0.0f;
}

// Reads three elements unchecked; callers reach it only after Ready() has confirmed the sizes.
glm::vec3 Vec(const std::vector<float>& v) { return glm::vec3(v[0], v[1], v[2]); }
}  // namespace

LadderMovement::LadderMovement() { WantPhysicsStep(); }

void LadderMovement::OnStart() {
  index = static_cast<int>(kLength);
  for (const auto* values : {&second_ladder_axis, &third_ladder_axis}) {
    std::string problem = LadderHandling::CheckAxis(*values);
    if (!problem.empty()) {
      fr::Log::Error("LadderMovement on " + gameObject().name + ": " +
                     (values == &second_ladder_axis ? "second_ladder_axis " : "third_ladder_axis ") + problem +
                     "; the ladder does not move");
      return;
    }
  }
  second_reset_values = second_ladder = second_ladder_axis[kLength];
  third_reset_values = third_ladder = third_ladder_axis[kLength];
  started_ = true;
  fr::Ref<LadderMovement> self(this);
  binding_.Bind(slider_info.slider.Get(), [self](bool dragged) {
    if (LadderMovement* movement = self.Get()) movement->SliderDrag(dragged);
  });
}

void LadderMovement::OnPhysicsStep() {
  if (!drag_begin || !Ready()) return;
  if (!third_ladder_check) {
    const float value = SignOf(slider_info);
    if (value > 0.0f && second_ladder < slider_info.slider_max_value) {
      second_ladder += slider_info.change_ratio;
      // The flag flips in the step that reaches the max, but the third stage can first move in the
      // next one: max 4, step 1.5 and second_ladder 3 end at 4.5 and hand over.
      if (second_ladder >= slider_info.slider_max_value) third_ladder_check = true;
    } else if (value > 0.0f) {
      // Already fully out (the third stage came back): extending goes on with the third.
      third_ladder_check = true;
    } else if (value < 0.0f && second_ladder > slider_info.slider_min_value) {
      second_ladder -= slider_info.change_ratio;
    }
    second_ladder_axis[kLength] = second_ladder;
    ApplySecond();
  } else {
    const float value = SignOf(slider_info2);
    if (value > 0.0f && third_ladder < slider_info2.slider_max_value) {
      third_ladder += slider_info2.change_ratio;
    } else if (value < 0.0f) {
      // The hand-back is tested after the move: min 0, step 0.5 and third_ladder 0.5 reach 0 and
      // return control at once, so the second stage can retract from the next step.
      if (third_ladder > slider_info2.slider_min_value) third_ladder -= slider_info2.change_ratio;
      // Fully in (also when it never left): retracting goes on with the second stage.
      if (third_ladder <= slider_info2.slider_min_value) third_ladder_check = false;
    }
    third_ladder_axis[kLength] = third_ladder;
    ApplyThird();
  }
}

void LadderMovement::OnDestroy() { binding_.Unbind(); }

void LadderMovement::SliderDrag(bool dragged) {
  drag_begin = dragged;
  SliderDragBinding::Apply(dragged, slider_info.slider.Get());
}

void LadderMovement::ResetValues() {
  if (fr::Slider* slider = slider_info.slider.Get()) slider->SetValue(0.0f);
  if (!Ready()) return;
  second_ladder = second_reset_values;
  third_ladder = third_reset_values;
  second_ladder_axis[kLength] = second_ladder;
  third_ladder_axis[kLength] = third_ladder;
  ApplySecond();
  ApplyThird();
}

void LadderMovement::ApplySecond() { transform().SetLocalPosition(Vec(second_ladder_axis)); }

void LadderMovement::ApplyThird() {
  if (fr::GameObject* third = thirdLadder.Get()) third->transform().SetLocalPosition(Vec(third_ladder_axis));
}

}  // namespace game
