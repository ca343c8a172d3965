#pragma once
// LadderJoystick: the on-screen joystick with the ladder additions. While held, each physics
// step turns the shared ladder angles (TruckAdOns::VerticalRot, TruckAdOns::HorizontalRot) by
// ChangeRatio degrees when the stick is pushed past 0.5 (sideways wins over up and down; the
// limit is tested before the step), applies them to the fire truck's turntable and boom or to
// the water truck's shower, and steps the player through the first-time ladder tutorial
// ("LadderTutorial": 0 turn right, 1 raise the boom, 2 done; never lowered).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"

namespace game {

class LadderJoystick : public fr::Joystick {
 public:
  // Stick input beyond which an axis counts as pushed.
  static constexpr float kThreshold = 0.5f;
  // Turntable yaw that completes the first tutorial step.
  static constexpr float kTutorialYaw = 54.5f;
  // Boom pitch that completes the second tutorial step.
  static constexpr float kTutorialPitch = -32.0f;

  // ---- Designer-set fields ----

  // Degrees added to a ladder angle per physics step while the stick is held over.
  float ChangeRatio = 1.0f;

  // The ladder's water button shown when the tutorial is done; empty: the fire mission
  // controller's LadderWaterButton (a robot mission has no such controller and sets it).
  fr::Ref<fr::GameObject> WaterButton;

  // ---- Run-time state ----

  // True from the touch until the release (or the first tutorial step).
  bool DragBegin = false;
  // This joystick turns the water truck's shower instead of the fire truck's ladder.
  bool IsRCTruckJoystick = false;
  // The shower turned then; set by the LadderHandling that names this joystick.
  fr::Ref<fr::GameObject> RCTruckShower;
  // The turntable (yaws); set by TruckAdOns to its LadderSup part.
  static inline fr::Ref<fr::GameObject> VerticalLadder;
  // The boom (pitches); set by TruckAdOns to its Ladder1 part.
  static inline fr::Ref<fr::GameObject> HorizontalLadder;

  // Opts in to the physics step.
  LadderJoystick();
  // While "LadderTutorial" is 0: sideways only, the fire controller's LadderControlsPointer
  // hidden, the tutorial's RightDragIndicator shown.
  void OnStart() override;
  // Sets DragBegin and plays the crane sound, then the stick takes the touch.
  void OnPointerDown(const fr::PointerEvent& e) override;
  // The stick lets go; once nothing holds it, DragBegin clears and the crane sound stops.
  void OnPointerUp(const fr::PointerEvent& e) override;
  // While DragBegin: water button after the tutorial, angle steps, tutorial progress, angles applied.
  void OnPhysicsStep() override;

  // One step of the angles from stick input (x, y) with `ratio` degrees; the limits (yaw −90..90,
  // pitch −90..0) are tested before the step.
  static void StepAngles(float x, float y, float ratio);

 protected:
  // The stick lets go (as on release) and a running drag ends with its crane sound.
  void OnUiDisable() override;

 private:
  void EndDrag();
  void AdvanceTutorial();
  void ApplyAngles();
};

}  // namespace game
