#pragma once
// DroneTutorial: the first-time drone tutorial. It reveals the drone's controls one at a time
// (0 up, 1 steering joystick, 2 spray) with a pointing hand and an instruction. The up control's
// first use reveals the joystick and the first steering reveals the spray control, each 2 s of
// game time later; the spray control's first press ends the tutorial for good ("DroneTutorial"
// = 2). Once done, later drone missions show every control at once and no pointer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class DroneTutorial : public fr::Component {
 public:
  // The instruction being shown.
  fr::Ref<fr::Text> InfoText;
  // The pointing hand, moved onto the control being taught.
  fr::Ref<fr::RectTransform> PointerImage;
  // One placement per step: 0 up button, 1 steering joystick, 2 spray button.
  std::vector<fr::Ref<fr::RectTransform>> PointerPositions;
  // One instruction per step.
  std::vector<std::string> Instructions;
  // The drone controls revealed step by step, in the same order (at least as many as placements).
  std::vector<fr::Ref<fr::GameObject>> Buttons;
  // Run-time: steps 1 and 2 were already taken.
  bool UpInteracted = false;
  bool JoystickInteracted = false;

  // The running tutorial; set when it starts, cleared when it ends.
  static inline fr::Ref<DroneTutorial> Instance;

  // Done before: every control shown and the component disabled; otherwise publishes Instance and
  // shows step 0.
  void OnStart() override;
  // Back after its controls were hidden mid-reveal (the player left the drone within the 2 s):
  // the step whose reveal was cut short shows at once, so no control stays missing.
  void OnEnable() override;
  // Clears Instance when it is still this one.
  void OnDestroy() override;

  // Step 0: the up button, the pointer on it and its instruction.
  void ShowUpTuorial();
  // Step 1 (first use of the up control), once: hides the hint and reveals the joystick 2 s later.
  void ShowJoystickTutorial();
  // Step 2 (first steering), once: hides the hint and reveals the spray control 2 s later.
  void ShowSprayTutorial();
  // End (first press of spray) while the component is enabled: writes 2 to "DroneTutorial",
  // hides the hint, disables the component and clears Instance.
  void DisableTutorial();
  // Waits 2 s of game time, then reveals Buttons[index] with its pointer placement and instruction.
  fr::Sequence ShowObjects(int index);

 private:
  // Activates Buttons[index], places the pointer on PointerPositions[index], shows Instructions[index].
  void ShowStep(int index);
  // Shows or hides InfoText and PointerImage.
  void ShowHint(bool show);

  int revealed_ = -1;  // the last step shown
  int pending_ = -1;   // the step whose reveal was asked for last
};

}  // namespace game
