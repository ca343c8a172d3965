// Parking points and form switching of the robot mission: the eight parking actions, the
// vehicle-to-robot changes and back, including the return to a driven fire truck and sports car.
#include <string>

#include <gtest/gtest.h>

#include "RoboMissionTestSupport.h"
#include "game/missions/robo/RoboLevelCompleter.h"

namespace game::test {
namespace {

// Follows the robot mission from a parking point to the finished change of form. A point that
// takes an object parks it after a delay, records the action and shows a button; the matching
// Switch method then hides the old form and shows the folding model, and ChangeController on the
// transformer ends the fold and brings in the new form. Tests call ChangeController themselves
// instead of waiting for the animation, so it must come after the Switch call. Stages pass data on
// through statics such as TransformerPoint and TransformedPoint, which last beyond one mission.
class RoboFormsTest : public RoboMissionTest {
 protected:
  // Compares full positions to a thousandth of a unit, for objects that are held in place or were
  // placed without a physics step since.
  static bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; }
  // The same on the ground plane: a vehicle set free falls a little in the scene without ground.
  static bool NearOnGround(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)) < 1e-2f; }
};

TEST_F(RoboFormsTest, AVehicleEnteringAPointStopsAndIsParkedExactlyTwoSecondsLater) {
  RoboMission& m = Start();
  fr::GameObject* truck = m.trucks[0];
  auto* body = truck->GetComponent<fr::RigidBody>();
  // Free and moving, so that the stop on entry and the kinematic state after parking are both
  // visible changes.
  body->SetKinematic(false);
  body->SetVelocity({5.0f, 0.0f, 0.0f});
  RoboModeParkingPoint* point = MakePoint(RoboActions::SwitchTruckToRobo, {30.0f, 0.0f, 0.0f});
  // A partly empty fire bar shows that entering the point fills it again.
  m.rm->FireHealthBar->SetFillAmount(0.2f);
  // Called directly, so the entry time is exact and no physics contact is needed to begin the
  // countdown.
  point->OnTriggerEnter(*truck->GetComponent<fr::Collider>());
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(m.rm->FireHealthBar->fillAmount(), 1.0f);
  // The two runs enclose the delay: nothing may happen by 1.9 s, and everything must be done by
  // 2.05 s.
  Run(1.9);
  EXPECT_FALSE(m.rm->TransformToRoboButton->activeSelf());
  EXPECT_TRUE(point->gameObject().activeSelf());
  Run(0.15);
  EXPECT_TRUE(m.rm->TransformToRoboButton->activeSelf());
  EXPECT_TRUE(Near(truck->transform().position(), point->ParkSpot->transform().position()));
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(point->gameObject().activeSelf());
  // The point is inactive by now but stays recorded, because the change that follows still needs
  // its position for the folding model.
  EXPECT_EQ(RoboModeManager::TransformerPoint.Get(), &point->gameObject());
}

