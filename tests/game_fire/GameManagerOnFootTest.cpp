// On-foot roles of the fire mission controller: extinguisher, axe and hose with their exits and
// buttons, and the fire slider.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/rope/RopeConnection.h"

namespace game::test {
namespace {

using fr::LogLevel;

// Each test begins on the truck with the intro already skipped: the controls are shown and the
// truck is free to move. The roles take over from this state, and their exits must restore it.
class GameManagerOnFootTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    m_ = &Start(1, 0);
    m_->gm->BtnSkipCutScene();
    point_ = world().CreateObject("FireFighterPoint");
    point_->transform().SetPosition({3.0f, 0.0f, -4.0f});
    // The quarter turn gives the fire fighter and the camera a heading that differs from the
    // default, so a missed rotation shows up.
    point_->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    pickupPoint_ = world().CreateObject("PickupPoint");
    pickupPoint_->transform().SetPosition({1.0f, 0.0f, 2.0f});
  }
  GameManager& gm() { return *m_->gm; }
  // Reads vehicle 0, so a test that spawned another vehicle would need that one's body instead.
  fr::RigidBody& truckBody() { return *m_->trucks[0]->GetComponent<fr::RigidBody>(); }
  fr::Collider& axeCollider() { return *gm().AxeInHand->GetComponent<fr::Collider>(); }
  // The spray volume is the collider on the same object as the extinguisher particles.
  fr::Collider& sprayVolume() { return *gm().ExtinguisherParticles->gameObject().GetComponent<fr::Collider>(); }
  // Every role exit, in the order a fire that is out calls them.
  void AllExits() {
    gm().DisableFireFighter();
    gm().DisablePipeFireFighter();
    gm().DisableLadderConrols();
    gm().DisableRCTruckControls();
    gm().DisableDrone();
  }

  Mission* m_ = nullptr;
  fr::GameObject* point_ = nullptr;
  fr::GameObject* pickupPoint_ = nullptr;
};

