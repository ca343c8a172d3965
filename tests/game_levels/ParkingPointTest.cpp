#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/minimap/MapItem.h"
#include "engine/minimap/MapMarker.h"
#include "game/world/LadderHandling.h"
#include "game/world/TruckAdOns.h"

namespace game::test {
namespace {

using fr::LogLevel;

// A mission whose level holds a parking point at the origin, its spots, the truck (a dynamic
// "Player" body far away), an arrow, a spawn point and the role objects of the controller.
class ParkingScene : public LevelsTest {
 public:
  // Creates everything the parking point refers to, then runs the first frame. Options that are
  // read on entry or at the hand-over can still be changed after this returns. The fatal assertion
  // at the end leaves only this function, so the calling test would carry on after a failure.
  void Build(Actions action, bool withController = true) {
    if (withController) {
      m_ = MakeMission(1);
      // MakeMission leaves this level inactive. The holder activates it in the first frame, and
      // the parking point below it comes alive with it.
      level_ = m_.levels[0];
    } else {
      level_ = Object("Level");
    }
    // Dynamic at first, so that a later kinematic state proves the hand-over froze it.
    truck_ = Body("Truck", Constants::PlayerTag, /*kinematic=*/false);
    parkSpot_ = Object("ParkSpot", glm::vec3(20.0f, 0.0f, 5.0f), level_);
    // Turned by 90 degrees so that taking over the spot's rotation is visible on the truck, which
    // starts unrotated.
    parkSpot_->transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    rolePoint_ = Object("FireFighterPosition", glm::vec3(30.0f, 0.0f, 0.0f), level_);
    pickupPoint_ = Object("PickupPosition", glm::vec3(31.0f, 0.0f, 2.0f), level_);
    finalDestination_ = Hidden("FinalDestination", level_);

    fr::GameObject* point = TriggerAt("ParkingPoint", glm::vec3(0.0f), level_);
    parking_ = point->AddComponent<ParkingPoint>();
    parking_->ActionToPerform = action;
    parking_->ParkSpot = parkSpot_;
    parking_->FireFighterPosition = rolePoint_;
    parking_->PickupExtinguisherPosition = pickupPoint_;
    parking_->FinalDestination = finalDestination_;
    ownIcon_ = point->AddComponent<fr::MapItem>();
    parking_->MapMarker = Object("Marker", glm::vec3(0.0f), level_)->AddComponent<fr::MapMarker>();
    arrow_ = Object("Arrow")->AddComponent<ArrowDouble>();
    spawn_ = Object("Spawn")->AddComponent<SpawnDouble>();

    // Built without a controller, m_.gm is null and the role objects are not needed.
    if (GameManager* gm = m_.gm) {
      gm->SelectedCharacter = truck_;
      gm->FPSPlayer = Hidden("FPSPlayer");
      gm->FPSPlayerCharacter = Object("FPSPlayerCharacter", glm::vec3(0.0f), gm->FPSPlayer.Get());
      gm->PickUpExtinguisher = Hidden("PickUpExtinguisher");
      gm->AxeInHand = Hidden("AxeInHand");
      gm->LadderCam = Hidden("LadderCam");
      gm->Ambulance = Hidden("Ambulance");
      gm->RCTruck = Hidden("RCTruck");
      gm->Drone = Hidden("Drone");
    }
    FirstFrame();
    // The instance is published only once the point is active, so this also confirms that its
    // level was switched on.
    ASSERT_EQ(ParkingPoint::Instance.Get(), parking_);
  }
  // Drives the truck into the point (the entry happens in the first physics step).
  void Enter() { MoveTo(truck_, glm::vec3(0.0f)); }
  // Puts the truck back at the distance where Body created it, well outside the trigger.
  void Leave() { MoveTo(truck_, glm::vec3(0.0f, 0.0f, -100.0f)); }
  // Compares position only; the rotation needs its own check.
  bool Parked() const { return Near(truck_->transform().position(), parkSpot_->transform().position()); }
  bool Kinematic() const { return truck_->GetComponent<fr::RigidBody>()->isKinematic(); }
  // Needs a scene built with the controller, since it reads m_.gm without testing it. Ambulance
  // actions set none of these flags.
  bool AnyRole() const {
    GameManager* gm = m_.gm;
    return gm->FireFighterUsed() || gm->HosePipeUsed() || gm->TruckControlsUsed() || gm->RCTruckControlsUsed() || gm->DroneUsed();
  }

