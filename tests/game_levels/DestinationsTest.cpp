/*
 * Sets up small missions and moves tagged bodies into trigger zones to check what an arrival
 * changes: buttons, controls, positions, physics state, coins and end panels. Tests for the normal
 * mission call Build, add their own triggers under the level and then call FirstFrame, so fields
 * must be filled before that call because some are read in the first frame. Tests for the robot
 * mission make a robot controller instead and step the world themselves. Arrivals are made with
 * MoveTo, and a repeated arrival needs a move out of the zone in between.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "game/missions/fire/AmbulanceTrigger.h"
#include "game/missions/fire/FinalDestination.h"
#include "game/missions/fire/FireFighterDestination.h"
#include "game/missions/fire/FireFighterEnabler.h"
#include "game/missions/fire/LockFireFighter.h"

namespace game::test {
namespace {

using fr::LogLevel;

// A mission with one level, the on-foot player (a "Player" body) and the controller's buttons.
class DestinationsTest : public LevelsTest {
 public:
  // Called by the tests and not from a SetUp, because the robot tests must run without this
  // controller and the table tests build a new mission for each row.
  void Build() {
    m_ = MakeMission(1);
    level_ = m_.levels[0];
    GameManager& gm = *m_.gm;
    player_ = Body("FPSPlayer");
    gm.FPSPlayer = player_;
    // The role buttons start hidden and the walking controls below start visible, so that both
    // showing a button and taking the controls away can be seen as changes.
    gm.SprayButton = Hidden("SprayButton");
    gm.WaterButton = Hidden("WaterButton");
    gm.AxeButton = Hidden("AxeButton");
    gm.CharacterJoystick = Object("CharacterJoystick");
    gm.CharacterSprintButton = Object("CharacterSprintButton");
    navigator_ = Hidden("FireFighterNavigator");
    // The route drawer records its target, which lets tests see what the navigator was aimed at.
    navigatorRoute_ = navigator_->AddComponent<RouteDouble>();
    gm.FireFighterNavigator = navigator_;
    gm.RCCControlButtons = Object("RCCControlButtons");
    gm.RCTruckControls = Hidden("RCTruckControls");
    gm.Ambulance = Hidden("Ambulance");
    gm.SelectedCharacter = Body("Truck");
    gm.PickUpExtinguisher = Hidden("PickUpExtinguisher");
  }
  // A destination at (0, 0, 10), rotated a quarter turn, under the level.
  FireFighterDestination* Destination(Actions action) {
    fr::GameObject* o = TriggerAt("Destination", glm::vec3(0.0f, 0.0f, 10.0f), level_);
    // The turn gives the destination a rotation unlike the player's, so a player that is locked in
    // place can be checked for direction as well as position.
    o->transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    auto* d = o->AddComponent<FireFighterDestination>();
    // Has to be set before FirstFrame, which chooses the route drawer by it.
    d->Action = action;
    return d;
  }
  // Must agree with the position used in Destination above; the lock and arrival checks compare
  // against it.
  glm::vec3 DestinationSpot() const { return glm::vec3(0.0f, 0.0f, 10.0f); }

  // These members are public because the check functions in the enabler table reach them through a
  // DestinationsTest reference, which the derived test classes could not do with protected
  // members.
  Mission m_;
  fr::GameObject* level_ = nullptr;
  fr::GameObject* player_ = nullptr;
  fr::GameObject* navigator_ = nullptr;
  RouteDouble* navigatorRoute_ = nullptr;
};

// ---------------------------------------------------------------- fire fighter destination

TEST_F(DestinationsTest, TheFirstFrameAimsTheMatchingRouteDrawer) {
  struct Case {
    Actions action;
    bool fireFighterRoute;
    bool truckRoute;
  };
  // Both walking roles with a route use the fire fighter's drawer and the remote truck uses its
  // own. The hose and drone rows make sure that the remaining roles aim nothing.
  for (Case c : {Case{Actions::FireFighter, true, false}, Case{Actions::AxeFireFighter, true, false},
                 Case{Actions::EnableRCTruck, false, true}, Case{Actions::PipeFireFighter, false, false},
                 Case{Actions::EnableDrone, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    // Starts the row from a newly loaded scene, stepped once, so that no controller or navigator
    // from the row before takes part.
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    Build();
    // Build leaves this navigator out on purpose of the next test, which needs a mission without
    // one.
    fr::GameObject* truckNavigator = Object("RCTruckNavigator");
    auto* truckRoute = truckNavigator->AddComponent<RouteDouble>();
    m_.gm->RCTruckNavigator = truckNavigator;
    FireFighterDestination* d = Destination(c.action);
    FirstFrame();
    // Compared with the expected flag, so a row that should not aim this drawer fails if it does,
    // just as a row that should aim it fails if it does not.
    EXPECT_EQ(navigatorRoute_->target.Get() == &d->gameObject(), c.fireFighterRoute);
    EXPECT_EQ(navigator_->activeSelf(), c.fireFighterRoute);
    EXPECT_EQ(truckRoute->target.Get() == &d->gameObject(), c.truckRoute);
  }
}

TEST_F(DestinationsTest, AnRCTruckDestinationWithoutARouteDrawerAimsNothing) {
  Build();
  fr::LogCapture cap;
  Destination(Actions::EnableRCTruck);
  FirstFrame();
  // The remote truck must not fall back on the fire fighter's drawer when its own is absent.
  EXPECT_FALSE(navigatorRoute_->target);
  // A missing drawer is not a missing controller, so the message about the controller must not
  // appear.
  EXPECT_FALSE(cap.Has(LogLevel::Error, "GameManager Not Initialized"));
}

TEST_F(DestinationsTest, TheFireFighterArrivingShowsTheRoleButtonAndIsLockedWhereTheRoleSaysSo) {
  struct Case {
    const char* name;
    Actions action;
    bool disableMovement;
    const char* button;
    bool locked;
  };
  // The rows cover the three ways of locking: the extinguisher obeys the flag, the hose ignores
  // it, and the axe locks even with the flag off.
  for (const Case& c : {Case{"extinguisher", Actions::FireFighter, false, "SprayButton", false},
                        Case{"extinguisher, held still", Actions::FireFighter, true, "SprayButton", true},
                        Case{"hose", Actions::PipeFireFighter, false, "WaterButton", false},
                        Case{"hose, flag ignored", Actions::PipeFireFighter, true, "WaterButton", false},
                        Case{"axe", Actions::AxeFireFighter, false, "AxeButton", true}}) {
    SCOPED_TRACE(c.name);
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    Build();
    FireFighterDestination* d = Destination(c.action);
    // Set ahead of the first frame, together with the action, so the destination is complete when
    // the player arrives.
    d->DisablePlayerMovement = c.disableMovement;
    FirstFrame();
    // Being 0.6 and 0.4 off centre is what makes a lock visible: a locked player is pulled to (0,
    // 0, 10), while a free one stays at (0.6, 0, 10.4).
    const glm::vec3 arrival(0.6f, 0.0f, 10.4f);  // inside the trigger, off its centre
    MoveTo(player_, arrival);
    GameManager& gm = *m_.gm;
    // All three buttons are compared in each row, so showing the right one together with a wrong
    // one also fails.
    EXPECT_EQ(gm.SprayButton->activeSelf(), std::string(c.button) == "SprayButton");
    EXPECT_EQ(gm.WaterButton->activeSelf(), std::string(c.button) == "WaterButton");
    EXPECT_EQ(gm.AxeButton->activeSelf(), std::string(c.button) == "AxeButton");
    EXPECT_EQ(gm.CharacterJoystick->activeSelf(), !c.locked);
    EXPECT_EQ(gm.CharacterSprintButton->activeSelf(), !c.locked);
    // One check for both outcomes: a locked player must stand on the spot and a free one must not.
    EXPECT_EQ(Near(player_->transform().position(), DestinationSpot()), c.locked);
    if (c.locked) {
      EXPECT_TRUE(Near(player_->transform().eulerAngles(), glm::vec3(0.0f, 90.0f, 0.0f)));
    }
    // On arrival the route has served its purpose and the destination is used up, so both are
    // switched off whether or not the player was locked.
    EXPECT_FALSE(navigator_->activeSelf());
    EXPECT_FALSE(d->gameObject().activeSelf());
  }
}

TEST_F(DestinationsTest, TheRemoteTruckArrivingTakesOverItsWaterControlsAndShowsTheBriefing) {
  Build();
  GameManager& gm = *m_.gm;
  // Not kinematic at first, so the check below proves that arriving is what freezes the truck.
  fr::GameObject* rcTruck = Body("RCTruck", Constants::PlayerTag, /*kinematic=*/false);
  gm.RCTruck = rcTruck;
  FireFighterDestination* d = Destination(Actions::EnableRCTruck);
  // The parking point lies 3 m to the side and 2 m beyond the trigger, so a truck that merely
  // stayed where it entered would fail the position check.
  d->RCTruckPoint = Object("RCTruckPoint", glm::vec3(3.0f, 0.0f, 12.0f), level_);
  FirstFrame();
  MoveTo(rcTruck, DestinationSpot());
  EXPECT_FALSE(gm.RCCControlButtons->activeSelf());
  EXPECT_TRUE(gm.RCTruckControls->activeSelf());
  EXPECT_TRUE(rcTruck->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_TRUE(Near(rcTruck->transform().position(), glm::vec3(3.0f, 0.0f, 12.0f)));
  EXPECT_TRUE(gm.InstructionsPanel->activeSelf());
  EXPECT_EQ(gm.InstructionText->text(), "PRESS THE WATER BUTTON & EXTINGUISH THE FIRE!!!!");
  EXPECT_FALSE(d->gameObject().activeSelf());
}