TEST_F(GameManagerOnFootTest, TheExtinguisherRoleTakesOverFromTheTruck) {
  gm().EnableFireFighter(point_, pickupPoint_);
  EXPECT_TRUE(gm().FireFighterUsed());
  EXPECT_TRUE(gm().FPSPlayer->activeSelf());
  // Control changes hands through the bodies: the fire fighter's becomes free to move while the
  // truck's is frozen.
  EXPECT_FALSE(gm().FPSPlayer->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_TRUE(gm().FPSCanvas->activeSelf());
  EXPECT_FALSE(gm().RCCCanvas->activeSelf());
  EXPECT_FALSE(gm().RCCCamera->activeSelf());
  EXPECT_TRUE(truckBody().isKinematic());
  EXPECT_TRUE(gm().PickUpExtinguisher->activeSelf());
  EXPECT_EQ(gm().PickUpExtinguisher->transform().position(), pickupPoint_->transform().position());
  EXPECT_EQ(gm().FPSPlayer->transform().position(), point_->transform().position());
  // The camera takes its heading from the point. The tolerance allows for rounding in the angle
  // conversion.
  EXPECT_NEAR(gm().FireFighterCamera->transform().localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_FALSE(gm().MiniMapRoot()->activeSelf());
  // The remote instruction switch is on by default: the briefing shows the role's text.
  EXPECT_TRUE(gm().InstructionsPanel->activeSelf());
  EXPECT_EQ(gm().InstructionText->text(), "EXTINGUISH THE FIRE");
}

TEST_F(GameManagerOnFootTest, WithTheInstructionSwitchOffARoleSwitchRunsTheFadeInstead) {
  remote().Initialiaze();
  SetRemote(remote().InstructionPanelKey, false);
  // Skipping the intro in SetUp has opened this panel, so it is closed first. Otherwise the check
  // below could not tell whether the role switch opened it.
  gm().InstructionsPanel->SetActive(false);
  int followUps = 0;
  gm().FadeAction = [&followUps] { ++followUps; };
  gm().EnablePipeFireFighter(point_);
  EXPECT_FALSE(gm().InstructionsPanel->activeSelf());
  EXPECT_TRUE(gm().FadeTransitionObject->activeSelf());
  // The fade lasts about two seconds: nothing has happened at 1.9, and the follow-up has run at
  // 2.1. The action is then cleared, so it cannot run again at the next fade.
  Run(1.9);
  EXPECT_EQ(followUps, 0);
  Run(0.2);
  EXPECT_EQ(followUps, 1);
  EXPECT_FALSE(gm().FadeAction);
  EXPECT_FALSE(gm().FadeTransitionObject->activeSelf());
}

TEST_F(GameManagerOnFootTest, TheRoleExitsReturnExactlyTheActiveRoleToTheTruck) {
  enum Role { Extinguisher, Axe, Hose };
  // All roles run on one mission, so each pass also depends on the previous exits having restored
  // the truck fully.
  for (Role role : {Extinguisher, Axe, Hose}) {
    SCOPED_TRACE(role);
    if (role == Extinguisher) gm().EnableFireFighter(point_, pickupPoint_);
    if (role == Axe) gm().EnableAxeFireFighter(point_);
    if (role == Hose) gm().EnablePipeFireFighter(point_);

    // The other role's exit changes nothing.
    if (role == Hose)
      gm().DisableFireFighter();
    else
      gm().DisablePipeFireFighter();
    EXPECT_TRUE(gm().FPSPlayer->activeSelf());
    EXPECT_TRUE(truckBody().isKinematic());
    // The axe counts as a fire fighter role, so the flag is set for both the extinguisher and the
    // axe. Only the hose uses the other flag.
    EXPECT_EQ(gm().FireFighterUsed(), role != Hose);
    EXPECT_EQ(gm().HosePipeUsed(), role == Hose);

    // Only the exit that matches the active role may act; the other four must leave the state
    // alone, in whatever order they come.
    AllExits();
    EXPECT_FALSE(gm().FireFighterUsed());
    EXPECT_FALSE(gm().HosePipeUsed());
    EXPECT_FALSE(gm().FPSPlayer->activeSelf());
    EXPECT_FALSE(gm().FPSCanvas->activeSelf());
    EXPECT_TRUE(gm().RCCCanvas->activeSelf());
    EXPECT_TRUE(gm().RCCCamera->activeSelf());
    EXPECT_FALSE(truckBody().isKinematic());
    EXPECT_FALSE(gm().HosePipeFront->activeSelf());
    EXPECT_TRUE(gm().MiniMapRoot()->activeSelf());
  }
}

TEST_F(GameManagerOnFootTest, AfterTheAxePhaseTheFireFighterKeepsTheExtinguisherRole) {
  gm().EnableAxeFireFighter(point_);
  EXPECT_TRUE(gm().AxeInHand->activeSelf());
  // The axe role tilts the camera down by a fixed pitch, on top of the heading from the point.
  EXPECT_NEAR(gm().FireFighterCamera->transform().localEulerAngles().x, 15.115f, 1e-3);
  EXPECT_EQ(gm().InstructionText->text(), "BREAK THE DOOR");
  // Switched on by hand, so that finding it off later proves that DisableAxeFighter hid it.
  gm().AxeButton->SetActive(true);

  // Unlike the other exits this one does not lead back to the truck. It swaps the axe for the
  // extinguisher, and the role has to be left separately afterwards.
  gm().DisableAxeFighter();
  EXPECT_TRUE(gm().FireFighterUsed());
  EXPECT_FALSE(gm().AxeInHand->activeSelf());
  EXPECT_FALSE(gm().AxeButton->activeSelf());
  EXPECT_TRUE(gm().TPSExtinguisher->activeSelf());
  EXPECT_EQ(gm().InstructionText->text(), "EXTINGUISH THE FIRE");

  AllExits();
  EXPECT_FALSE(gm().FireFighterUsed());
  EXPECT_FALSE(truckBody().isKinematic());
}

TEST_F(GameManagerOnFootTest, EachAxePressReEnablesTheColliderHalfASecondAfterThatPress) {
  gm().EnableAxeFireFighter(point_);
  ASSERT_TRUE(axeCollider().enabled());

  // Each press switches the collider off and schedules its own re-enable. With presses at 0 and
  // 0.3 seconds these fall at 0.5 and 0.8.
  gm().btnAxe();
  EXPECT_TRUE(gm().IsAxePressed);
  EXPECT_FALSE(axeCollider().enabled());
  Run(0.3);
  EXPECT_FALSE(axeCollider().enabled());
  gm().btnAxe();  // second press within 0.5 s
  EXPECT_FALSE(axeCollider().enabled());
  Run(0.22);      // 0.52 s after the first press
  EXPECT_TRUE(axeCollider().enabled()) << "the first press's re-enable is not cancelled";
  // Switched off again at 0.52 seconds, so that only the second press's pending re-enable at 0.8
  // can turn it back on by 0.82.
  gm().DisableAxeCollider();
  Run(0.3);       // 0.52 s after the second press
  EXPECT_TRUE(axeCollider().enabled());
}

TEST_F(GameManagerOnFootTest, TheSprayButtonTogglesSprayAndSprayVolume) {
  gm().EnableFireFighter(point_, pickupPoint_);
  // The volume starts off and the interface particles start on, so that both changes made by the
  // button can be seen.
  sprayVolume().SetEnabled(false);
  gm().ExtinguishUIParticles->SetActive(true);

  gm().SprayExtinguisher();
  EXPECT_TRUE(gm().SprayPlaying);
  EXPECT_TRUE(gm().ExtinguisherParticles->isPlaying());
  EXPECT_TRUE(sprayVolume().enabled());

  gm().SprayExtinguisher();
  EXPECT_FALSE(gm().SprayPlaying);
  EXPECT_FALSE(gm().ExtinguisherParticles->isPlaying());
  EXPECT_FALSE(sprayVolume().enabled());
  // Stopping the spray also hides the interface particles, which the button did not switch on
  // itself.
  EXPECT_FALSE(gm().ExtinguishUIParticles->activeSelf());
}

TEST_F(GameManagerOnFootTest, TheHoseWaterButtonShowsTheJetExactlyWhileRunning) {
  gm().EnablePipeFireFighter(point_);
  gm().WaterButton->SetActive(true);
  auto* image = gm().WaterButton->AddComponent<fr::Image>();
  gm().LadderWaterButtonPressed = "pressed";
  gm().LadderWaterButtonUnPressed = "released";
  // The third press shows that the jet can be started again after a stop. The flag, the particles
  // and the button sprite have to change together.
  for (bool running : {true, false, true}) {
    gm().SprayHoseWater();
    EXPECT_EQ(gm().HoseWaterPlaying, running);
    EXPECT_EQ(gm().HoseWaterParticles->activeSelf(), running);
    EXPECT_EQ(image->sprite(), running ? "pressed" : "released");
  }
}

TEST_F(GameManagerOnFootTest, TheHoseEndsInTheFireFightersHandsOnlyForATwoWayConnection) {
  // For a two-way connection the role looks below HosePipeFront for the body to attach, so this
  // one sits on a child object.
  fr::GameObject* nozzleEnd = world().CreateObject("NozzleEnd", gm().HosePipeFront.Get());
  auto* handBody = nozzleEnd->AddComponent<fr::RigidBody>();
  fr::GameObject* hose = world().CreateObject("Hose");
  hose->SetActive(false);
  gm().WaterPipe = hose;
  auto* ownBody = world().CreateObject("HoseStart")->AddComponent<fr::RigidBody>();
  auto* connection = hose->AddComponent<fr::RopeConnection>();
  gm().ConnectionPoints = {fr::Ref<fr::Component>(connection)};
  for (auto type : {fr::RopeConnectionType::PinRopeToTransform, fr::RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope}) {
    const bool twoWay = type == fr::RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope;
    SCOPED_TRACE(twoWay);
    connection->type = type;
    // Restored in each pass, so that a changed body can only come from the role switch just made.
    // A pinned connection must keep it.
    connection->rigidbody = ownBody;
    gm().EnablePipeFireFighter(point_);
    EXPECT_EQ(connection->rigidbody.Get(), twoWay ? handBody : ownBody);
    EXPECT_TRUE(gm().HosePipeFront->activeSelf());
    EXPECT_TRUE(hose->activeSelf());
    // Hides the hose again, which gives the next connection type the same starting state.
    gm().DisablePipeFireFighter();
    EXPECT_FALSE(hose->activeSelf());
  }
}

TEST_F(GameManagerOnFootTest, ExitingTheExtinguisherRoleWithoutRemoteTruckWaterLogsItsText) {
  gm().RCTruckWater.Reset();
  gm().EnableFireFighter(point_, pickupPoint_);
  // Opened after the role has been entered, so the captured error belongs to the exit.
  fr::LogCapture cap;
  gm().DisableFireFighter();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "RCTruckWater Not Assigned in GameManager"));
  // The missing object costs only its own step: the role is still left.
  EXPECT_FALSE(gm().FireFighterUsed());
}