  // Keeps null pointers and an empty level list when the scene is built without a controller.
  Mission m_;
  fr::GameObject* level_ = nullptr;
  fr::GameObject* truck_ = nullptr;
  fr::GameObject* parkSpot_ = nullptr;
  fr::GameObject* rolePoint_ = nullptr;
  fr::GameObject* pickupPoint_ = nullptr;
  fr::GameObject* finalDestination_ = nullptr;
  ParkingPoint* parking_ = nullptr;
  fr::MapItem* ownIcon_ = nullptr;
  ArrowDouble* arrow_ = nullptr;
  SpawnDouble* spawn_ = nullptr;
};

class ParkingPointTest : public ParkingScene {};

TEST_F(ParkingPointTest, TheFirstEntryStopsTheTruckAndFillsTheFireBarThenHandsOverOnceTwoSecondsLater) {
  Build(Actions::FireFighter);
  // The truck rolls in.
  truck_->transform().SetPosition(glm::vec3(-1.2f, 0.0f, 0.0f));
  truck_->GetComponent<fr::RigidBody>()->SetVelocity(glm::vec3(4.0f, 0.0f, 0.0f));
  Run(0.04);
  EXPECT_TRUE(parking_->isCollided);
  EXPECT_EQ(parking_->Vehicle.Get(), truck_);
  EXPECT_TRUE(Near(truck_->GetComponent<fr::RigidBody>()->velocity(), glm::vec3(0.0f)));
  EXPECT_FLOAT_EQ(m_.gm->FireHealthBar->fillAmount(), 1.0f);
  // Entry only takes the speed away; the body is frozen later, at the hand-over.
  EXPECT_FALSE(Kinematic());

  // Leaving and entering again within the 2 s neither cancels nor restarts the wait.
  Leave();
  Run(0.5);
  Enter();
  Run(1.2);  // about 1.86 s after the first entry
  EXPECT_FALSE(m_.gm->FireFighterUsed());
  EXPECT_TRUE(parking_->gameObject().activeSelf());
  EXPECT_FALSE(Parked());

  Run(0.2);  // past 2 s after the first entry (a restarted wait would end at about 2.6 s)
  EXPECT_TRUE(m_.gm->FireFighterUsed());
  EXPECT_TRUE(Parked());
  EXPECT_TRUE(Near(truck_->transform().eulerAngles(), glm::vec3(0.0f, 90.0f, 0.0f)));
  EXPECT_TRUE(Kinematic());
  EXPECT_FALSE(parking_->gameObject().activeSelf());

  // Nothing more happens, however long the truck stays or comes back.
  m_.gm->SwitchRole(CrewRole::Truck);
  Run(3.0);
  Leave();
  Enter();
  Run(3.0);
  EXPECT_FALSE(m_.gm->FireFighterUsed());
  // Counts calls rather than checking a state, so a repeated clean-up would be noticed.
  EXPECT_EQ(spawn_->hidden, 1);
}

TEST_F(ParkingPointTest, LeavingBeforeTheTwoSecondsStillHandsOver) {
  Build(Actions::PipeFireFighter);
  Enter();
  Leave();
  // Together with the 0.06 s each that Enter and Leave run, this makes about 2.12 s, just past the
  // wait.
  Run(2.0);
  EXPECT_TRUE(m_.gm->HosePipeUsed());
  EXPECT_TRUE(Parked());
}

TEST_F(ParkingPointTest, OnlyAPlayerObjectParks) {
  Build(Actions::FireFighter);
  fr::GameObject* traffic = Body("Traffic", "Untagged", /*kinematic=*/false);
  MoveTo(traffic, glm::vec3(0.0f));
  // Longer than the two-second wait, so a wrongly started countdown would have finished.
  Run(2.5);
  EXPECT_FALSE(parking_->isCollided);
  EXPECT_FALSE(m_.gm->FireFighterUsed());
  EXPECT_TRUE(parking_->gameObject().activeSelf());
}

TEST_F(ParkingPointTest, APauseDuringTheWaitHoldsTheCountdownUntilTheLevelIsResumed) {
  Build(Actions::PipeFireFighter);
  fr::GameObject* pausePanel = Hidden("PausePanel");
  Enter();
  Run(1.0);  // about 1.04 s into the wait
  m_.gm->btnPause(pausePanel);
  // Pausing deactivates the level, and the parking point below it stops with it.
  EXPECT_FALSE(parking_->isActiveAndEnabled());
  Run(5.0);
  EXPECT_FALSE(m_.gm->HosePipeUsed());
  m_.gm->btnResume(pausePanel);
  // Brings the active time to about 1.86 s. Had the 5 s pause been counted, the hand-over would
  // already have happened.
  Run(0.8);
  EXPECT_FALSE(m_.gm->HosePipeUsed());
  // About 2.16 s of active time. A countdown restarted by the resume would stand at only 1.1 s and
  // still be waiting.
  Run(0.3);
  EXPECT_TRUE(m_.gm->HosePipeUsed());
  EXPECT_TRUE(Parked());
  EXPECT_FALSE(parking_->gameObject().activeSelf());
}

TEST_F(ParkingPointTest, AfterTheHandOverTheGuidanceToThePointIsRemoved) {
  Build(Actions::EnableAmbulanceControls);
  // References are taken before the hand-over because they turn empty when their target is
  // destroyed, so the marker component and its object can be checked separately afterwards.
  fr::Ref<fr::MapMarker> marker = parking_->MapMarker;
  fr::Ref<fr::GameObject> markerObject = &marker->gameObject();
  // The arrow has to point at this parking point beforehand, so that there is guidance to it that
  // can be removed.
  arrow_->Target = &parking_->gameObject();
  Enter();
  Run(2.0);
  world().Step(0.02);  // deferred destroys are done
  EXPECT_TRUE(ownIcon_->removed());
  EXPECT_FALSE(arrow_->gameObject().activeSelf());
  EXPECT_EQ(spawn_->hidden, 1);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(markerObject);  // only the marker component goes
  // The point is switched off but not destroyed, so references to it stay valid.
  EXPECT_TRUE(parking_->gameObject().IsAlive());
}

TEST_F(ParkingPointTest, AnAssignedMapIndicatorIsRemovedInsteadOfThePointsOwnIcon) {
  Build(Actions::EnableAmbulanceControls);
  auto* indicator = Object("Indicator")->AddComponent<fr::MapItem>();
  // Assigned after Build but before entry, which is early enough because the icon is removed at
  // the hand-over.
  parking_->MapIndicator = indicator;
  Enter();
  Run(2.0);
  EXPECT_TRUE(indicator->removed());
  EXPECT_FALSE(ownIcon_->removed());
}

TEST_F(ParkingPointTest, WithoutTheControllerTheTruckStillParksAndThePointCleansUp) {
  // Capturing starts before Build so that a report made during start-up is caught as well.
  fr::LogCapture cap;
  Build(Actions::FireFighter, /*withController=*/false);
  Enter();
  Run(2.0);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "GameManager Not Initialized"));
  EXPECT_TRUE(Parked());
  EXPECT_TRUE(Kinematic());
  EXPECT_FALSE(parking_->gameObject().activeSelf());
  EXPECT_EQ(spawn_->hidden, 1);
}

