/*
 * Checks that the drone controls are revealed one by one, each with its own hint, and that
 * finishing the tutorial is remembered in the preferences. Make builds everything under a hidden
 * canvas; a test then activates the canvas and steps a frame to start the tutorial. Calls to the
 * Show methods stand for the player's presses, and Run covers the two-second wait before the next
 * control appears.
 */
#include <gtest/gtest.h>

#include "GuidanceTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/guidance/DroneTutorial.h"

namespace game::test {
namespace {

class DroneTutorialTest : public GuidanceTest {
 protected:
  // The drone canvas (hidden until the drone is taken over) with its three controls hidden, the
  // pointer, the instruction and one placement per step with its own anchors and size.
  DroneTutorial* Make() {
    // The canvas stays hidden while the lists below are filled, so the tutorial does not start on
    // half-built data. A preference that matters at the start must be set before the canvas is
    // activated.
    canvas_ = Hidden("DroneCanvas");
    tutorial_ = Object("DroneTutorial", glm::vec3(0.0f), canvas_)->AddComponent<DroneTutorial>();
    for (const char* name : {"Up", "Joystick", "Spray"}) {
      fr::GameObject* button = Hidden(name, canvas_);
      tutorial_->Buttons.push_back(button);
      fr::RectTransform* place = Object(std::string(name) + "Place", glm::vec3(0.0f), canvas_)
                                     ->AddComponent<fr::RectTransform>();
      // k is the count before this placement is added: 0, 1, 2. The left anchors become 0.1, 0.4
      // and 0.7 and the widths 40, 50 and 60, so a pointer left at the wrong step cannot pass
      // ExpectHintAt.
      const float k = static_cast<float>(tutorial_->PointerPositions.size());
      place->SetAnchors(glm::vec2(0.1f + k * 0.3f, 0.2f), glm::vec2(0.15f + k * 0.3f, 0.25f));
      place->SetSizeDelta(glm::vec2(40.0f + 10.0f * k, 50.0f));
      tutorial_->PointerPositions.push_back(place);
      tutorial_->Instructions.push_back(std::string("STEP ") + name);
    }
    fr::GameObject* pointer = Hidden("Pointer", canvas_);
    tutorial_->PointerImage = pointer->AddComponent<fr::RectTransform>();
    // Any scale other than 1 would do: ExpectHintAt wants 1, so it passes only if the tutorial
    // resets the scale.
    pointer->transform().SetLocalScale(glm::vec3(3.0f));
    tutorial_->InfoText = Hidden("Info", canvas_)->AddComponent<fr::Text>();
    return tutorial_;
  }
  bool Shown(int i) const { return tutorial_->Buttons[static_cast<size_t>(i)]->activeSelf(); }
  // True only when text and pointer are both shown. A false result can mean that just one is
  // hidden, so the tests of the ended tutorial check the two separately.
  bool HintShown() const {
    return tutorial_->InfoText->gameObject().activeSelf() && tutorial_->PointerImage->gameObject().activeSelf();
  }
  // The hint shows step `i`: the pointer has its placement's anchors, size and scale 1, the text its instruction.
  void ExpectHintAt(int i) const {
    const fr::RectTransform& place = *tutorial_->PointerPositions[static_cast<size_t>(i)];
    const fr::RectTransform& pointer = *tutorial_->PointerImage;
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(pointer.anchorMin(), place.anchorMin());
    EXPECT_EQ(pointer.anchorMax(), place.anchorMax());
    EXPECT_EQ(pointer.sizeDelta(), place.sizeDelta());
    EXPECT_EQ(pointer.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(tutorial_->InfoText->text(), tutorial_->Instructions[static_cast<size_t>(i)]);
  }

  fr::GameObject* canvas_ = nullptr;
  DroneTutorial* tutorial_ = nullptr;
};

TEST_F(DroneTutorialTest, TheControlsComeOneAtATimeInTheirOrderAndTheSprayEndsTheTutorialForGood) {
  Make();
  canvas_->SetActive(true);
  Step();
  EXPECT_EQ(DroneTutorial::Instance.Get(), tutorial_);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  ExpectHintAt(0);

  // The old hint must go within this call, as no frame runs before the check.
  tutorial_->ShowJoystickTutorial();
  EXPECT_FALSE(HintShown());
  Run(1.9);
  EXPECT_FALSE(Shown(1));
  Run(0.2);
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  ExpectHintAt(1);

  tutorial_->ShowSprayTutorial();
  Run(2.1);
  EXPECT_TRUE(Shown(2));
  ExpectHintAt(2);

  tutorial_->DisableTutorial();
  EXPECT_EQ(prefs().GetInt(Constants::DroneTutorialKey, 0), 2);
  EXPECT_FALSE(tutorial_->InfoText->gameObject().activeSelf());
  EXPECT_FALSE(tutorial_->PointerImage->gameObject().activeSelf());
  EXPECT_FALSE(tutorial_->enabled());
  EXPECT_FALSE(DroneTutorial::Instance);
}

TEST_F(DroneTutorialTest, PressingUpTwiceRevealsTheJoystickOnceTwoSecondsAfterTheFirstPress) {
  Make();
  canvas_->SetActive(true);
  Step();
  tutorial_->ShowJoystickTutorial();
  Run(1.0);
  tutorial_->ShowJoystickTutorial();
  // This is 2.1 s after the first press but only 1.1 s after the second, so a wait restarted by
  // the second press would not be over yet.
  Run(1.1);
  EXPECT_TRUE(Shown(1));
  // No second reveal follows from the second press.
  tutorial_->Buttons[1]->SetActive(false);
  // A reveal owed to the second press would come 3 s after the first; this runs to 5.1 s. The
  // button was hidden by hand, so such a reveal would be seen.
  Run(3.0);
  EXPECT_FALSE(Shown(1));
}

TEST_F(DroneTutorialTest, ASecondDroneMissionAfterTheTutorialShowsEveryControlAndNoPointer) {
  // 2 is the value DisableTutorial stores, as the first test checks.
  prefs().SetInt(Constants::DroneTutorialKey, 2);
  Make();
  canvas_->SetActive(true);
  Step();
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(tutorial_->InfoText->gameObject().activeSelf());
  EXPECT_FALSE(tutorial_->PointerImage->gameObject().activeSelf());
  EXPECT_FALSE(tutorial_->enabled());
  EXPECT_FALSE(DroneTutorial::Instance);
}

TEST_F(DroneTutorialTest, TheSprayEndsTheTutorialOnlyOnce) {
  Make();
  canvas_->SetActive(true);
  Step();
  tutorial_->DisableTutorial();
  // 7 is neither the default 0 nor the stored 2, so a second ending that wrote the key again would
  // overwrite it.
  prefs().SetInt(Constants::DroneTutorialKey, 7);
  tutorial_->DisableTutorial();
  EXPECT_EQ(prefs().GetInt(Constants::DroneTutorialKey, 0), 7);
}

TEST_F(DroneTutorialTest, LeavingTheDroneDuringARevealShowsThatControlWhenTheDroneIsBack) {
  Make();
  canvas_->SetActive(true);
  Step();
  tutorial_->ShowJoystickTutorial();
  Run(1.0);
  canvas_->SetActive(false);
  // The canvas goes off halfway through the two-second wait and stays off beyond its end. No frame
  // runs after it returns, so the reveal has to happen during the activation itself.
  Run(3.0);
  canvas_->SetActive(true);
  EXPECT_TRUE(Shown(1));
  ExpectHintAt(1);
}

TEST_F(DroneTutorialTest, TheDroneControlsReachTheTutorialOnlyWhileItRuns) {
  Make();
  canvas_->SetActive(true);
  Step();
  tutorial_->DisableTutorial();
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  std::string problem;
  // Calling by name goes through the type registry instead of straight to the method. The call
  // must report success and still change nothing: after 3 s, longer than the reveal wait, the
  // joystick is hidden and UpInteracted is unset.
  ASSERT_TRUE(reg.CallOp(*tutorial_, "ShowJoystickTutorial", fr::Value(), problem)) << problem;
  Run(3.0);
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(tutorial_->UpInteracted);
}

}  // namespace
}  // namespace game::test
