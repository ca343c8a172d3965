#pragma once
// LadderMovement: extends and retracts a two-stage telescoping ladder from one slider. Extending
// runs the second stage (this object) to its max, then the third; retracting runs the third back
// to its min, then the second. Only one stage moves in a physics step, along local z.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/SliderDragBinding.h"
#include "game/world/SliderInfo.h"

namespace game {

class LadderMovement : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // Slider, step and limits of the second stage (this object); its slider drives the ladder.
  SliderInfo slider_info;
  // Local position of the second stage; exactly 3 values.
  std::vector<float> second_ladder_axis = std::vector<float>(3, 0.0f);
  // The third stage.
  fr::Ref<fr::GameObject> thirdLadder;
  // Step and limits of the third stage; its slider is read for its sign only.
  SliderInfo slider_info2;
  // Local position of the third stage; exactly 3 values.
  std::vector<float> third_ladder_axis = std::vector<float>(3, 0.0f);

  // ---- Run-time state ----

  // True while the slider is dragged.
  bool drag_begin = false;
  // Current extension of the second stage.
  float second_ladder = 0.0f;
  // Current extension of the third stage.
  float third_ladder = 0.0f;
  // false: the slider drives the second stage; true: it drives the third.
  bool third_ladder_check = false;
  // The position element that moves (2 from start on: z, the ladder's length direction).
  int index = 0;
  // Start value of the second stage.
  float second_reset_values = 0.0f;
  // Start value of the third stage.
  float third_reset_values = 0.0f;

  // Opts in to the physics step.
  LadderMovement();
  // Takes both start values and binds the drag events of slider_info's slider. Bad axis data is
  // logged and the ladder stays still.
  void OnStart() override;
  // While dragged: moves the stage in charge by one step, then applies its local position.
  // A stage in charge that already stands at its end hands over to the other one.
  void OnPhysicsStep() override;
  // Removes the slider listeners.
  void OnDestroy() override;

  // Starts (crane sound) or ends (slider back to 0, crane sound stopped) a drag.
  void SliderDrag(bool dragged);
  // Centres slider_info's slider and retracts both stages to their start values at once;
  // drag_begin and third_ladder_check stay as they were. Nothing but the slider before start.
  void ResetValues();

 private:
  // Started with valid data, and both axes still have 3 values.
  bool Ready() const { return started_ && second_ladder_axis.size() == 3 && third_ladder_axis.size() == 3; }
  void ApplySecond();
  void ApplyThird();
  bool started_ = false;
  SliderDragBinding binding_;
};

}  // namespace game