TEST_F(ParkingPointTest, AMissingSpawnPointIsReported) {
  Build(Actions::EnableAmbulanceControls);
  world().Destroy(&spawn_->gameObject());
  // Lets the deferred destroy finish before the truck enters. From here on spawn_ points to a
  // destroyed component and must not be used.
  world().Step(0.02);
  fr::LogCapture cap;
  Enter();
  Run(2.0);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "CharacterSpawn Not Found!!!"));
  EXPECT_FALSE(parking_->gameObject().activeSelf());
}

TEST_F(ParkingPointTest, TheLadderFacesTheFireAtOnceForAPlayerWhoHasBegunTheLadderTutorial) {
  for (int tutorial : {0, 1}) {
    SCOPED_TRACE(tutorial);
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    // Each pass has its own store, so the pass with 0 runs with the key absent instead of set to
    // zero.
    fr::PreferenceStore::OpenIn(world().app(), dir_ / ("ladder_" + std::to_string(tutorial) + ".db"));
    if (tutorial) prefs().SetInt(Constants::LadderTutorialKey, tutorial);
    // This angle is static and survives the scene change, so each pass has to start it from zero.
    TruckAdOns::VerticalRot = 0.0f;
    Build(Actions::TruckControls);
    parking_->CameraAngle = 35.0f;
    auto* addOns = truck_->AddComponent<TruckAdOns>();
    fr::GameObject* turntable = Object("LadderSup", glm::vec3(0.0f), truck_);
    // A starting angle of -10 differs from both 0 and 35, so an untouched turntable can be told
    // from one that was reset or turned.
    turntable->transform().SetLocalEulerAngles(glm::vec3(0.0f, -10.0f, 0.0f));
    addOns->LadderSup = turntable->AddComponent<LadderHandling>();
    // Gives the newly added truck components a frame to start before the hand-over uses them.
    world().Step(0.02);
    Enter();
    Run(2.0);
    ASSERT_TRUE(m_.gm->TruckControlsUsed());
    EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, tutorial ? 35.0f : 0.0f);
    const glm::quat expected = fr::Transform::QuatFromEuler(glm::vec3(0.0f, tutorial ? 35.0f : -10.0f, 0.0f));
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // limit 0.99999 allows about half a degree of difference.
    EXPECT_GT(std::abs(glm::dot(turntable->transform().localRotation(), expected)), 0.99999f);
  }
  // The static angle outlives the world, so it is cleared for the tests that follow.
  TruckAdOns::VerticalRot = 0.0f;
}

