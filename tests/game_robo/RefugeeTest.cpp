// Refugees: the active refugee's briefing and Instance, the pick button while the robot is inside,
// the pick-up that carries the person and opens the drop-off, and the drop-off that opens the next.
#include "tests/game_robo/RoboTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/missions/robo/refugees/MiscObjectHandler.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"
#include "engine/data/Prefabs.h"

namespace game::test {
namespace {

// Takes a robot through a small rescue chain and checks what the trigger boxes along it switch on
// and off. Chain builds the scene and fills the fixture's pointers, so it has to run before a test
// reads them; MoveTo then puts an object inside or outside a box and steps the physics so that the
// triggers react. Two things link the stages: the static RefugeeCharacter::Instance, which is set
// while a refugee is active and emptied when it is switched off or picked, and the controller
// double, which records instructions and spray toggles.
class RefugeeTest : public RoboTest {
 protected:
  // A 2 m trigger box at `position`, inactive when asked.
  fr::GameObject* Point(const std::string& name, glm::vec3 position, bool active = true) {
    fr::GameObject* o = Object(name, position);
    auto* box = o->AddComponent<fr::BoxCollider>();
    box->size = glm::vec3(2.0f);
    box->isTrigger = true;
    o->SetActive(active);
    return o;
  }
  // Moves `o` and lets a few physics steps notice it.
  void MoveTo(fr::GameObject* o, glm::vec3 position) {
    // The object jumps to its new place, so it does not touch boxes that lie between the two
    // positions.
    o->transform().SetPosition(position);
    Run(0.06);
  }

  // A chain: refugee 1 at x 10 (with its person), its drop-off at x 30, then refugee 2 at x 50.
  void Chain(bool firstActive = true) {
    controller = Controller();
    robot = Robot({0.0f, 0.0f, 0.0f});
    controller->robot = robot;
    controller->refugeeParent = Object("Carry", {0.0f, 2.0f, 0.0f}, robot);
    controller->refugeePoint = Object("CarryPoint", {0.0f, 2.5f, 0.5f}, robot);
    // Stays inactive until a pick opens it through NextPoint, so the robot cannot deliver a person
    // it does not carry.
    dropOff = Point("DropOff", {30.0f, 0.0f, 0.0f}, false);
    second = Point("Refugee2", {50.0f, 0.0f, 0.0f}, false);
    second->AddComponent<RefugeeCharacter>();
    // Built inactive because activation publishes Instance and sends the briefing; the person and
    // the next point must be set before that happens.
    first = Point("Refugee1", {10.0f, 0.0f, 0.0f}, false);
    person = Object("Person", {10.0f, 0.0f, 0.0f});
    auto* refugee = first->AddComponent<RefugeeCharacter>();
    refugee->InjuredCharacter = person;
    refugee->NextPoint = dropOff;
    safe = Object("Rescued", {32.0f, 0.0f, 0.0f});
    safe->SetActive(false);
    auto* handler = dropOff->AddComponent<MiscObjectHandler>();
    handler->ObjectToDisable = person;
    handler->ObjectToEnable = second;
    handler->OptionalObjectToEnable = safe;
    // The spray is running beforehand so that the refugee's activation has something to turn off.
    controller->sprayPlaying = true;
    Run(0.02);
    // A caller that passes false keeps this refugee from claiming Instance, which leaves the place
    // free for another one.
    if (firstActive) first->SetActive(true);
    Run(0.02);
  }

