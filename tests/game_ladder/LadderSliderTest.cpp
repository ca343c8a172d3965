// Slider-driven ladder parts: LadderHandling (one element of a position or rotation, limits
// tested before the step, speed by sign only, release and reset) and LadderMovement (second
// stage first, then the third; retracting in the reverse order).
#include <gtest/gtest.h>

#include "LadderTestSupport.h"
#include "game/world/LadderHandling.h"
#include "game/world/LadderMovement.h"

namespace game::laddertest {
namespace {

using Behaviour = LadderHandling::ChangeBehaviour;
using Axis = LadderHandling::ChangeAxis;

class LadderSliderTest : public LadderTest {
 protected:
  LadderHandling* MakePart(fr::Slider* slider, Behaviour behaviour, Axis axis, std::vector<float> start,
                           float ratio, float min, float max) {
    auto* part = Object("Part")->AddComponent<LadderHandling>();
    part->behaviour = behaviour;
    part->change_axis = axis;
    part->axis = std::move(start);
    part->slider_info = {slider, ratio, min, max};
    return part;
  }
};

TEST_F(LadderSliderTest, DraggedSliderStepsByChangeRatioWhateverItsDeflection) {
  for (float pixels : {20.0f, 90.0f}) {
    SCOPED_TRACE(pixels);
    MakeSound();
    fr::Slider* slider = MakeSlider();
    LadderHandling* part = MakePart(slider, Behaviour::Position, Axis::y, {1.0f, 2.0f, 3.0f}, 0.25f, -10.0f, 10.0f);
    Steps(1);
    DragSlider(*slider, pixels);
    EXPECT_GT(slider->value(), 0.0f);
    EXPECT_TRUE(part->drag_begin);
    EXPECT_TRUE(CranePlaying());
    Steps(8);
    EXPECT_FLOAT_EQ(part->temp, 4.0f);
    EXPECT_TRUE(Near(part->transform().localPosition(), {1.0f, 4.0f, 3.0f}));

    // Release: the slider goes back to 0, the crane stops, nothing moves any more.
    ReleaseSlider(*slider);
    EXPECT_FALSE(part->drag_begin);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(CranePlaying());
    Steps(5);
    EXPECT_FLOAT_EQ(part->temp, 4.0f);

    DragSlider(*slider, -pixels);
    Steps(2);
    EXPECT_FLOAT_EQ(part->temp, 3.5f);
    ReleaseSlider(*slider);
    world().Destroy(&part->gameObject());
    world().Destroy(&slider->gameObject());
    world().Destroy(&SoundManager::Instance->gameObject());
    Steps(1);
  }
}

struct LimitCase {
  const char* name;
  Behaviour behaviour;
  Axis axis;
  float ratio;
  float drag;  // slider pixels
  float expected;
};

TEST_F(LadderSliderTest, LimitsAreTestedBeforeTheStep) {
  const LimitCase cases[] = {
      {"position x by 1 stops at the max", Behaviour::Position, Axis::x, 1.0f, 50.0f, 10.0f},
      {"position x by 4 passes the max by less than a step", Behaviour::Position, Axis::x, 4.0f, 50.0f, 12.0f},
      {"rotation z by 3 to the min", Behaviour::Rotation, Axis::z, 3.0f, -50.0f, -12.0f},
      {"rotation y by 5 to the max", Behaviour::Rotation, Axis::y, 5.0f, 50.0f, 10.0f},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    fr::Slider* slider = MakeSlider();
    LadderHandling* part = MakePart(slider, c.behaviour, c.axis, {0.0f, 0.0f, 0.0f}, c.ratio, -10.0f, 10.0f);
    Steps(1);
    DragSlider(*slider, c.drag);
    Steps(40);
    EXPECT_FLOAT_EQ(part->temp, c.expected);
    glm::vec3 values(0.0f);
    values[static_cast<int>(c.axis)] = c.expected;
    EXPECT_FLOAT_EQ(part->axis[static_cast<size_t>(c.axis)], c.expected);
    if (c.behaviour == Behaviour::Rotation)
      EXPECT_TRUE(HasEuler(part->gameObject(), values));
    else
      EXPECT_TRUE(Near(part->transform().localPosition(), values));
    ReleaseSlider(*slider);
    world().Destroy(&part->gameObject());
    world().Destroy(&slider->gameObject());
    Steps(1);
  }
}

TEST_F(LadderSliderTest, ResetValuesPutsTheElementBackAndLeavesTheSlider) {
  fr::Slider* slider = MakeSlider();
  LadderHandling* part = MakePart(slider, Behaviour::Rotation, Axis::x, {-5.0f, 30.0f, 0.0f}, 2.0f, -40.0f, 40.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(part->reset_value, -5.0f);
  DragSlider(*slider, -60.0f);
  Steps(5);
  EXPECT_FLOAT_EQ(part->temp, -15.0f);
  const float sliderValue = slider->value();

  part->ResetValues();
  EXPECT_FALSE(part->drag_begin);
  EXPECT_FLOAT_EQ(part->temp, -5.0f);
  EXPECT_TRUE(HasEuler(part->gameObject(), {-5.0f, 30.0f, 0.0f}));
  EXPECT_FLOAT_EQ(slider->value(), sliderValue);
  Steps(5);  // the drag was ended by the reset
  EXPECT_FLOAT_EQ(part->temp, -5.0f);
}

TEST_F(LadderSliderTest, WithoutSliderThePartNeverMoves) {
  LadderHandling* part = MakePart(nullptr, Behaviour::Position, Axis::z, {0.0f, 0.0f, 7.0f}, 1.0f, 0.0f, 20.0f);
  Steps(1);
  part->SliderDrag(true);
  Steps(5);
  EXPECT_FLOAT_EQ(part->temp, 7.0f);
  part->SliderDrag(false);
  EXPECT_FALSE(part->drag_begin);
}

TEST_F(LadderSliderTest, AnAxisWithoutThreeValuesIsReportedAndTheGameGoesOn) {
  fr::LogCapture cap;
  fr::Slider* slider = MakeSlider();
  LadderHandling* part = MakePart(slider, Behaviour::Position, Axis::z, {1.0f, 2.0f}, 1.0f, 0.0f, 20.0f);
  part->gameObject().name = "Boom";
  Steps(1);
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "LadderHandling on Boom: axis needs exactly 3 values, has 2; the part does not move"));
  DragSlider(*slider, 50.0f);
  Steps(3);
  part->ResetValues();
  EXPECT_TRUE(Near(part->transform().localPosition(), {0.0f, 0.0f, 0.0f}));
}

class LadderMovementTest : public LadderTest {
 protected:
  void SetUp() override {
    LadderTest::SetUp();
    slider = MakeSlider();
    ladder = Object("Ladder2")->AddComponent<LadderMovement>();
    third = Object("Ladder3", &ladder->gameObject());
    ladder->thirdLadder = third;
    ladder->second_ladder_axis = {0.0f, 0.5f, 1.0f};
    ladder->third_ladder_axis = {0.0f, 0.25f, 2.0f};
    // The scene places both stages where their axes say.
    ladder->transform().SetLocalPosition({0.0f, 0.5f, 1.0f});
    third->transform().SetLocalPosition({0.0f, 0.25f, 2.0f});
    ladder->slider_info = {slider, 1.0f, 1.0f, 4.0f};   // second stage: 1 → 4 in 3 steps
    ladder->slider_info2 = {slider, 0.5f, 2.0f, 3.0f};  // third stage: 2 → 3 in 2 steps
    Steps(1);
  }
  float Second() { return ladder->transform().localPosition().z; }
  float Third() { return third->transform().localPosition().z; }