TEST_F(ParkingPointTest, ALadderHandOverToATruckWithoutAttachmentsIsReported) {
  // With the tutorial begun, the hand-over tries to turn the ladder and therefore looks for the
  // attachments this truck lacks.
  prefs().SetInt(Constants::LadderTutorialKey, 1);
  Build(Actions::TruckControls);
  fr::LogCapture cap;
  Enter();
  Run(2.0);
  // The missing attachments cost only the ladder turn; the role is still handed over.
  EXPECT_TRUE(m_.gm->TruckControlsUsed());
  EXPECT_TRUE(cap.Has(LogLevel::Error, "TruckAdOns Not Found on Truck"));
}

// ---------------------------------------------------------------- the hand-over table

struct HandOverCase {
  // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  Actions action;
  bool truckAtParkSpot;  // false when the role moves the truck on
  // Takes the scene base class, whose members are public, so that the plain lambdas in the table
  // can reach them.
  std::function<void(ParkingScene&)> check;
};

class ParkingHandOverTest : public ParkingScene, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(ParkingHandOverTest, HandsOverTheRoleOfItsAction) {
  const HandOverCase& c = GetParam();
  Build(c.action);
  Enter();
  // With the 0.06 s inside Enter this is about 1.96 s, just short of the hand-over; the next 0.2 s
  // carries it past.
  Run(1.9);
  EXPECT_FALSE(AnyRole());
  Run(0.2);
  EXPECT_TRUE(Kinematic());
  EXPECT_EQ(Parked(), c.truckAtParkSpot);
  EXPECT_FALSE(parking_->gameObject().activeSelf());
  c.check(*this);
}

// An empty reference counts as not being there, so a lost role object fails the check instead of
// being dereferenced.
bool At(const fr::Ref<fr::GameObject>& o, const fr::GameObject* point) {
  return o && Near(o->transform().position(), point->transform().position());
}