TEST_F(DestinationsTest, OnlyAPlayerObjectArrives) {
  Build();
  FireFighterDestination* d = Destination(Actions::AxeFireFighter);
  FirstFrame();
  // Uses the axe role, which would lock and show its button for a player, so doing nothing here
  // can only be due to the tag.
  fr::GameObject* robot = Body("Robot", Constants::RoboTag);
  MoveTo(robot, DestinationSpot());
  EXPECT_TRUE(d->gameObject().activeSelf());
  EXPECT_FALSE(m_.gm->AxeButton->activeSelf());
}

// ---------------------------------------------------------------- fire fighter enabler

TEST_F(DestinationsTest, AnEnablerHandsItsRoleOverWhenActivatedAndSwitchesItselfOff) {
  struct Case {
    const char* name;
    Actions action;
    // Each row brings its own checks. The function receives the test and the two marker objects as
    // arguments, because these are made anew for each row, after the table was written.
    std::function<void(DestinationsTest&, fr::GameObject* position, fr::GameObject* pickup)> check;
  };
  const Case cases[] = {
      {"ambulance", Actions::EnableAmbulanceControls,
       [](DestinationsTest& t, fr::GameObject* position, fr::GameObject*) {
         GameManager& gm = *t.m_.gm;
         EXPECT_TRUE(gm.Ambulance->activeSelf());
         EXPECT_TRUE(Near(gm.Ambulance->transform().position(), position->transform().position()));
         // The ambulance takes the truck's place, so the selected truck must disappear as the
         // ambulance appears at the marker.
         EXPECT_FALSE(gm.SelectedCharacter->activeSelf());
       }},
      {"ladder", Actions::TruckControls,
       [](DestinationsTest& t, fr::GameObject*, fr::GameObject*) { EXPECT_TRUE(t.m_.gm->TruckControlsUsed()); }},
      {"extinguisher", Actions::FireFighter,
       [](DestinationsTest& t, fr::GameObject*, fr::GameObject* pickup) {
         GameManager& gm = *t.m_.gm;
         EXPECT_TRUE(gm.FireFighterUsed());
         EXPECT_TRUE(gm.SprayButton->activeSelf());
         // The extinguisher to pick up is moved to the pickup marker, not to the one for the fire
         // fighter; the markers are 1 m apart on two axes so a mix-up shows.
         EXPECT_TRUE(Near(gm.PickUpExtinguisher->transform().position(), pickup->transform().position()));
       }},
      {"other roles do nothing", Actions::EnableDrone,
       [](DestinationsTest& t, fr::GameObject*, fr::GameObject*) {
         GameManager& gm = *t.m_.gm;
         // A role the enabler does not handle must leave each hand-over unused, although the
         // enabler still switches itself off.
         EXPECT_FALSE(gm.FireFighterUsed() || gm.TruckControlsUsed() || gm.DroneUsed());
         EXPECT_FALSE(gm.Ambulance->activeSelf());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    Build();
    // Hidden until after the first frame, because becoming active is the signal that the enabler
    // acts on.
    fr::GameObject* enablerObject = Hidden("Enabler", level_);
    auto* enabler = enablerObject->AddComponent<FireFighterEnabler>();
    enabler->ActionToPerform = c.action;
    enabler->FireFighterPosition = Object("Position", glm::vec3(7.0f, 0.0f, 7.0f), level_);
    enabler->PickupPosition = Object("Pickup", glm::vec3(8.0f, 0.0f, 8.0f), level_);
    FirstFrame();
    // Nothing may be handed over while the enabler is still hidden.
    EXPECT_FALSE(m_.gm->TruckControlsUsed());
    enablerObject->SetActive(true);  // a fire that was put out
    // Already off again without a step in between: the hand-over and the switching off both happen
    // inside the activation.
    EXPECT_FALSE(enablerObject->activeSelf());
    c.check(*this, enabler->FireFighterPosition.Get(), enabler->PickupPosition.Get());
  }
}

// ---------------------------------------------------------------- lock fire fighter

TEST_F(DestinationsTest, LockingTurnsThePlayerToTheFireAndHoldsItStill) {
  Build();
  // The fire lies 10 m from the lock along +X, so a player turned towards it must face (1, 0, 0).
  fr::GameObject* fire = Object("Fire", glm::vec3(20.0f, 0.0f, 10.0f), level_);
  fr::GameObject* lockObject = TriggerAt("Lock", glm::vec3(10.0f, 0.0f, 10.0f), level_);
  lockObject->AddComponent<LockFireFighter>()->Fire = fire;
  fr::GameObject* walker = Body("Walker", Constants::PlayerTag, /*kinematic=*/false);
  // Traffic is dynamic like the walker, so staying dynamic in the trigger shows that its tag was
  // refused.
  fr::GameObject* traffic = Body("Traffic", "Untagged", /*kinematic=*/false);
  FirstFrame();
  MoveTo(traffic, glm::vec3(10.0f, 0.0f, 10.0f));
  EXPECT_FALSE(traffic->GetComponent<fr::RigidBody>()->isKinematic());
  // Moved well away so that it does not share the trigger with the walker that comes next.
  MoveTo(traffic, glm::vec3(-50.0f, 0.0f, 0.0f));
  MoveTo(walker, glm::vec3(10.0f, 0.0f, 10.0f));
  EXPECT_TRUE(walker->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_TRUE(Near(walker->transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)));
}

// A fire up a floor does not tilt the fighter, and a first-person walker (which faces its look
// camera every step) keeps facing the fire: its look turned with it.
TEST_F(DestinationsTest, LockingTurnsAFirstPersonWalkerAboutTheVerticalAxisAndItStaysTurned) {
  Build();
  // From the lock the fire is (0, 4, 10) away. With the height left out the direction is (0, 0,
  // 1), which is a look angle of 0.
  fr::GameObject* fire = Object("Fire", glm::vec3(10.0f, 4.0f, 20.0f), level_);
  fr::GameObject* lockObject = TriggerAt("Lock", glm::vec3(10.0f, 0.0f, 10.0f), level_);
  lockObject->AddComponent<LockFireFighter>()->Fire = fire;
  fr::GameObject* walker = Body("Walker", Constants::PlayerTag, /*kinematic=*/false);
  auto* look = Object("Look")->AddComponent<fr::FreeLookCamera>();
  // A quarter turn off, so the angle of 0 expected below must come from the lock.
  look->SetLookAngle(-90.0f);  // looking away from the fire
  auto* fpc = walker->AddComponent<fr::FirstPersonController>();
  fpc->lookCamera = look;
  FirstFrame();
  MoveTo(walker, glm::vec3(10.0f, 0.0f, 10.0f));
  // Ten steps. Turning the body alone would not last, since the walker would turn back to its look
  // camera's old angle during them.
  world().RunFor(0.2, 0.02);  // the walker's own steps run after the lock
  EXPECT_NEAR(look->lookAngle(), 0.0f, 1e-3f);
  EXPECT_TRUE(Near(walker->transform().forward(), glm::vec3(0.0f, 0.0f, 1.0f)));
  // An up vector that is still vertical shows that the 4 m of height did not lean the walker back.
  EXPECT_NEAR(walker->transform().up().y, 1.0f, 1e-5f);
}

// ---------------------------------------------------------------- final destination

TEST_F(DestinationsTest, TheFinalDestinationCompletesTheLevelOnceEvenWithAnEndingCashTimerInTheSameStep) {
  Build();
  fr::GameObject* goal = TriggerAt("FinalDestination", glm::vec3(0.0f, 0.0f, 30.0f), level_);
  auto* destination = goal->AddComponent<FinalDestination>();
  // A cash timer that the level holder does not reach ends in the same frame.
  auto* timer = Object("Stray timer")->AddComponent<TimeManager>();
  timer->IsCashCollectingLevel = true;
  fr::GameObject* truck = m_.gm->SelectedCharacter.Get();
  // Made dynamic so that the check for a kinematic truck below shows the effect of completing the
  // level.
  truck->GetComponent<fr::RigidBody>()->SetKinematic(false);
  FirstFrame();
  // Taken before the arrival, so the final sum can be compared with it whatever amount was stored
  // at the start.
  const int coins = prefs().GetInt(Constants::CoinsKey, 0);
  const int reward = Constants::RewardCoinsOnLevelComplete;
  // With a reward of 0, paying once, twice or not at all would look the same.
  ASSERT_GT(reward, 0);

  // Started after the first frame, so the timer cannot run out before the truck has arrived.
  timer->TotalSeconds = 0.5f;
  timer->TimerOn = true;
  // The position is set directly and followed by a single step, which puts the arrival and the end
  // of the timer into that same step.
  truck->transform().SetPosition(glm::vec3(0.0f, 0.0f, 30.0f));
  world().Step(0.02);  // the physics step completes the level, then the timer's frame ends
  EXPECT_TRUE(destination->reached());
  EXPECT_TRUE(m_.gm->MissionEnded());
  // The timer did end in this step, so the test really has the two endings meet.
  EXPECT_FALSE(timer->TimerOn);
  EXPECT_TRUE(truck->GetComponent<fr::RigidBody>()->isKinematic());

  // The truck drives out and in again.
  MoveTo(truck, glm::vec3(0.0f, 0.0f, -100.0f));
  MoveTo(truck, glm::vec3(0.0f, 0.0f, 30.0f));
  // Gives delayed results of the ending time to appear, including a second reward if one were
  // wrongly on its way.
  Run(1.5);
  EXPECT_TRUE(m_.gm->LevelCompletePanel->activeSelf());
  // Exactly one reward, although the truck arrived twice and the timer ended as well.
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), coins + reward);
  EXPECT_FALSE(m_.gm->LevelFailPanel->activeSelf());
}

