/*
 * Handles one person's rescue by the robot, from briefing to pickup. Enabling clears the
 * fire-fighting controls off the screen and publishes the component in Instance, trigger contacts
 * switch the pick button, and PickAction hands the person over and deactivates the object, which
 * leads to OnDisable. The robot's controls are reached through RobotCombat::Current(), and a
 * missing one is logged.
 */
#include "game/missions/robo/refugees/RefugeeCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RobotCombat.h"
#include "game/missions/robo/combat/LookBool.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

namespace {
constexpr const char* kNoRoboModeManager = "RoboModeManager Not Initialized";

void ShowPickButton(bool show) {
  RobotCombat* robot = RobotCombat::Current();
  if (!robot) {
    fr::Log::Error(kNoRoboModeManager);
    return;
  }
  if (fr::GameObject* button = robot->PickButtonObject()) button->SetActive(show);
}

void Hide(fr::GameObject* object) {
  if (object) object->SetActive(false);
}
}  // namespace

void RefugeeCharacter::OnEnable() {
  if (RobotCombat* robot = RobotCombat::Current()) {
    robot->ShowInstruction(RescueInstruction);
    Hide(robot->SprayButtonObject());
    if (auto* controller = MissionController::Of(MissionController::Kind::Robot)) {
      const MissionController::FireDisplay display = controller->FireDisplayParts();
      Hide(display.background);
      if (display.slider) Hide(&display.slider->gameObject());
    }
    // SprayExtinguisher works as a toggle, so it is called only while the spray plays; otherwise
    // it would start one.
    if (robot->ExtinguisherSprayPlaying()) robot->SprayExtinguisher();
  } else {
    fr::Log::Error(kNoRoboModeManager);
  }
  Instance = this;
}

void RefugeeCharacter::OnDisable() {
  // Another refugee may have been enabled since and taken Instance; the comparison keeps that
  // newer entry.
  if (Instance.Get() == this) Instance.Reset();
}

void RefugeeCharacter::OnTriggerEnter(fr::Collider& other) {
  if (layout::IsTagged(other, Constants::RoboTag)) ShowPickButton(true);
}

void RefugeeCharacter::OnTriggerExit(fr::Collider& other) {
  if (layout::IsTagged(other, Constants::RoboTag)) ShowPickButton(false);
}

void RefugeeCharacter::PickAction(fr::GameObject* parent, fr::GameObject* point) {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
  fr::GameObject* person = InjuredCharacter.Get();
  if (person && parent && point) {
    person->transform().SetParent(&parent->transform(), true);
    layout::PlaceAt(person, point);
    SetLookBool(person->GetComponentInChildren<fr::Animator>(), "isCarried", true);
  } else {
    // A set person here means parent or point was null, which picks the first message.
    fr::Log::Error(std::string(person ? "RefugeeParent Or RefugeePoint Not Assigned for " : "InjuredCharacter Not Assigned in ") +
                   gameObject().name + "!!!");
  }
  // Reached after the error too, so a failed attachment still opens the next point and ends this
  // refugee.
  layout::SetActive(NextPoint, true);
  gameObject().SetActive(false);
}

}  // namespace game