// One row for each action under test. A new row needs the expected parking result as well as its
// own role checks.
INSTANTIATE_TEST_SUITE_P(
    Actions, ParkingHandOverTest,
    ::testing::Values(
        HandOverCase{"FireFighter", Actions::FireFighter, true,
                     [](ParkingScene& s) {
                       GameManager& gm = *s.m_.gm;
                       EXPECT_TRUE(gm.FireFighterUsed());
                       EXPECT_TRUE(gm.FPSPlayer->activeSelf());
                       // Here the character inside the player rig is moved, whereas the hose role
                       // below moves the rig itself.
                       EXPECT_TRUE(At(gm.FPSPlayerCharacter, s.rolePoint_));
                       EXPECT_TRUE(gm.PickUpExtinguisher->activeSelf());
                       EXPECT_TRUE(At(gm.PickUpExtinguisher, s.pickupPoint_));
                     }},
        HandOverCase{"PipeFireFighter", Actions::PipeFireFighter, true,
                     [](ParkingScene& s) {
                       GameManager& gm = *s.m_.gm;
                       EXPECT_TRUE(gm.HosePipeUsed());
                       EXPECT_FALSE(gm.FireFighterUsed());
                       EXPECT_TRUE(At(gm.FPSPlayer, s.rolePoint_));
                     }},
        HandOverCase{"TruckControls", Actions::TruckControls, true,
                     [](ParkingScene& s) {
                       GameManager& gm = *s.m_.gm;
                       EXPECT_TRUE(gm.TruckControlsUsed());
                       // MakeMission leaves the fire bar and the slider visible, so both being
                       // hidden is the work of this role.
                       EXPECT_FALSE(gm.FireHealthBG->activeSelf());
                       EXPECT_FALSE(gm.FireSlider->gameObject().activeSelf());
                       EXPECT_TRUE(gm.LadderCam->activeSelf());
                     }},
        HandOverCase{"AxeFireFighter", Actions::AxeFireFighter, true,
                     [](ParkingScene& s) {
                       GameManager& gm = *s.m_.gm;
                       EXPECT_TRUE(gm.FireFighterUsed());
                       EXPECT_TRUE(gm.AxeInHand->activeSelf());
                       EXPECT_TRUE(At(gm.FPSPlayerCharacter, s.rolePoint_));
                       // Both this role and the extinguisher role set the firefighter flag; the
                       // object made available tells them apart.
                       EXPECT_FALSE(gm.PickUpExtinguisher->activeSelf());
                     }},
        HandOverCase{"EnableAmbulanceControls", Actions::EnableAmbulanceControls, true,
                     [](ParkingScene& s) {
                       GameManager& gm = *s.m_.gm;
                       // In the fire mission this action hands over no role: the truck is parked
                       // and the fire display stays visible.
                       EXPECT_FALSE(s.AnyRole());
                       EXPECT_FALSE(gm.Ambulance->activeSelf());
                       EXPECT_FALSE(gm.FPSPlayer->activeSelf());
                       EXPECT_TRUE(gm.FireHealthBG->activeSelf());
                     }},
        HandOverCase{"DisableAmbulanceControls", Actions::DisableAmbulanceControls, false,
                     [](ParkingScene& s) {
                       EXPECT_TRUE(s.finalDestination_->activeSelf());
                       // The truck ends at the role point (30, 0, 0) instead of the park spot (20,
                       // 0, 5), which is why this row expects it not to be parked.
                       EXPECT_TRUE(Near(s.truck_->transform().position(),
                                                      s.rolePoint_->transform().position()));
                       EXPECT_TRUE(s.truck_->activeSelf());
                     }},
        HandOverCase{"EnableRCTruck", Actions::EnableRCTruck, true,
                     [](ParkingScene& s) {
                       GameManager& gm = *s.m_.gm;
                       EXPECT_TRUE(gm.RCTruckControlsUsed());
                       EXPECT_TRUE(gm.RCTruck->activeSelf());
                       EXPECT_TRUE(At(gm.RCTruck, s.rolePoint_));
                     }},
        HandOverCase{"EnableDrone", Actions::EnableDrone, true,
                     [](ParkingScene& s) {
                       GameManager& gm = *s.m_.gm;
                       EXPECT_TRUE(gm.DroneUsed());
                       EXPECT_TRUE(gm.Drone->activeSelf());
                       EXPECT_TRUE(At(gm.Drone, s.rolePoint_));
                     }}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