  // Null until Chain has run. The objects belong to the world, so these are plain pointers without
  // ownership.
  RoboDouble* controller = nullptr;
  fr::GameObject *robot = nullptr, *first = nullptr, *second = nullptr, *person = nullptr, *dropOff = nullptr,
                 *safe = nullptr;
};

TEST_F(RefugeeTest, AnActiveRefugeeBriefsPutsTheSprayAwayAndIsTheOneToPick) {
  Chain();
  EXPECT_EQ(RefugeeCharacter::Instance.Get(), first->GetComponent<RefugeeCharacter>());
  EXPECT_EQ(controller->instructions, std::vector<std::string>{"RESCUE THE CIVILIAN."});
  EXPECT_FALSE(controller->sprayButton->activeSelf());
  EXPECT_FALSE(controller->fireBackground->activeSelf());
  EXPECT_FALSE(controller->fireSlider->gameObject().activeSelf());
  EXPECT_EQ(controller->sprayToggles, 1);
  EXPECT_FALSE(controller->sprayPlaying);

  // A spray already off stays off.
  first->SetActive(false);
  EXPECT_FALSE(RefugeeCharacter::Instance);
  first->SetActive(true);
  // The count is still 1 from the first activation. A second toggle here would have turned the
  // spray on again instead of leaving it off.
  EXPECT_EQ(controller->sprayToggles, 1);
}

TEST_F(RefugeeTest, ThePickButtonShowsOnlyWhileTheRobotIsInsideAndAPickCarriesThePerson) {
  Chain();
  fr::GameObject* button = controller->pickButton.Get();
  EXPECT_FALSE(button->activeSelf());
  MoveTo(robot, {10.0f, 0.0f, 0.0f});
  EXPECT_TRUE(button->activeSelf());
  // The box spans x 9 to 11, so moving back to 0 leaves it and has to hide the button.
  MoveTo(robot, {0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(button->activeSelf());

  // A vehicle tagged "Player" does not show it.
  fr::GameObject* truck = Robot({0.0f, 0.0f, -20.0f}, Constants::PlayerTag);
  MoveTo(truck, {10.0f, 0.0f, 0.0f});
  EXPECT_FALSE(button->activeSelf());

  MoveTo(robot, {10.0f, 0.0f, 0.0f});
  controller->PickRefugee();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(person->transform().parent(), &controller->refugeeParent->transform());
  // The person is parented to the carry object but placed at the carry point, which moves along
  // with the robot: robot x 10 plus the local (0, 2.5, 0.5) gives (10, 2.5, 0.5).
  EXPECT_NEAR(glm::length(person->transform().position() - glm::vec3(10.0f, 2.5f, 0.5f)), 0.0f, 1e-4f);
  EXPECT_TRUE(person->activeInHierarchy());
  EXPECT_TRUE(dropOff->activeSelf());
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(RefugeeCharacter::Instance);

  // A second press finds no refugee.
  person->transform().SetParent(nullptr, true);
  controller->PickRefugee();
  EXPECT_EQ(person->transform().parent(), nullptr);
}

TEST_F(RefugeeTest, TheDropOffReactsToTheRobotOnlyAndOpensTheNextRefugee) {
  Chain();
  auto control = std::make_shared<fr::AnimatorController>();
  control->AddState(Constants::StopUpperAnimation, 1.0f);
  control->AddState("Idle", 1.0f, true);
  // The animator starts in Idle, so being in the stop state at the end can come only from the
  // drop-off. That state lasts 1 s, far longer than the 0.06 s that MoveTo runs.
  control->SetDefaultState("Idle");
  auto* anim = robot->AddComponent<fr::Animator>();
  anim->SetController(control);
  MoveTo(robot, {10.0f, 0.0f, 0.0f});
  controller->PickRefugee();
  // Drops the first refugee's briefing so that the final comparison sees just what the drop-off
  // causes.
  controller->instructions.clear();

  fr::GameObject* truck = Robot({0.0f, 0.0f, -20.0f}, Constants::PlayerTag);
  MoveTo(truck, {30.0f, 0.0f, 0.0f});
  EXPECT_TRUE(dropOff->activeSelf());
  EXPECT_TRUE(person->activeSelf());

  MoveTo(robot, {30.0f, 0.0f, 0.0f});
  EXPECT_FALSE(dropOff->activeSelf());
  EXPECT_FALSE(person->activeSelf());
  EXPECT_TRUE(safe->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(RefugeeCharacter::Instance.Get(), second->GetComponent<RefugeeCharacter>());
  EXPECT_TRUE(anim->IsInState(Constants::StopUpperAnimation));
  // The next refugee briefs first; the drop-off's instruction is the one left on screen.
  EXPECT_EQ(controller->instructions, (std::vector<std::string>{"RESCUE THE CIVILIAN.", "PICK UP THE NEXT CIVILIAN!"}));
}

TEST_F(RefugeeTest, TheShippedRefugeeIsCarriedInItsCarryPose) {
  // The hand-built refugee stays off so that Instance can belong to the one from the prefab.
  Chain(false);
  fr::GameObject* refugee = fr::Prefabs::Instantiate(world(), "prefabs/robo/Refugee.json");
  ASSERT_NE(refugee, nullptr);
  Run(0.02);
  ASSERT_EQ(RefugeeCharacter::Instance.Get(), refugee->GetComponent<RefugeeCharacter>());
  fr::GameObject* carried = refugee->GetComponent<RefugeeCharacter>()->InjuredCharacter.Get();
  ASSERT_NE(carried, nullptr);
  // The robot has not entered a trigger here: the pick depends on Instance and not on the button
  // being visible.
  controller->PickRefugee();
  EXPECT_EQ(carried->transform().parent(), &controller->refugeeParent->transform());
  EXPECT_TRUE(carried->GetComponentInChildren<fr::Animator>()->GetBool("isCarried"));
  EXPECT_FALSE(refugee->activeSelf());
}

}  // namespace
}  // namespace game::test