TEST_F(RoboFormsTest, EachParkingActionOffersItsChangeOrHandsItsToolOver) {
  using M = RoboModeManager;
  struct Case {
    RoboActions action;
    // Pointers to members of the manager let a row name a button or canvas before the mission of
    // that row exists.
    fr::Ref<fr::GameObject> M::*shown;   // shown by the point (nullptr: none)
    fr::Ref<fr::GameObject> M::*hidden;  // hidden by the point (nullptr: none)
  };
  const Case cases[] = {
      {RoboActions::SwitchTruckToRobo, &M::TransformToRoboButton, &M::RCCCanvas},
      {RoboActions::SwitchRCTruckToRobo, &M::TransformToRoboButton, &M::RCCCanvas},
      {RoboActions::SwitchSportsCarToRobo, &M::TransformToRoboButton, &M::RCCCanvas},
      {RoboActions::SwitchRoboToRCTruck, &M::TransformToRCTruckButton, &M::FireFighterCanvas},
      {RoboActions::SwitchRoboToFireTruck, &M::TransformToFireTruckButton, &M::FireFighterCanvas},
      {RoboActions::SwitchRoboToSportsCar, &M::TransformToSportsCarButton, &M::FireFighterCanvas},
      {RoboActions::EnableDrone, &M::DroneCanvas, &M::RCCCanvas},
      {RoboActions::EnableCarShooting, &M::SportsCarGun, nullptr},
  };
  for (const Case& c : cases) {
    // The gun row needs a level played with the sports car; the other rows start with the truck.
    RoboMission& m = Start(0, c.action == RoboActions::EnableCarShooting);
    // Switched on beforehand, since otherwise the rows that expect it hidden would pass without
    // the point doing anything.
    m.rm->FireFighterCanvas->SetActive(true);
    // A static that survives from the row before. Without the reset, a row that expects null could
    // see an old arrival point.
    TranformerRobos::TransformedPoint.Reset();
    // The selected vehicle is parked in every row, even at points that fold the robot, so what is
    // offered depends on the action alone.
    fr::GameObject* vehicle = m.rm->SelectedCharacter.Get();
    RoboModeParkingPoint* point = MakePoint(c.action, {30.0f, 0.0f, 0.0f});
    Park(*point, *vehicle);
    const std::string label = "action " + std::to_string(static_cast<int>(c.action));
    EXPECT_EQ(RoboModeManager::CurrentTransformAction, c.action) << label;
    EXPECT_TRUE((m.rm->*c.shown)->activeSelf()) << label;
    if (c.hidden) EXPECT_FALSE((m.rm->*c.hidden)->activeSelf()) << label;
    // Only changes from a vehicle to the robot record an arrival point; the other actions must
    // leave it null.
    EXPECT_EQ(TranformerRobos::TransformedPoint.Get(), IsVehicleToRobo(c.action) ? point->FireFighterPosition.Get() : nullptr)
        << label;
    EXPECT_FALSE(point->gameObject().activeSelf()) << label;
    const bool armed = c.action == RoboActions::EnableCarShooting;
    // Arming the car gives it the robot's tag, the tag by which homing shots choose whom to hurt.
    // That is also why the health bar appears for this row.
    EXPECT_EQ(vehicle->tag, armed ? Constants::RoboTag : Constants::PlayerTag) << label;
    // The parked object stays kinematic until the change takes over; the armed car drives on.
    EXPECT_EQ(vehicle->GetComponent<fr::RigidBody>()->isKinematic(), !armed) << label;
    EXPECT_EQ(m.rm->HealthBG->activeSelf(), armed) << label;
    if (c.action == RoboActions::EnableDrone) {
      EXPECT_TRUE(m.rm->DroneUsed());
      EXPECT_TRUE(Near(m.rm->Drone->transform().position(), point->DroneSpot->transform().position()));
    }
    if (armed) {
      EXPECT_TRUE(m.rm->Crosshair->activeSelf());
      // The armed car is free to move and has been falling since it was placed, so height is left
      // out of the comparison.
      EXPECT_TRUE(NearOnGround(vehicle->transform().position(), point->FireFighterPosition->transform().position()));
      // A second gun point places nothing and shows nothing.
      m.rm->SportsCarGun->SetActive(false);
      RoboModeParkingPoint* second = MakePoint(RoboActions::EnableCarShooting, {90.0f, 0.0f, 0.0f});
      // The gun was hidden just before, so a second point that armed the car again would bring it
      // back into view. The point lies at x 90, far from the first at 30, so a second placement
      // would show as well.
      Park(*second, *vehicle);
      EXPECT_FALSE(m.rm->SportsCarGun->activeSelf());
      EXPECT_FALSE(NearOnGround(vehicle->transform().position(), second->FireFighterPosition->transform().position()));
    }
  }
}

