/*
 * Hands the truck's two ladder parts to LadderJoystick at start and brings them back to a set pose
 * on request, resetting their values first and applying the fixed angles a quarter of a second
 * later. The siren lights and their animator are switched together.
 */
#include "game/world/TruckAdOns.h"

#include "game/world/LadderHandling.h"
#include "game/world/LadderJoystick.h"

namespace game {

namespace {
constexpr double kOrientationDelay = 0.25;
}  // namespace

void TruckAdOns::OnStart() {
  // These LadderJoystick fields are static, so with several trucks the last one to start is the
  // one they point to.
  if (LadderHandling* turntable = LadderSup.Get()) LadderJoystick::VerticalLadder = &turntable->gameObject();
  if (LadderHandling* boom = Ladder1.Get()) LadderJoystick::HorizontalLadder = &boom->gameObject();
}

void TruckAdOns::ResetControls() {
  if (LadderHandling* turntable = LadderSup.Get()) turntable->ResetValues();
  if (LadderHandling* boom = Ladder1.Get()) boom->ResetValues();
  HorizontalRot = 0.0f;
  VerticalRot = 0.0f;
}

void TruckAdOns::AdjustControllerOnFire() {
  ResetControls();
  fr::Ref<TruckAdOns> self(this);
  Invoke(
      [self] {
        if (TruckAdOns* adOns = self.Get()) adOns->ChangeLaddersOrientation();
      },
      kOrientationDelay);
}

void TruckAdOns::ChangeLaddersOrientation() {
  if (LadderHandling* turntable = LadderSup.Get()) turntable->transform().SetLocalEulerAngles(LadderSupAngle);
  if (LadderHandling* boom = Ladder1.Get()) boom->transform().SetLocalEulerAngles(Ladder1Angle);
}

void TruckAdOns::PlaySirenLights(bool enabled) {
  if (fr::Animator* animator = IndicatorAnimators.Get()) animator->SetEnabled(enabled);
  for (const fr::Ref<fr::GameObject>& light : SirenLights)
    if (fr::GameObject* o = light.Get()) o->SetActive(enabled);
}

}  // namespace game
