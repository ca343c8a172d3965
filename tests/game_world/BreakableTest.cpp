/*
 * Checks a door that gives way to axe blows. A blow counts when an object with the weapon tag
 * enters the doorway's trigger while the game manager's IsAxePressed flag is set; it uses up the
 * flag, lowers NumberofHits and shifts the damage picture. The last blow hides the door and sets
 * the hostage running, and one and a half seconds later the fire fighter is moved to his spot and
 * the next destination appears. The fixture builds that scene around one doorway, and the tests
 * drive it with Swing for blows and Run or Step for time.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FireWorldTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Breakable.h"
#include "game/world/CameraShake.h"

namespace game::test {
namespace {

class BreakableTest : public FireWorldTest {
 protected:
  void SetUp() override {
    FireWorldTest::SetUp();
    gm_ = MakeGameManager();
    gm_->FPSPlayerCharacter = Object("FireFighterCharacter", glm::vec3(-3.0f, 0.0f, 0.0f));
    // What the handover switches on starts hidden and what it switches off starts visible, so each
    // change can be seen.
    gm_->FireFighterNavigator = Hidden("FireFighterNavigator");
    gm_->AxeInHand = Object("AxeInHand");
    gm_->AxeButton = Object("AxeButton");
    gm_->TPSExtinguisher = Hidden("TPSExtinguisher");

    fr::GameObject* doorway = TriggerAt("Doorway");
    door_ = doorway->AddComponent<Breakable>();
    fr::GameObject* intact = Object("IntactDoor", glm::vec3(0.0f), doorway);
    door_->ObjectToDestroy = intact;
    auto* mesh = intact->AddComponent<fr::MeshRenderer>();
    shared_ = std::make_shared<fr::Material>("Glass");
    mesh->SetSharedMaterial(shared_);
    // A second pane uses the same material, so damage to this door must not be written into
    // shared_.
    Object("OtherPane")->AddComponent<fr::MeshRenderer>()->SetSharedMaterial(shared_);
    door_->DoorMesh = mesh;

    auto controller = std::make_shared<fr::AnimatorController>("Hostage");
    // The door plays the running state on the hostage when it breaks, so the controller has to
    // contain it.
    controller->AddState("Idle", 1.0f, true).AddState(Constants::RunningAnimation, 1.0f, true);
    fr::Animator* hostage = Object("Hostage", glm::vec3(0.0f, 0.0f, 3.0f))->AddComponent<fr::Animator>();
    hostage->SetController(controller);
    door_->Hostage = hostage;

    fr::GameObject* spot = Object("FighterSpot", glm::vec3(5.0f, 0.0f, 3.0f));
    spot->transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    door_->FireFighterTransform = spot;
    door_->FireFighterDestination = Hidden("NextDestination");

    axe_ = Body("Axe", Constants::WeaponTag);
    Step();
  }
  // One swing: the axe button (optionally) raises the flag, the axe enters the door and leaves.
  void Swing(bool pressed = true, fr::GameObject* tool = nullptr) {
    // Swing sets the flag but does not clear it, so afterwards the flag tells whether the door
    // used the blow up.
    if (pressed) gm_->IsAxePressed = true;
    fr::GameObject* t = tool ? tool : axe_;
    t->transform().SetPosition(glm::vec3(0.0f));
    Step();
    // Leaving the trigger and stepping once more ends the contact, so that the next Swing is a new
    // entry and not a continued overlap.
    t->transform().SetPosition(Away());
    Step();
  }
  // Reads the material the door's renderer holds now. After a counted blow this is the door's own
  // copy, so it can differ from shared_.
  glm::vec2 Offset() const { return door_->DoorMesh->sharedMaterial()->mainTextureOffset(); }

  GameManager* gm_ = nullptr;
  Breakable* door_ = nullptr;
  std::shared_ptr<fr::Material> shared_;
  fr::GameObject* axe_ = nullptr;
};

TEST_F(BreakableTest, AnAxeWithoutThePressedFlagOrAnotherObjectDoesNothing) {
  MakeSoundManager();
  fr::LogCapture cap;
  Swing(false);
  fr::GameObject* hand = Body("Hand", Constants::PlayerTag);
  Swing(true, hand);
  EXPECT_EQ(door_->NumberofHits, 2);
  EXPECT_EQ(Offset(), glm::vec2(0.0f));
  // Neither attempt uses up the flag: the first never set it, and the second came from an object
  // with the wrong tag.
  EXPECT_TRUE(gm_->IsAxePressed);
  EXPECT_TRUE(door_->ObjectToDestroy->activeSelf());
  EXPECT_EQ(ErrorsStartingWith(cap, "Number Of Hits"), 0);
  EXPECT_EQ(ErrorsStartingWith(cap, "Glass Break Sound"), 0);
}

TEST_F(BreakableTest, TwoBlowsBreakTheDoorAndTheFireFighterIsHandedBackAfterOneAndAHalfSeconds) {
  MakeSoundManager();
  fr::LogCapture cap;
  Swing();
  EXPECT_EQ(door_->NumberofHits, 1);
  EXPECT_EQ(Offset(), glm::vec2(0.72f, 0.0f));
  EXPECT_EQ(shared_->mainTextureOffset(), glm::vec2(0.0f));  // the shared glass stays whole
  EXPECT_FALSE(gm_->IsAxePressed);
  EXPECT_TRUE(door_->ObjectToDestroy->activeSelf());
  // The message carries the count from before the blow, so the first one reads 2 although
  // NumberofHits is already 1.
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "Number Of Hits : 2"));
  EXPECT_EQ(ErrorsStartingWith(cap, "Glass Break Sound"), 1);

  Swing();
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "Number Of Hits : 1"));
  EXPECT_EQ(ErrorsStartingWith(cap, "Glass Break Sound"), 2);
  EXPECT_TRUE(door_->IsBroken);
  EXPECT_FALSE(gm_->IsAxePressed);
  EXPECT_TRUE(door_->Hostage->applyRootMotion);
  EXPECT_TRUE(door_->Hostage->IsInState(Constants::RunningAnimation));
  EXPECT_FALSE(door_->ObjectToDestroy->activeSelf());

  // Not yet handed back.
  Run(1.3);
  EXPECT_TRUE(Near(gm_->FPSPlayerCharacter->transform().position(), glm::vec3(-3.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(gm_->FireFighterNavigator->activeSelf());
  EXPECT_FALSE(door_->FireFighterDestination->activeSelf());
  // Until the handover the door is only inactive; the object itself still exists.
  EXPECT_TRUE(door_->ObjectToDestroy);

  // The step after the break and the 1.3 s above come to about 1.32 s, short of the 1.5 s delay;
  // another 0.3 s goes past it.
  Run(0.3);
  fr::Transform& fighter = gm_->FPSPlayerCharacter->transform();
  EXPECT_TRUE(Near(fighter.position(), glm::vec3(5.0f, 0.0f, 3.0f)));
  EXPECT_TRUE(Near(fighter.eulerAngles(), glm::vec3(0.0f, 90.0f, 0.0f)));
  EXPECT_TRUE(gm_->FireFighterNavigator->activeSelf());
  EXPECT_TRUE(door_->FireFighterDestination->activeSelf());
  EXPECT_FALSE(door_->ObjectToDestroy);
  // The controller put the axe away and gave the extinguisher back.
  EXPECT_FALSE(gm_->AxeInHand->activeSelf());
  EXPECT_FALSE(gm_->AxeButton->activeSelf());
  EXPECT_TRUE(gm_->TPSExtinguisher->activeSelf());
}

// Feedback: a blow that leaves the door standing flashes it for a moment; the break shakes the
// main camera, which comes back to where its rig holds it.
TEST_F(BreakableTest, ABlowFlashesTheDoorAndTheBreakShakesTheMainCamera) {
  fr::GameObject* pivot = Object("Pivot", glm::vec3(0.0f, 2.0f, -6.0f));
  fr::GameObject* cam = world().CreateObject("Main Camera", pivot);
  cam->tag = Constants::MainCameraTag;
  cam->AddComponent<fr::Camera>();
  const glm::vec3 rest(0.5f, 0.3f, -3.0f);
  // The rest position is not zero, so a shake that returned the camera to its parent's origin
  // would be noticed.
  cam->transform().SetLocalPosition(rest);
  auto glow = [this] { return door_->DoorMesh->material()->GetColor(fr::Material::kEmissionColor); };

  Swing();
  EXPECT_EQ(glow(), Breakable::HitFlashColor);
  Run(0.2);
  EXPECT_EQ(glow(), glm::vec4(0.0f));
  EXPECT_EQ(cam->GetComponent<CameraShake>(), nullptr);  // no shake while the door stands

  Swing();
  ASSERT_TRUE(door_->IsBroken);
  auto* shake = cam->GetComponent<CameraShake>();
  ASSERT_NE(shake, nullptr);
  float furthest = 0.0f;
  // The largest offset over ten steps is kept, because a single sample could catch the camera just
  // as it passes its rest place.
  for (int i = 0; i < 10; ++i) {
    Step();
    furthest = std::max(furthest, glm::length(cam->transform().localPosition() - rest));
  }
  EXPECT_GT(furthest, 0.02f);
  // An offset of full size on all three axes has a length of about 1.73 times that size, so 1.8
  // leaves a little room.
  EXPECT_LE(furthest, Breakable::BreakShakeMetres * 1.8f);
  // The rig moves meanwhile; the camera stays on it and settles at its rest place.
  pivot->transform().SetPosition(glm::vec3(4.0f, 2.0f, -6.0f));
  Run(Breakable::BreakShakeSeconds + 0.1);
  EXPECT_TRUE(Near(cam->transform().localPosition(), rest));
  EXPECT_TRUE(Near(cam->transform().position(), glm::vec3(4.5f, 2.3f, -9.0f)));
}

TEST_F(BreakableTest, ABrokenDoorIgnoresLaterBlows) {
  Swing();
  Swing();
  ASSERT_TRUE(door_->IsBroken);
  fr::LogCapture cap;
  Swing();
  // The count stays at 0 and does not go negative.
  EXPECT_EQ(door_->NumberofHits, 0);
  EXPECT_TRUE(gm_->IsAxePressed);  // the flag stays for whoever counts the next blow
  EXPECT_EQ(ErrorsStartingWith(cap, "Number Of Hits"), 0);
  Run(1.6);
  // The handover is over by now. Moving the fighter and hiding the navigator again shows whether
  // it repeats, since that would undo both.
  gm_->FPSPlayerCharacter->transform().SetPosition(glm::vec3(9.0f, 0.0f, 0.0f));
  gm_->FireFighterNavigator->SetActive(false);
  Run(2.0);
  EXPECT_TRUE(Near(gm_->FPSPlayerCharacter->transform().position(), glm::vec3(9.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(gm_->FireFighterNavigator->activeSelf());
}

// A door set up with more blows shows the lighter damage picture first.
TEST_F(BreakableTest, TheDamagePictureFollowsTheBlowsLeft) {
  door_->NumberofHits = 3;
  fr::LogCapture cap;
  // From three blows, the first leaves 2 and shows offset 0.38, the second leaves 1 and shows
  // 0.72, and the third breaks the door.
  const std::vector<glm::vec2> offsets = {{0.38f, 0.0f}, {0.72f, 0.0f}};
  for (size_t i = 0; i < offsets.size(); ++i) {
    Swing();
    EXPECT_EQ(Offset(), offsets[i]) << "blow " << i + 1;
    EXPECT_FALSE(door_->IsBroken);
  }
  Swing();
  EXPECT_TRUE(door_->IsBroken);
  EXPECT_EQ(ErrorsStartingWith(cap, "Number Of Hits"), 3);
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "Number Of Hits : 3"));
}

TEST_F(BreakableTest, WithoutTheFireMissionControllerNoBlowCounts) {
  world().Destroy(&gm_->gameObject());
  // The step lets the destruction take effect before Instance is checked.
  Step();
  ASSERT_FALSE(GameManager::Instance);
  // The flag must not be raised here: gm_ points to the destroyed controller, and Swing(true)
  // would write through it.
  Swing(false);
  EXPECT_EQ(door_->NumberofHits, 2);
  EXPECT_TRUE(door_->ObjectToDestroy->activeSelf());
}

}  // namespace
}  // namespace game::test
