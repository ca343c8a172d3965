/*
 * Checks a text that types itself into a briefing box and then reveals a start button. Typing()
 * builds the box hidden, and activating box_ starts a run: the text is emptied, a quarter second
 * of game time passes, then one letter falls due per LetterPause of real time. Hiding the box
 * halfway puts the whole message back into the text, so the next showing can start over. Most
 * tests measure the run with UntilButton and compare it with 0.25 s plus letters times pause.
 */
#include <gtest/gtest.h>

#include "GuidanceTestSupport.h"
#include "engine/ui/Text.h"
#include "game/guidance/AutoType.h"

namespace game::test {
namespace {

class AutoTypeTest : public GuidanceTest {
 protected:
  // A briefing box, shown by the test, holding the text and its start button.
  AutoType* Typing(const std::string& message, float pause) {
    // The box starts hidden so that the component does not begin before its text, pause and button
    // are set below.
    box_ = Hidden("Briefing");
    fr::GameObject* line = Object("Instruction", glm::vec3(0.0f), box_);
    text_ = line->AddComponent<fr::Text>();
    text_->SetText(message);
    type_ = line->AddComponent<AutoType>();
    type_->TextComponent = text_;
    type_->LetterPause = pause;
    button_ = Object("StartButton", glm::vec3(0.0f), box_);
    type_->StartButton = button_;
    return type_;
  }
  // Seconds from now until the start button shows (frames of 0.02 s), at most `limit`.
  double UntilButton(double limit) {
    // If the button never appears, the loop still ends and returns about `limit`, which then fails
    // the caller's comparison.
    double t = 0.0;
    while (!button_->activeSelf() && t < limit) {
      Step();
      t += 0.02;
    }
    return t;
  }

