/*
 * Checks a fire that burns down over a set time: its visual shrinks with the share of time left,
 * and in the step where time runs out it straightens its ladders, removes its listed objects and
 * marks itself extinguished. MakeFire builds one with two tilted ladders and two objects, and the
 * tests then advance the world in steps of 0.02 s. It has to run before the other helpers, which
 * read through fire_.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "FireWorldTestSupport.h"
#include "game/world/AIFire.h"

namespace game::test {
namespace {

class AIFireTest : public FireWorldTest {
 protected:
  AIFire* MakeFire(float seconds) {
    fr::GameObject* o = Object("AIFire");
    fire_ = o->AddComponent<AIFire>();
    fire_->TimeToExtinguish = seconds;
    fire_->ObjectToShrink = Object("Visual", glm::vec3(0.0f), o);
    for (int i = 0; i < 2; ++i) {
      fr::GameObject* ladder = Object("Ladder " + std::to_string(i));
      ladder->transform().SetLocalEulerAngles(glm::vec3(30.0f, 10.0f * static_cast<float>(i + 1), 0.0f));
      fire_->LaddersToReset.push_back(ladder);
    }
    fire_->ObjectToDestroy = {Object("Smoke"), Object("Debris")};
    return fire_;
  }
  float Scale() const { return fire_->ObjectToShrink->transform().localScale().x; }
  bool LadderStraight(int i) const {
    const glm::quat q = fire_->LaddersToReset[static_cast<size_t>(i)]->transform().localRotation();
    // An unrotated quaternion has w = 1 or w = -1, since q and -q are the same turn, hence the
    // inner abs. The tilt from MakeFire gives about 0.96 for the first ladder, far outside the
    // tolerance.
    return std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
  }
  bool Removed(int i) const { return !fire_->ObjectToDestroy[static_cast<size_t>(i)]; }

  AIFire* fire_ = nullptr;
};

TEST_F(AIFireTest, ItShrinksWithItsTimeAndBurnsDownInTheStepAtTenSecondsOnce) {
  MakeFire(10.0f);
  Step(250);  // 5 s
  EXPECT_FLOAT_EQ(fire_->CurrentTime, 5.0f);
  EXPECT_FLOAT_EQ(Scale(), 0.5f);
  EXPECT_FALSE(fire_->IsExtinguished);

  Step(249);  // 9.98 s
  // 499 steps leave 0.02 s of 10 s, a scale of 0.002, so the end steps must not have run yet.
  EXPECT_NEAR(Scale(), 0.002f, 1e-5f);
  EXPECT_FALSE(LadderStraight(0));
  EXPECT_FALSE(Removed(0));
  EXPECT_FALSE(fire_->IsExtinguished);

  Step();  // 10 s
  EXPECT_TRUE(fire_->IsExtinguished);
  EXPECT_LE(fire_->CurrentTime, 0.0f);
  EXPECT_NEAR(Scale(), 0.0f, 1e-6f);
  EXPECT_TRUE(LadderStraight(0));
  EXPECT_TRUE(LadderStraight(1));
  Step();
  EXPECT_TRUE(Removed(0));
  EXPECT_TRUE(Removed(1));

  // Burnt down: no growing negative scale, no second round of end steps.
  const float endTime = fire_->CurrentTime;
  // Tilting a ladder again exposes a second round of end steps, which would straighten it.
  fire_->LaddersToReset[0]->transform().SetLocalEulerAngles(glm::vec3(45.0f, 0.0f, 0.0f));
  Step(100);
  EXPECT_EQ(fire_->CurrentTime, endTime);
  EXPECT_NEAR(Scale(), 0.0f, 1e-6f);
  EXPECT_FALSE(LadderStraight(0));
}

TEST_F(AIFireTest, ItBurnsInGameTimeOnly) {
  MakeFire(1.0f);
  Step(25);
  world().time().timeScale = 0.0f;
  Step(200);
  EXPECT_FLOAT_EQ(fire_->CurrentTime, 0.5f);
  world().time().timeScale = 1.0f;
  Step(25);
  EXPECT_TRUE(fire_->IsExtinguished);
}

TEST_F(AIFireTest, AFireWithoutBurnTimeGoesOutAtTheFirstStepWithoutADivisionByZero) {
  MakeFire(0.0f);
  Step();
  EXPECT_TRUE(fire_->IsExtinguished);
  // Time left over burn time would be 0 / 0 here, which is NaN.
  EXPECT_FALSE(std::isnan(Scale()));
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(LadderStraight(1));
}

TEST_F(AIFireTest, MissingEntriesAreSkipped) {
  MakeFire(0.1f);
  fire_->ObjectToShrink.Reset();
  fire_->LaddersToReset.push_back(nullptr);
  // The null at the front moves Smoke to index 1 and Debris to index 2, the entries checked below.
  fire_->ObjectToDestroy.insert(fire_->ObjectToDestroy.begin(), nullptr);
  Step(6);
  EXPECT_TRUE(fire_->IsExtinguished);
  EXPECT_TRUE(LadderStraight(0));
  EXPECT_TRUE(Removed(1));
  EXPECT_TRUE(Removed(2));
}

}  // namespace
}  // namespace game::test