TEST_F(DestinationsTest, TheFinalDestinationCompletesARobotLevelOnce) {
  // There is no mission from Build here, so the destination has to turn to the robot controller.
  RobotDouble* robot = MakeRobot();
  fr::GameObject* goal = TriggerAt("FinalDestination", glm::vec3(0.0f));
  goal->AddComponent<FinalDestination>();
  fr::GameObject* player = Body("Robot truck");
  world().Step(0.02);
  MoveTo(player, glm::vec3(0.0f));
  MoveTo(player, glm::vec3(0.0f, 0.0f, -100.0f));
  MoveTo(player, glm::vec3(0.0f));
  // The body entered twice with an exit in between, yet the level is completed once.
  EXPECT_EQ(robot->completes, 1);
  EXPECT_EQ(robot->fails, 0);
}

TEST_F(DestinationsTest, AFinalDestinationWithoutAMissionControllerIsReportedOnce) {
  fr::LogCapture cap;
  TriggerAt("FinalDestination", glm::vec3(0.0f))->AddComponent<FinalDestination>();
  fr::GameObject* player = Body("Truck");
  world().Step(0.02);
  MoveTo(player, glm::vec3(0.0f));
  MoveTo(player, glm::vec3(0.0f, 0.0f, -100.0f));
  MoveTo(player, glm::vec3(0.0f));
  // The second arrival adds no second message: an arrival that could not be handled still uses up
  // the destination.
  EXPECT_EQ(cap.Count(LogLevel::Error, "GameManager And RoboModeManager Not Initialized!!!"), 1);
}

