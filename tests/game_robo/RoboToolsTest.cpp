// Crew tools of the robot mission: the shared spray and water flags, the ladder, the drone,
// the siren, and the sprays at level complete.
#include <gtest/gtest.h>

#include "RoboMissionTestSupport.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"

namespace game::test {
namespace {

class RoboToolsTest : public RoboMissionTest {
 protected:
  // Reads the collider's own enabled flag on the spray's object. Build leaves it off, so true
  // means the mission switched it on.
  static bool VolumeOn(const fr::Ref<fr::ParticleSystem>& spray) {
    return spray->gameObject().GetComponent<fr::Collider>()->enabled();
  }
};

// Both presses are the same call, so the flag alone decides between start and stop. Flag, volume
// and particles are checked together because they have to change together.
TEST_F(RoboToolsTest, TheExtinguisherSprayVolumeIsOnOnlyBetweenTwoPresses) {
  RoboMission& m = Start();
  m.rm->EnableSimpleFireFighter();
  EXPECT_TRUE(m.rm->FireFighterUsed());
  EXPECT_FALSE(m.rm->FireButton->activeSelf());
  EXPECT_TRUE(m.rm->SprayButton->activeSelf());
  EXPECT_TRUE(m.rm->FireHealthBG->activeSelf());
  m.rm->SprayExtinguisher();
  EXPECT_TRUE(m.rm->SprayPlaying);
  EXPECT_TRUE(VolumeOn(m.rm->ExtinguisherParticles));
  EXPECT_TRUE(m.rm->ExtinguisherParticles->isPlaying());
  m.rm->SprayExtinguisher();
  EXPECT_FALSE(m.rm->SprayPlaying);
  EXPECT_FALSE(VolumeOn(m.rm->ExtinguisherParticles));
  EXPECT_FALSE(m.rm->ExtinguisherParticles->isPlaying());
}

TEST_F(RoboToolsTest, TheDroneSprayAndTheExtinguisherShareOneFlag) {
  RoboMission& m = Start();
  // A bare object is enough as the drone's point here.
  fr::GameObject* point = world().CreateObject("DronePoint");
  m.rm->EnableDrone(point);
  // This press turns the shared flag from false to true, so the extinguisher call below finds it
  // true and turns it back to false.
  m.rm->SprayDroneExtinguisher();
  EXPECT_TRUE(m.rm->SprayPlaying);
  // The extinguisher button now stops rather than starts.
  m.rm->SprayExtinguisher();
  EXPECT_FALSE(m.rm->SprayPlaying);
  EXPECT_FALSE(VolumeOn(m.rm->ExtinguisherParticles));
}

// The water truck's water stays hidden until its button runs it (as in the scene): each press
// shows and plays it or stops and hides it, so its volume reaches the fire only while it runs.
TEST_F(RoboToolsTest, TheWaterTrucksWaterIsShownOnlyWhileItRuns) {
  RoboMission& m = Start();
  fr::GameObject& water = m.rm->RCTruckWater->gameObject();
  // Build leaves the spray's object active, so the test hides it to match the scene before the
  // first press.
  water.SetActive(false);
  m.rm->EnableRCTruckControls(world().CreateObject("RCPoint"));
  // Each value is the state expected after that press. The third press checks that water that was
  // stopped and hidden can start again.
  for (bool running : {true, false, true}) {
    SCOPED_TRACE(running);
    m.rm->SprayRCTruckWater();
    EXPECT_EQ(m.rm->WaterPlaying, running);
    EXPECT_EQ(water.activeSelf(), running);
    EXPECT_EQ(m.rm->RCTruckWater->isPlaying(), running);
  }
}

// The flag and the visible water part ways here: putting the ladder away hides the water, yet
// WaterPlaying stays true. The next press therefore goes from true to false and shows nothing; one
// more would be needed to start the water.
TEST_F(RoboToolsTest, LadderPutAwayWhileWaterRunsHidesTheWaterButKeepsTheFlag) {
  RoboMission& m = Start();
  // The add-ons of truck 0 are the ones the mission works with in this test, so its counter shows
  // the reset.
  auto* adOns = m.trucks[0]->GetComponent<RecordingAdOns>();
  m.rm->EnableLadderConrols();
  EXPECT_TRUE(m.rm->TruckControlsUsed());
  EXPECT_TRUE(m.rm->LadderCam->activeSelf());
  EXPECT_FALSE(m.rm->RCCControlButtons->activeSelf());
  m.rm->SprayWater();
  EXPECT_TRUE(m.rm->WaterParticles->activeSelf());
  m.rm->DisableLadderConrols();
  EXPECT_FALSE(m.rm->TruckControlsUsed());
  EXPECT_FALSE(m.rm->WaterParticles->activeSelf());
  EXPECT_TRUE(m.rm->WaterPlaying);
  EXPECT_EQ(adOns->resets, 1);
  // The next press switches the hidden water off.
  m.rm->SprayWater();
  EXPECT_FALSE(m.rm->WaterPlaying);
  EXPECT_FALSE(m.rm->WaterParticles->activeSelf());
  // Putting away a ladder not in use changes nothing.
  m.rm->DisableLadderConrols();
  // The count staying at 1 shows that the second call stopped before it reached the reset.
  EXPECT_EQ(adOns->resets, 1);
}

TEST_F(RoboToolsTest, TheLadderCanvasFollowsTheBriefingStartOrTheFade) {
  for (bool briefing : {true, false}) {
    // Each pass loads a fresh scene, so the ladder state and the button of the first pass do not
    // carry over.
    RoboMission& m = Start();
    auto* button = world().CreateObject("Start")->AddComponent<fr::Button>();
    // Build leaves this field unset, so the test assigns it after Start and before the ladder call
    // that uses it.
    m.rm->StartGameButton = button;
    // The reset comes after Start, so loading and spawning still had the holder. It happens in the
    // last pass, so no later pass runs without it.
    if (!briefing) RemoteValues::Instance.Reset();  // without the holder the briefing shows
    m.rm->EnableLadderConrols();
    EXPECT_FALSE(m.rm->LadderCanvas->activeSelf());
    EXPECT_TRUE(m.rm->InstructionsPanel->activeSelf());
    button->onClick.Invoke();
    EXPECT_TRUE(m.rm->LadderCanvas->activeSelf());
    m.rm->DisableLadderConrols();
    // With the ladder put away, another click on the same button must not bring the canvas back.
    button->onClick.Invoke();
    EXPECT_FALSE(m.rm->LadderCanvas->activeSelf());
  }
}

TEST_F(RoboToolsTest, LevelCompleteStopsARunningSprayAndStartsNone) {
  struct Case {
    bool drone;
    bool spraying;
  };
  // The two cases without a spray matter because the spray calls are toggles: stopping by a blind
  // press would turn a false flag to true and start a spray at the end of the level.
  for (Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
    RoboMission& m = Start();
    fr::GameObject* point = world().CreateObject("DronePoint");
    if (c.drone)
      m.rm->EnableDrone(point);
    else
      m.rm->EnableSimpleFireFighter();
    // Only the tool in use is started, through its own call, since either call would flip the
    // shared flag.
    if (c.spraying) c.drone ? m.rm->SprayDroneExtinguisher() : m.rm->SprayExtinguisher();
    m.rm->LevelComplete();
    // The streamed values name the failing case; for {false, true} the message ends in
    // "falsetrue".
    EXPECT_FALSE(m.rm->SprayPlaying) << c.drone << c.spraying;
    // Both volumes are checked in each case, so the spray of the tool not in use has to be off as
    // well.
    EXPECT_FALSE(VolumeOn(m.rm->DroneSprayParticles));
    EXPECT_FALSE(VolumeOn(m.rm->ExtinguisherParticles));
  }
}

TEST_F(RoboToolsTest, TakingTheDroneStopsTheExtinguisherSprayItReplaces) {
  RoboMission& m = Start();
  m.rm->EnableSimpleFireFighter();
  m.rm->SprayExtinguisher();
  // The extinguisher is still running here. Taking the drone has to clear the shared flag too, or
  // the drone's first press would stop a spray instead of starting one.
  m.rm->EnableDrone(world().CreateObject("DronePoint"));
  EXPECT_TRUE(m.rm->DroneUsed());
  EXPECT_FALSE(m.rm->FireFighterUsed());
  EXPECT_FALSE(m.rm->ExtinguisherParticles->isPlaying());
  // The drone's first press starts its spray.
  m.rm->SprayDroneExtinguisher();
  EXPECT_TRUE(m.rm->SprayPlaying);
  EXPECT_TRUE(VolumeOn(m.rm->DroneSprayParticles));
  m.rm->DisableDrone();
  EXPECT_FALSE(m.rm->Drone->activeSelf());
  EXPECT_FALSE(VolumeOn(m.rm->DroneSprayParticles));
  // Once the drone is put away, the victory particles hang on the robot again, so they play where
  // the robot is.
  EXPECT_EQ(m.rm->VictoryParticles->transform().parent(), &m.robot->transform());
}

TEST_F(RoboToolsTest, TheSirenTogglesTheTrucksLightsAndItsButtonHandlerShowsTheButton) {
  RoboMission& m = Start();
  auto* adOns = m.trucks[0]->GetComponent<RecordingAdOns>();
  auto* button = world().CreateObject("Siren")->AddComponent<fr::Image>();
  // Build does not create a siren button, so the test supplies one along with two different sprite
  // names that tell on from off.
  m.rm->SirenButton = button;
  m.rm->SirenOnSprite = "SirenOn";
  m.rm->SirenOffSprite = "SirenOff";
  // The siren starts off, so the first call switches it on.
  m.rm->PlaySiren();
  EXPECT_TRUE(adOns->lights);
  EXPECT_EQ(button->sprite(), "SirenOn");
  // Passing false while the siren runs also silences it: the flag, the truck's lights and the
  // sprite go back to off as the button is hidden.
  m.rm->SirenButtonHandler(false);
  EXPECT_FALSE(m.rm->SirenPlaying);
  EXPECT_FALSE(adOns->lights);
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(button->sprite(), "SirenOff");
}

TEST_F(RoboToolsTest, PickRefugeeCarriesTheActiveRefugeeOnceAndTheAmbulanceTakesAWaitingOne) {
  RoboMission& m = Start();
  m.robot->SetActive(true);
  m.rm->RefugeeInstruction = "TAKE HIM TO SAFETY";
  // Without an active refugee the press does nothing.
  m.rm->PickButton->SetActive(true);
  m.rm->PickRefugee();
  // The button staying visible shows that the call returned before hiding it.
  EXPECT_TRUE(m.rm->PickButton->activeSelf());

  fr::GameObject* level = m.levels->Active();
  // The refugee is filled in while inactive, and activating it makes it the current Instance. The
  // person is a sibling, not a child, so hiding the refugee's object does not hide the person
  // being carried.
  auto refugee = [&](const char* name) {
    fr::GameObject* o = world().CreateObject(name, level);
    o->SetActive(false);
    auto* r = o->AddComponent<RefugeeCharacter>();
    r->InjuredCharacter = world().CreateObject("Person", level);
    r->NextPoint = world().CreateObject("DropOff", level);
    r->NextPoint->SetActive(false);
    return r;
  };
  RefugeeCharacter* first = refugee("Refugee1");
  first->gameObject().SetActive(true);
  EXPECT_EQ(RefugeeCharacter::Instance.Get(), first);
  m.rm->PickRefugee();
  EXPECT_FALSE(m.rm->PickButton->activeSelf());
  EXPECT_EQ(first->InjuredCharacter->transform().parent(), &m.rm->RefugeeParent->transform());
  EXPECT_TRUE(first->NextPoint->activeSelf());
  EXPECT_FALSE(first->gameObject().activeSelf());
  // Picking up clears Instance, which is why the second press below finds nobody and leaves the
  // button alone.
  EXPECT_FALSE(RefugeeCharacter::Instance);
  EXPECT_TRUE(m.robot->GetComponent<fr::Animator>()->IsInState(Constants::PickUpperAnimation, 1));
  EXPECT_EQ(m.rm->InstructionText->text(), "TAKE HIM TO SAFETY");
  // A second press picks nobody.
  m.rm->PickButton->SetActive(true);
  m.rm->PickRefugee();
  EXPECT_TRUE(m.rm->PickButton->activeSelf());

  // A refugee not picked up yet goes into the ambulance with the hand-over; the robot goes too.
  RefugeeCharacter* second = refugee("Refugee2");
  // With the first refugee gone from Instance, activating this one makes it the waiting refugee
  // that the ambulance takes.
  second->gameObject().SetActive(true);
  m.rm->EnableAmbulanceControls();
  // Unlike the first person, who was moved onto the robot, this one is simply hidden.
  EXPECT_FALSE(second->InjuredCharacter->activeSelf());
  EXPECT_FALSE(m.robot->activeSelf());
  EXPECT_TRUE(m.rm->Ambulance->activeSelf());
  EXPECT_EQ(m.rm->RCCCamera->GetComponent<fr::VehicleCamera>()->target.Get(), m.rm->Ambulance.Get());
  EXPECT_EQ(m.rm->Form(), RoboForm::Ambulance);
}

}  // namespace
}  // namespace game::test