  fr::GameObject* box_ = nullptr;
  fr::GameObject* button_ = nullptr;
  fr::Text* text_ = nullptr;
  AutoType* type_ = nullptr;
};

TEST_F(AutoTypeTest, FortyLettersAtAFifthOfASecondShowTheButtonAfterEightAndAQuarterSecondsEachTime) {
  const std::string message(40, 'A');
  Typing(message, 0.2f);
  // The second round shows that a finished run, which leaves Message empty, can be typed again in
  // full from the text element.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    box_->SetActive(true);
    EXPECT_FALSE(button_->activeSelf());
    EXPECT_EQ(text_->text(), "");
    EXPECT_EQ(type_->Message, message);
    const double shown = UntilButton(20.0);
    // 0.25 s of delay plus 40 letters at 0.2 s make 8.25 s.
    EXPECT_NEAR(shown, 8.25, 0.1);
    EXPECT_EQ(text_->text(), message);
    EXPECT_EQ(type_->Message, "");
    box_->SetActive(false);
  }
}

TEST_F(AutoTypeTest, TypingGoesOnInRealTimeWhileTheGameIsFrozen) {
  Typing("PAUSED BUT TYPING", 0.1f);
  box_->SetActive(true);
  Run(0.3);  // the start delay is game time
  world().time().timeScale = 0.0f;
  // Of the 0.3 s already run, 0.25 s went to the delay and 0.05 s to typing, so 17 letters at 0.1
  // s leave 1.65 s.
  EXPECT_NEAR(UntilButton(10.0), 17 * 0.1 - 0.05, 0.1);
  EXPECT_EQ(text_->text(), "PAUSED BUT TYPING");
}

TEST_F(AutoTypeTest, TheStartDelayIsGameTimeSoAFrozenGameHoldsTheFirstLetter) {
  Typing("HELD", 0.1f);
  world().time().timeScale = 0.0f;
  box_->SetActive(true);
  Run(3.0);
  EXPECT_EQ(text_->text(), "");
  EXPECT_FALSE(button_->activeSelf());
  world().time().timeScale = 1.0f;
  // The frozen 3 s used up none of the delay: all 0.25 s are still to come, then four letters at
  // 0.1 s.
  EXPECT_NEAR(UntilButton(5.0), 0.25 + 0.4, 0.1);
}

TEST_F(AutoTypeTest, SlowFramesTypeEveryLetterThatFellDueSoTheTextKeepsItsRealTime) {
  const std::string message(30, 'B');
  Typing(message, 0.03f);
  box_->SetActive(true);
  double t = 0.0;
  while (!button_->activeSelf() && t < 10.0) {
    // A 0.1 s frame spans about three letters at 0.03 s. Typing one letter per frame would need 3
    // s instead of the expected 1.15 s.
    world().Step(0.1);
    t += 0.1;
  }
  EXPECT_NEAR(t, 0.25 + 30 * 0.03, 0.2);
  EXPECT_EQ(text_->text(), message);
}

TEST_F(AutoTypeTest, AnEmptyTextShowsTheButtonAfterAQuarterSecond) {
  Typing("", 0.2f);
  box_->SetActive(true);
  EXPECT_NEAR(UntilButton(5.0), 0.25, 0.05);
}

TEST_F(AutoTypeTest, HiddenMidWayItKeepsTheWholeMessageAndTypesAllOfItAgain) {
  Typing("HOLD THE LINE", 0.1f);
  box_->SetActive(true);
  Run(0.6);
  ASSERT_FALSE(text_->text().empty());
  ASSERT_NE(text_->text(), "HOLD THE LINE");
  box_->SetActive(false);
  EXPECT_EQ(text_->text(), "HOLD THE LINE");
  box_->SetActive(true);
  UntilButton(5.0);
  EXPECT_EQ(text_->text(), "HOLD THE LINE");
}

TEST_F(AutoTypeTest, ItTypesWholeCharactersOfAnUtf8Text) {
  // The literals are split because a hex escape takes every hex digit that follows; joined, the b
  // and e of "ber" would become part of it.
  Typing("\xC3\x9C" "ber \xE2\x86\x92 \xF0\x9F\x94\xA5", 0.1f);  // "Über → 🔥"
  box_->SetActive(true);
  // Just past the delay one character is visible, and it is two bytes long. Cutting by bytes would
  // show half of it.
  Run(0.26);
  EXPECT_EQ(text_->text(), "\xC3\x9C");
  UntilButton(5.0);
  EXPECT_EQ(text_->text(), "\xC3\x9C" "ber \xE2\x86\x92 \xF0\x9F\x94\xA5");
}

TEST_F(AutoTypeTest, WithoutATextElementItSaysSoAndStillShowsTheButton) {
  Typing("X", 0.1f);
  type_->TextComponent.Reset();
  fr::LogCapture cap;
  box_->SetActive(true);
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "AutoType TextComponent Not Assigned on Instruction!!!"));
  // No frame has run yet, so the activation itself must reveal the button; otherwise the player
  // would be stuck in the briefing.
  EXPECT_TRUE(button_->activeSelf());
}

TEST_F(AutoTypeTest, AFastTypedLineStaysReadableForSixHundredthsOfASecondPerLetter) {
  Typing(std::string(100, 'A'), 0.01f);  // typed in 1 s, read in 6 s
  box_->SetActive(true);
  EXPECT_NEAR(AutoType::ReadingLeftIn(world()), 0.25 + 6.0, 0.05);  // before the first letter
  for (int i = 0; i < 50; ++i) Step();  // 1 s
  // The reading time runs from the first letter: of the 1 s passed, 0.25 s was delay, which leaves
  // 6 - 0.75 = 5.25 s.
  EXPECT_NEAR(type_->ReadingLeft(), 6.0 - 0.75, 0.05);
  for (int i = 0; i < 300; ++i) Step();  // 6 s more
  EXPECT_EQ(AutoType::ReadingLeftIn(world()), 0.0);
  EXPECT_EQ(text_->text(), std::string(100, 'A'));
  box_->SetActive(true);
  box_->SetActive(false);
  EXPECT_EQ(AutoType::ReadingLeftIn(world()), 0.0);  // nothing shown, nothing to read
}

}  // namespace
}  // namespace game::test