// ---------------------------------------------------------------- ambulance trigger

TEST_F(DestinationsTest, TheAmbulanceTriggerParksTheAmbulanceAndHandsItToTheRobot) {
  RobotDouble* robot = MakeRobot();
  fr::GameObject* ambulance = Hidden("Ambulance");
  // Given to the controller before the first step, because the trigger fetches the ambulance from
  // there in its first frame.
  robot->Ambulance = ambulance;
  fr::GameObject* triggerObject = TriggerAt("AmbulanceTrigger", glm::vec3(0.0f));
  auto* trigger = triggerObject->AddComponent<AmbulanceTrigger>();
  fr::GameObject* point = Object("AmbulancePoint", glm::vec3(5.0f, 0.0f, 2.0f));
  // An angle other than 0 shows that the rotation is taken from the point along with the position.
  point->transform().SetEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
  trigger->AmbulancePoint = point;
  trigger->OptionalObjectToEnable = Hidden("Stretcher");
  world().Step(0.02);
  EXPECT_TRUE(ambulance->activeSelf());
  // The ambulance becomes a child of the point, so it would move with it from now on.
  EXPECT_EQ(ambulance->transform().parent(), &point->transform());
  EXPECT_TRUE(Near(ambulance->transform().position(), point->transform().position()));
  EXPECT_TRUE(Near(ambulance->transform().eulerAngles(), glm::vec3(0.0f, 45.0f, 0.0f)));

  fr::GameObject* truck = Body("Truck");  // "Player": not for this trigger
  MoveTo(truck, glm::vec3(0.0f));
  // Parking needed no visitor, but the hand-over waits for the robot's tag, so the truck leaves
  // the count at 0 and the extra object hidden.
  EXPECT_EQ(robot->ambulanceHandovers, 0);
  EXPECT_FALSE(trigger->OptionalObjectToEnable->activeSelf());
  fr::GameObject* robo = Body("Robo", Constants::RoboTag);
  MoveTo(robo, glm::vec3(0.0f));
  EXPECT_EQ(robot->ambulanceHandovers, 1);
  EXPECT_TRUE(trigger->OptionalObjectToEnable->activeSelf());
}

TEST_F(DestinationsTest, TheAmbulanceTriggerWithoutARobotControllerIsReported) {
  fr::LogCapture cap;
  auto* trigger = TriggerAt("AmbulanceTrigger", glm::vec3(0.0f))->AddComponent<AmbulanceTrigger>();
  trigger->AmbulancePoint = Object("AmbulancePoint");
  fr::GameObject* robo = Body("Robo", Constants::RoboTag);
  world().Step(0.02);
  MoveTo(robo, glm::vec3(0.0f));
  // One message comes from the first frame, which wants to park the ambulance, and one from the
  // robot's arrival, which wants to hand it over.
  EXPECT_EQ(cap.Count(LogLevel::Error, "RoboModeManager Not Initialized"), 2);
}

}  // namespace
}  // namespace game::test