TEST_F(RoboFormsTest, AnUnknownActionOnlyParksAndARobotPointIgnoresTheRobotElsewhere) {
  RoboMission& m = Start();
  // A value without a case of its own: the point still parks the vehicle and switches itself off,
  // but offers no button.
  RoboModeParkingPoint* odd = MakePoint(static_cast<RoboActions>(9), {30.0f, 0.0f, 0.0f});
  Park(*odd, *m.trucks[0]);
  EXPECT_FALSE(odd->gameObject().activeSelf());
  EXPECT_TRUE(m.trucks[0]->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_FALSE(m.rm->TransformToRoboButton->activeSelf());
  // The robot ("Player Robo") is taken at the points where it folds into a vehicle, and only there.
  m.robot->SetActive(true);
  RoboModeParkingPoint* toRobo = MakePoint(RoboActions::SwitchTruckToRobo, {60.0f, 0.0f, 0.0f});
  RoboModeParkingPoint* toTruck = MakePoint(RoboActions::SwitchRoboToFireTruck, {90.0f, 0.0f, 0.0f});
  Park(*toRobo, *m.robot);
  Park(*toTruck, *m.robot);
  // A point that ignored its visitor stays active and can still take a vehicle, while the one that
  // took the robot is switched off.
  EXPECT_TRUE(toRobo->gameObject().activeSelf());
  EXPECT_FALSE(toTruck->gameObject().activeSelf());
}

TEST_F(RoboFormsTest, TruckToRobotShowsTheRobotAtItsArrivalPointWithEnemiesOrTheExtinguisher) {
  for (bool enemies : {true, false}) {
    // Set before Start, because it decides whether the mission is built with enemies, and the
    // robot's equipment on arrival follows from that.
    withEnemies_ = enemies;
    RoboMission& m = Start();
    fr::GameObject* truck = m.trucks[0];
    RoboModeParkingPoint* point = MakePoint(RoboActions::SwitchTruckToRobo, {30.0f, 0.0f, 0.0f});
    Park(*point, *truck);
    m.rm->SwitchToRobo();
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_FALSE(m.rm->TransformToRoboButton->activeSelf());
    EXPECT_TRUE(m.rm->FireTruckToRoboAnimator->activeSelf());
    EXPECT_TRUE(Near(m.rm->FireTruckToRoboAnimator->transform().position(), point->transform().position()));
    // Between the Switch call and ChangeController neither form is in control; the folding model
    // stands at the parking point in their place.
    EXPECT_EQ(m.rm->Form(), RoboForm::Transforming);
    // The vehicle camera watches the fold.
    EXPECT_TRUE(m.rm->RCCCamera->activeSelf());
    EXPECT_EQ(m.rm->RCCCamera->GetComponent<fr::VehicleCamera>()->target.Get(), m.rm->FireTruckToRoboAnimator.Get());

    // Lowered so that the full bar after the change must come from the robot's arrival.
    m.rm->HealthFG->SetFillAmount(0.3f);
    Transformer().ChangeController();
    EXPECT_EQ(m.rm->Form(), RoboForm::Robot);
    EXPECT_TRUE(m.robot->activeSelf());
    // The robot appears at the point's separate arrival position and not on the spot where the
    // vehicle was parked.
    EXPECT_TRUE(Near(m.robot->transform().position(), point->FireFighterPosition->transform().position()));
    // Parking holds objects kinematic, so a new form has to be released or the player could not
    // move it.
    EXPECT_FALSE(m.robot->GetComponent<fr::RigidBody>()->isKinematic());
    EXPECT_TRUE(m.rm->HealthBG->activeSelf());
    EXPECT_FLOAT_EQ(m.rm->HealthFG->fillAmount(), 1.0f);
    EXPECT_FALSE(m.rm->FireTruckToRoboAnimator->activeSelf());
    EXPECT_FALSE(m.rm->RCCCamera->activeSelf());
    // The particles become a child of the robot so that a victory is celebrated where the current
    // form stands.
    EXPECT_EQ(m.rm->VictoryParticles->transform().parent(), &m.robot->transform());
    // With enemies the robot gets the crosshair; without them it gets the spray button and counts
    // as having used the fire fighter.
    EXPECT_EQ(m.rm->Crosshair->activeSelf(), enemies);
    EXPECT_EQ(m.rm->SprayButton->activeSelf(), !enemies);
    EXPECT_EQ(m.rm->FireFighterUsed(), !enemies);
    if (enemies) EXPECT_TRUE(EnemiesShown(true));
  }
}

TEST_F(RoboFormsTest, RobotBackToTheFireTruckShowsTheTruckWhereTheRobotFoldedAndItDrives) {
  RoboMission& m = Start();
  fr::GameObject* truck = m.trucks[0];
  // Passes through the whole change to the robot first, because the way back needs the truck
  // already folded away.
  BecomeRobot(RoboActions::SwitchTruckToRobo, *truck, {30.0f, 0.0f, 0.0f});
  // Differs from the first point in x and z, so a truck that came back where it was parked before
  // would fail the position check.
  RoboModeParkingPoint* back = MakePoint(RoboActions::SwitchRoboToFireTruck, {120.0f, 0.0f, 40.0f});
  Park(*back, *m.robot);
  m.rm->SwitchToFireTruck();
  EXPECT_FALSE(m.robot->activeSelf());
  EXPECT_FALSE(m.rm->FireFighterCamera->activeSelf());
  EXPECT_TRUE(m.rm->RoboToFireTruckAnimator->activeSelf());
  EXPECT_TRUE(m.rm->RCCCamera->activeSelf());
  // During the fold the camera follows the folding model; after ChangeController it has to move on
  // to the truck, or it would keep watching a hidden object.
  EXPECT_EQ(m.rm->RCCCamera->GetComponent<fr::VehicleCamera>()->target.Get(), m.rm->RoboToFireTruckAnimator.Get());
  Transformer().ChangeController();
  EXPECT_EQ(m.rm->Form(), RoboForm::Vehicle);
  // Checks the parents as well, since an active truck below an inactive parent would still be
  // invisible.
  EXPECT_TRUE(truck->activeInHierarchy());
  EXPECT_TRUE(Near(truck->transform().position(), back->ParkSpot->transform().position()));
  EXPECT_FALSE(truck->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_EQ(m.rm->RCCCamera->GetComponent<fr::VehicleCamera>()->target.Get(), truck);
  EXPECT_TRUE(m.rm->RCCCamera->activeSelf());
  EXPECT_TRUE(m.rm->RCCCanvas->activeSelf());
  EXPECT_EQ(m.rm->MiniMap->GetComponent<fr::Minimap>()->targetObject(), truck);
  EXPECT_FALSE(m.rm->RoboToFireTruckAnimator->activeSelf());
}

TEST_F(RoboFormsTest, RobotToSportsCarGivesThePlayerTheCarWhichLaterFoldsBackIntoTheRobot) {
  RoboMission& m = Start();
  fr::GameObject* car = m.rm->SportsCar.Get();
  BecomeRobot(RoboActions::SwitchTruckToRobo, *m.trucks[0], {30.0f, 0.0f, 0.0f});
  RoboModeParkingPoint* toCar = MakePoint(RoboActions::SwitchRoboToSportsCar, {120.0f, 0.0f, 0.0f});
  Park(*toCar, *m.robot);
  m.rm->SwitchToSportsCar();
  Transformer().ChangeController();
  // The car replaces the truck as the selected character, so later parking and folding act on the
  // car. The truck stays hidden.
  EXPECT_EQ(m.rm->SelectedCharacter.Get(), car);
  EXPECT_TRUE(car->activeInHierarchy());
  EXPECT_TRUE(Near(car->transform().position(), toCar->ParkSpot->transform().position()));
  EXPECT_FALSE(car->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_EQ(m.rm->RCCCamera->GetComponent<fr::VehicleCamera>()->target.Get(), car);
  EXPECT_TRUE(m.rm->RCCCanvas->activeSelf());
  EXPECT_FALSE(m.trucks[0]->activeSelf());
  // The car has no siren; at a sports-car point it folds into the robot again.
  m.rm->PlaySiren();
  EXPECT_FALSE(m.rm->SirenPlaying);
  BecomeRobot(RoboActions::SwitchSportsCarToRobo, *car, {200.0f, 0.0f, 0.0f});
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(m.rm->Form(), RoboForm::Robot);
}

TEST_F(RoboFormsTest, RobotToWaterTruckUsesTheRobotsArrivalPointAndTheWaterTruckFoldsBack) {
  RoboMission& m = Start();
  fr::GameObject* rc = m.rm->RCTruck.Get();
  // Kept in a variable because its arrival position is needed again at the end of the second
  // change.
  RoboModeParkingPoint* first = MakePoint(RoboActions::SwitchTruckToRobo, {30.0f, 0.0f, 0.0f});
  Park(*first, *m.trucks[0]);
  m.rm->SwitchToRobo();
  Transformer().ChangeController();
  // Set by hand to show that becoming the water truck stops water that was still running.
  m.rm->WaterPlaying = true;
  Park(*MakePoint(RoboActions::SwitchRoboToRCTruck, {120.0f, 0.0f, 0.0f}), *m.robot);
  m.rm->SwitchToRCTruck();
  Transformer().ChangeController();
  // The water truck has a form of its own, unlike the fire truck, which reports Vehicle.
  EXPECT_EQ(m.rm->Form(), RoboForm::RCTruck);
  EXPECT_TRUE(rc->activeSelf());
  // The fire truck and the sports car appear at the new point's parking spot, but the water truck
  // uses the last recorded arrival position. Only vehicle-to-robot points record one, so it is
  // still that of the point at x 30 and not of the one at x 120.
  EXPECT_TRUE(Near(rc->transform().position(), first->FireFighterPosition->transform().position()));
  EXPECT_TRUE(m.rm->RCTruckControls->activeSelf());
  EXPECT_FALSE(m.rm->WaterPlaying);
  EXPECT_EQ(m.rm->RCCCamera->GetComponent<fr::VehicleCamera>()->target.Get(), rc);
  EXPECT_TRUE(m.rm->RCCCamera->activeSelf());
  EXPECT_FALSE(m.rm->RoboToRCTruckAnimator->activeSelf());
  // Back to the robot: the water truck and its controls go while the robot unfolds.
  BecomeRobot(RoboActions::SwitchRCTruckToRobo, *rc, {200.0f, 0.0f, 0.0f});
  EXPECT_FALSE(rc->activeSelf());
  EXPECT_FALSE(m.rm->RCTruckControls->activeSelf());
  EXPECT_TRUE(m.robot->activeSelf());
}

TEST_F(RoboFormsTest, ASportsCarLevelStartsWithoutASirenButton) {
  RoboMission& m = Start(0, true);
  auto* siren = world().CreateObject("Siren")->AddComponent<fr::Image>();
  // Assigned before the spawn, which hides the button because the sports car has no siren.
  m.rm->SirenButton = siren;
  m.rm->SpawnSportsCar(m.spawn);
  EXPECT_EQ(m.rm->SelectedCharacter.Get(), m.rm->SportsCar.Get());
  EXPECT_FALSE(siren->gameObject().activeSelf());
  EXPECT_EQ(m.rm->RCCCamera->GetComponent<fr::VehicleCamera>()->target.Get(), m.rm->SportsCar.Get());
}

TEST_F(RoboFormsTest, TheLevelCompleterTakesOnlyTheRobot) {
  for (const char* tag : {Constants::PlayerTag, Constants::RoboTag}) {
    RoboMission& m = Start();
    auto* completer = world().CreateObject("Completer", m.levels->Active())->AddComponent<RoboLevelCompleter>();
    fr::GameObject* entering = m.trucks[0];
    // The same truck enters under both tags, so the tag is the only difference between the rows.
    entering->tag = tag;
    // Released first, so a kinematic body afterwards shows that the completer stopped it; under
    // the player's tag it must stay free.
    entering->GetComponent<fr::RigidBody>()->SetKinematic(false);
    completer->OnTriggerEnter(*entering->GetComponent<fr::Collider>());
    const bool robot = std::string(tag) == Constants::RoboTag;
    EXPECT_EQ(m.rm->Phase() == MissionPhase::Completed, robot) << tag;
    EXPECT_EQ(entering->GetComponent<fr::RigidBody>()->isKinematic(), robot) << tag;
  }
}

}  // namespace
}  // namespace game::test