TEST_F(GameManagerOnFootTest, AMissingCameraAndMinimapAreLoggedAndTheSwitchGoesOn) {
  // Both are removed before the switch. Each gap logs its own text, and the steps after it must
  // still run.
  gm().FireFighterCamera.Reset();
  gm().MiniMap.Reset();
  fr::LogCapture cap;
  gm().EnableFireFighter(point_, pickupPoint_);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Fire Fighter Cam Not Assigned"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Minimap Not Assigned"));
  EXPECT_TRUE(gm().FireFighterUsed());
  EXPECT_TRUE(gm().FPSPlayer->activeSelf());
}

TEST_F(GameManagerOnFootTest, TheFireSliderShowsTheExtinguishedShare) {
  // The argument is the share of fire that remains, so 0.25 fills the slider to 0.75. The final
  // 1.0 checks that a new fire brings it back to 0.
  for (float remaining : {1.0f, 0.25f, 0.0f, 1.0f}) {
    gm().FillFireSlider(remaining);
    EXPECT_FLOAT_EQ(gm().FireSlider->value(), 1.0f - remaining);
  }
  gm().FireSlider.Reset();
  gm().FillFireSlider(0.5f);  // a missing slider is skipped
}

TEST_F(GameManagerOnFootTest, LevelCompleteInTheExtinguisherRoleCelebratesOnTheFireFighter) {
  gm().EnableFireFighter(point_, pickupPoint_);
  // Started on purpose, so that the stopped spray at the end shows that completion ends it.
  gm().SprayExtinguisher();
  gm().LevelComplete();
  EXPECT_EQ(gm().VictoryParticles->transform().parent(), &gm().FPSPlayerCharacter->transform());
  EXPECT_EQ(gm().VictoryParticles->transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
  // The fire fighter faces the point (90 degrees about the vertical); the effect stays upright.
  ASSERT_GT(std::abs(gm().FPSPlayerCharacter->transform().eulerAngles().y), 1.0f);
  // This is the world rotation, not the local one, because the parent is turned by 90 degrees. No
  // rotation means w = 1 or w = -1 with x, y and z at zero, hence the absolute value.
  const glm::quat rotation = gm().VictoryParticles->transform().rotation();
  EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(glm::vec3(rotation.x, rotation.y, rotation.z)), 0.0f, 1e-4f);
  EXPECT_TRUE(gm().VictoryParticles->activeSelf());
  // The fire fighter is moved below the level object, so it disappears together with the level
  // when the reward deactivates it.
  EXPECT_EQ(gm().FPSPlayer->transform().parent(), &m_->levels->Active()->transform());
  EXPECT_FALSE(gm().ExtinguisherParticles->isPlaying());
  EXPECT_FALSE(gm().FPSCanvas->activeSelf());
}

TEST_F(GameManagerOnFootTest, PickingTheThirdPersonExtinguisherShowsIt) {
  // Called straight from the truck, so showing this extinguisher does not depend on having entered
  // a role.
  gm().PickTPSExtinguisher();
  EXPECT_TRUE(gm().TPSExtinguisher->activeSelf());
}

}  // namespace
}  // namespace game::test
