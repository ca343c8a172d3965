/*
 * Turns slider drags into steps of one element of `axis` and writes the whole triple to the
 * transform. OnStart checks the data, records the start value and binds the slider, whose listener
 * switches drag_begin through SliderDrag; the movement itself happens in OnPhysicsStep. Ready()
 * guards both the step and ResetValues, so a part that failed the check stays put.
 */
#include "game/world/LadderHandling.h"

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Cursor.h"
#include "game/world/LadderJoystick.h"

namespace game {

LadderHandling::LadderHandling() { WantPhysicsStep(); }

std::string LadderHandling::CheckAxis(const std::vector<float>& values) {
  if (values.size() == 3) return "";
  return "needs exactly 3 values, has " + std::to_string(values.size());
}

void LadderHandling::OnStart() {
  // Done before the axis check, so the joystick gets its shower even when this part's own data is
  // rejected.
  if (LadderJoystick* joystick = RCTruckJoystick.Get()) {
    joystick->IsRCTruckJoystick = true;
    joystick->RCTruckShower = &gameObject();
  }
  index = static_cast<int>(change_axis);
  if (!CheckAxis(axis).empty() || index < 0 || index > 2) {
    fr::Log::Error("LadderHandling on " + gameObject().name + ": axis " +
                   (CheckAxis(axis).empty() ? std::string("element out of range") : CheckAxis(axis)) +
                   "; the part does not move");
    return;
  }
  reset_value = temp = axis[static_cast<size_t>(index)];
  started_ = true;
  // The listener holds a Ref rather than `this`, and an event that finds it empty is dropped.
  fr::Ref<LadderHandling> self(this);
  binding_.Bind(slider_info.slider.Get(), [self](bool dragged) {
    if (LadderHandling* handling = self.Get()) handling->SliderDrag(dragged);
  });
  fr::Cursor::Of(world()).SetLockMode(fr::CursorLockMode::None);
}

void LadderHandling::OnPhysicsStep() {
  if (!drag_begin || !Ready()) return;
  const fr::Slider* slider = slider_info.slider.Get();
  const float value = slider ? slider->value() : 0.0f;
  // The last step may pass the limit: max 10, step 3 and temp 9 end at 12.
  if (value > 0.0f && temp < slider_info.slider_max_value)
    temp += slider_info.change_ratio;
  else if (value < 0.0f && temp > slider_info.slider_min_value)
    temp -= slider_info.change_ratio;
  axis[static_cast<size_t>(index)] = temp;
  ApplyAxis();
}

void LadderHandling::OnDestroy() { binding_.Unbind(); }

void LadderHandling::SliderDrag(bool dragged) {
  drag_begin = dragged;
  SliderDragBinding::Apply(dragged, slider_info.slider.Get());
}

void LadderHandling::ResetValues() {
  drag_begin = false;
  if (!Ready()) return;
  temp = reset_value;
  axis[static_cast<size_t>(index)] = temp;
  ApplyAxis();
}

void LadderHandling::ApplyAxis() {
  const glm::vec3 values(axis[0], axis[1], axis[2]);
  if (behaviour == ChangeBehaviour::Rotation)
    transform().SetLocalEulerAngles(values);
  else
    transform().SetLocalPosition(values);
}

}  // namespace game
