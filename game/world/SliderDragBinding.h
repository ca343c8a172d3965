#pragma once
// SliderDragBinding: listens to a slider's drag (each movement) and end-of-drag events and
// reports them as SliderDrag(true) / SliderDrag(false) to its owner. Also the crane sound that
// every ladder drag starts and stops.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/data/ListenerList.h"
#include "engine/ui/Slider.h"

namespace game {

class SliderDragBinding {
 public:
  // Binds `dragged` to the slider's events, replacing an earlier binding; nothing without a slider.
  void Bind(fr::Slider* slider, std::function<void(bool)> dragged);
  // Removes the listeners when the slider still exists.
  void Unbind();
  // True while bound to a slider that exists.
  bool bound() const { return static_cast<bool>(slider_); }

  // The sound manager's crane sound (not restarted while it plays); nothing without one.
  static void PlayCrane();
  // Stops the sound manager's crane audio; nothing without one.
  static void StopCrane();
  // SliderDrag's shared part: starts the crane on a drag; at the end centres the slider (when
  // there is one) and stops the crane.
  static void Apply(bool dragged, fr::Slider* slider);

 private:
  fr::Ref<fr::Slider> slider_;
  fr::ListenerToken drag_ = 0;
  fr::ListenerToken end_ = 0;
};

}  // namespace game