  fr::Slider* slider = nullptr;
  LadderMovement* ladder = nullptr;
  fr::GameObject* third = nullptr;
};

TEST_F(LadderMovementTest, ExtendsTheSecondStageFirstAndRetractsTheThirdFirst) {
  EXPECT_EQ(ladder->index, 2);
  EXPECT_FLOAT_EQ(ladder->second_reset_values, 1.0f);
  EXPECT_FLOAT_EQ(ladder->third_reset_values, 2.0f);
  DragSlider(*slider, 70.0f);
  ASSERT_TRUE(ladder->drag_begin);
  // Extending: second 2, 3, 4 (then the third takes over), third 2.5, 3, then both stay.
  const float expected[][2] = {{2, 2}, {3, 2}, {4, 2}, {4, 2.5f}, {4, 3}, {4, 3}};
  for (const auto& e : expected) {
    Steps(1);
    EXPECT_FLOAT_EQ(Second(), e[0]);
    EXPECT_FLOAT_EQ(Third(), e[1]);
  }
  EXPECT_TRUE(ladder->third_ladder_check);
  EXPECT_TRUE(Near(ladder->transform().localPosition(), {0.0f, 0.5f, 4.0f}));
  EXPECT_TRUE(Near(third->transform().localPosition(), {0.0f, 0.25f, 3.0f}));
  ReleaseSlider(*slider);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);

