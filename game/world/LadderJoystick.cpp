/*
 * Turns a held stick into changes of two angles kept as statics in TruckAdOns, so they outlast a
 * drag and are common to all joysticks. A touch sets DragBegin; while it is set, each physics step
 * moves the angles, lets the tutorial judge the new values and then writes them to the ladder
 * parts or the shower. Tutorial progress is read from the preference store each time and not
 * cached here.
 */
#include "game/world/LadderJoystick.h"

#include <glm/glm.hpp>

#include "engine/data/PreferenceStore.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/world/JoystickTutorial.h"
#include "game/world/SliderDragBinding.h"
#include "game/world/TruckAdOns.h"

namespace game {

namespace {
int TutorialStep(fr::World& world) { return fr::PreferenceStore::Of(world).GetInt(Constants::LadderTutorialKey, 0); }

void ShowObject(const fr::Ref<fr::GameObject>& object, bool show) {
  if (fr::GameObject* o = object.Get()) o->SetActive(show);
}

// The joystick's own water button, else the fire mission's; nullptr when neither is there.
fr::GameObject* WaterButtonOf(const LadderJoystick& stick) {
  if (fr::GameObject* own = stick.WaterButton.Get()) return own;
  GameManager* gm = GameManager::Instance.Get();
  fr::Image* button = gm ? gm->LadderWaterButton.Get() : nullptr;
  return button ? &button->gameObject() : nullptr;
}
}  // namespace

LadderJoystick::LadderJoystick() { WantPhysicsStep(); }

void LadderJoystick::OnStart() {
  if (TutorialStep(world()) != 0) return;
  SetAxisOptions(AxisOptions::Horizontal);
  if (GameManager* gm = GameManager::Instance.Get()) ShowObject(gm->LadderControlsPointer, false);
  if (JoystickTutorial* tutorial = JoystickTutorial::Instance.Get()) ShowObject(tutorial->RightDragIndicator, true);
}

void LadderJoystick::OnPointerDown(const fr::PointerEvent& e) {
  DragBegin = true;
  SliderDragBinding::PlayCrane();
  fr::Joystick::OnPointerDown(e);
}

void LadderJoystick::OnPointerUp(const fr::PointerEvent& e) {
  fr::Joystick::OnPointerUp(e);
  if (!isHeld()) EndDrag();
}

void LadderJoystick::OnUiDisable() {
  fr::Joystick::OnUiDisable();
  if (DragBegin) EndDrag();
}

void LadderJoystick::EndDrag() {
  DragBegin = false;
  SliderDragBinding::StopCrane();
}

void LadderJoystick::StepAngles(float x, float y, float ratio) {
  // The names cross over: VerticalRot is the yaw about the vertical axis, HorizontalRot the pitch.
  float& yaw = TruckAdOns::VerticalRot;
  float& pitch = TruckAdOns::HorizontalRot;
  // One branch runs per step and the limit tests sit inside it, so a stick pushed sideways at yaw
  // 90 does not spill into pitch: x 0.8, y 0.9 affects yaw alone.
  if (x > kThreshold) {
    if (yaw < 90.0f) yaw += ratio;
  } else if (x < -kThreshold) {
    if (yaw > -90.0f) yaw -= ratio;
  } else if (y > kThreshold) {
    if (pitch > -90.0f) pitch -= ratio;  // raises the boom
  } else if (y < -kThreshold) {
    if (pitch < 0.0f) pitch += ratio;  // lowers the boom
  }
}

void LadderJoystick::OnPhysicsStep() {
  if (!DragBegin) return;
  // Covers drags after the tutorial is done; the step that finishes it shows the button in
  // AdvanceTutorial instead.
  if (TutorialStep(world()) == 2)
    if (fr::GameObject* button = WaterButtonOf(*this); button && !button->activeInHierarchy()) {
      if (GameManager* gm = GameManager::Instance.Get()) ShowObject(gm->LadderControlsPointer, false);
      button->SetActive(true);
    }
  StepAngles(Horizontal(), Vertical(), ChangeRatio);
  AdvanceTutorial();
  ApplyAngles();
}

void LadderJoystick::AdvanceTutorial() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  JoystickTutorial* tutorial = JoystickTutorial::Instance.Get();
  switch (TutorialStep(world())) {
    case 0:
      // From yaw 0 with ChangeRatio 1 this passes on the 55th step, at 55.
      if (TruckAdOns::VerticalRot < kTutorialYaw) return;
      prefs.SetInt(Constants::LadderTutorialKey, 1);
      // Stops the turning until a fresh touch sets it again, so the upward part needs a new drag.
      DragBegin = false;
      SetAxisOptions(AxisOptions::Vertical);
      if (tutorial) {
        ShowObject(tutorial->RightDragIndicator, false);
        ShowObject(tutorial->UpDragIndicator, true);
      }
      return;
    case 1:
      // Up is negative: from 0 by 1 degree a step, the 32nd step reaches -32, which already counts
      // because the test is strict.
      if (TruckAdOns::HorizontalRot > kTutorialPitch) return;
      prefs.SetInt(Constants::LadderTutorialKey, 2);
      gameObject().SetActive(false);
      if (fr::GameObject* button = WaterButtonOf(*this)) button->SetActive(true);
      if (tutorial) ShowObject(tutorial->UpDragIndicator, false);
      return;
    default:
      return;
  }
}

void LadderJoystick::ApplyAngles() {
  // The shower takes the yaw only; the pitch can still change in TruckAdOns but is not applied
  // here.
  if (IsRCTruckJoystick) {
    if (fr::GameObject* shower = RCTruckShower.Get())
      shower->transform().SetLocalEulerAngles(glm::vec3(0.0f, TruckAdOns::VerticalRot, 0.0f));
    return;
  }
  if (fr::GameObject* boom = HorizontalLadder.Get())
    boom->transform().SetLocalEulerAngles(glm::vec3(TruckAdOns::HorizontalRot, 0.0f, 0.0f));
  if (fr::GameObject* turntable = VerticalLadder.Get())
    turntable->transform().SetLocalEulerAngles(glm::vec3(0.0f, TruckAdOns::VerticalRot, 0.0f));
}

}  // namespace game
