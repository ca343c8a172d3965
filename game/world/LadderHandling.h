#pragma once
// LadderHandling: moves one ladder part along one axis, as a local position or as local Euler
// angles in degrees, while the player drags a slider. Each physics step of a drag adds or
// subtracts change_ratio by the sign of the slider's value; the limit is tested before the step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/SliderDragBinding.h"
#include "game/world/SliderInfo.h"

namespace game {

class LadderJoystick;

class LadderHandling : public fr::Component {
 public:
  // Whether `axis` is a local position or local Euler angles in degrees.
  enum class ChangeBehaviour { Position = 0, Rotation = 1 };
  // Which element of `axis` the slider drives.
  enum class ChangeAxis { x = 0, y = 1, z = 2 };

  // ---- Designer-set fields ----

  ChangeBehaviour behaviour = ChangeBehaviour::Position;
  ChangeAxis change_axis = ChangeAxis::x;
  // Slider, step and limits.
  SliderInfo slider_info;
  // The full local position or Euler angles applied to this object; exactly 3 values.
  std::vector<float> axis = std::vector<float>(3, 0.0f);
  // When set, this object is the water truck's shower, turned by that joystick.
  fr::Ref<LadderJoystick> RCTruckJoystick;

  // ---- Run-time state ----

  // True while the slider is being dragged.
  bool drag_begin = false;
  // Current value of the driven element.
  float temp = 0.0f;
  // Copy of change_axis taken at start.
  int index = 0;
  // Value of the driven element at start.
  float reset_value = 0.0f;

  // Opts in to the physics step.
  LadderHandling();
  // Hands this object to RCTruckJoystick as its shower, takes the start value of the driven
  // element, binds the slider's drag events and unlocks the cursor. Bad `axis` data is logged
  // and the part stays still.
  void OnStart() override;
  // While dragged: one step towards the slider's side unless the limit is already reached,
  // then applies `axis`.
  void OnPhysicsStep() override;
  // Removes the slider listeners.
  void OnDestroy() override;

  // Starts (crane sound) or ends (slider back to 0, crane sound stopped) a drag.
  void SliderDrag(bool dragged);
  // Ends any drag and puts the driven element back to its start value (applied at once); the
  // slider is not touched. Nothing before start.
  void ResetValues();

  // "" when `axis` has 3 values, else the problem.
  static std::string CheckAxis(const std::vector<float>& values);

 private:
  // Started with valid data, and `axis` still has its 3 values.
  bool Ready() const { return started_ && axis.size() == 3; }
  void ApplyAxis();
  bool started_ = false;  // start values taken and data valid
  SliderDragBinding binding_;
};

}  // namespace game