  // Retracting: the third 2.5, 2 (then the second takes over), second 3, 2, 1, then both stay.
  DragSlider(*slider, -70.0f);
  const float back[][2] = {{4, 2.5f}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {1, 2}};
  for (const auto& e : back) {
    Steps(1);
    EXPECT_FLOAT_EQ(Second(), e[0]);
    EXPECT_FLOAT_EQ(Third(), e[1]);
  }
  EXPECT_FALSE(ladder->third_ladder_check);
}

TEST_F(LadderMovementTest, TurningBackAtTheStageChangeMovesTheOtherStage) {
  // Fully out second stage, third still in: retracting must bring the second stage back.
  DragSlider(*slider, 50.0f);
  Steps(3);
  ASSERT_TRUE(ladder->third_ladder_check);
  ReleaseSlider(*slider);
  DragSlider(*slider, -50.0f);
  Steps(3);  // one step hands back, two retract
  EXPECT_FLOAT_EQ(Second(), 2.0f);
  EXPECT_FLOAT_EQ(Third(), 2.0f);
  ReleaseSlider(*slider);

  // Third stage back in with the second fully out: extending goes on with the third.
  DragSlider(*slider, 50.0f);
  Steps(2);  // second 3, 4 → third in charge
  ReleaseSlider(*slider);
  DragSlider(*slider, -50.0f);
  Steps(1);  // third already in: hands back without moving
  ReleaseSlider(*slider);
  ASSERT_FALSE(ladder->third_ladder_check);
  DragSlider(*slider, 50.0f);
  Steps(3);  // hand over, then the third 2.5, 3
  EXPECT_FLOAT_EQ(Second(), 4.0f);
  EXPECT_FLOAT_EQ(Third(), 3.0f);
}

TEST_F(LadderMovementTest, ResetValuesRetractsBothAndCentresTheSlider) {
  DragSlider(*slider, 80.0f);
  Steps(4);
  ASSERT_FLOAT_EQ(Third(), 2.5f);
  ladder->ResetValues();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_FLOAT_EQ(ladder->second_ladder, 1.0f);
  EXPECT_FLOAT_EQ(ladder->third_ladder, 2.0f);
  EXPECT_TRUE(Near(ladder->transform().localPosition(), {0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(Near(third->transform().localPosition(), {0.0f, 0.25f, 2.0f}));
  // The drag and the stage in charge stay as they were.
  EXPECT_TRUE(ladder->drag_begin);
  EXPECT_TRUE(ladder->third_ladder_check);
}

}  // namespace
}  // namespace game::laddertest
