// Pausing on focus loss and on a pulled gamepad, and the countdown back into play.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/PlayPause.h"

namespace fr {
namespace {

class PlayPauseTest : public ::testing::Test {
 protected:
  World world;
  PlayPause pause{world};

  // Real time passing in frames of 1/60 s.
  void Run(double seconds, bool advert = false) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) pause.Update(1.0 / 60.0, advert);
  }
};

TEST_F(PlayPauseTest, FocusComesBackThroughAThreeSecondCountdown) {
  pause.FocusLost();
  EXPECT_TRUE(world.appPaused());
  Run(10.0);  // nothing counts while the window is away
  EXPECT_TRUE(world.appPaused());
  EXPECT_EQ(pause.countdown(), 0);
  pause.FocusGained();
  EXPECT_EQ(pause.countdown(), 3);
  Run(1.5);
  EXPECT_EQ(pause.countdown(), 2);
  EXPECT_TRUE(world.appPaused());
  pause.FocusLost();  // away again mid-count: the count starts over when it is back
  EXPECT_EQ(pause.countdown(), 0);
  pause.FocusGained();
  Run(2.9);
  EXPECT_TRUE(world.appPaused());
  EXPECT_EQ(pause.countdown(), 1);
  Run(0.2);
  EXPECT_FALSE(world.appPaused());
  EXPECT_FALSE(pause.holding());
}

TEST_F(PlayPauseTest, APulledGamepadPausesUntilItIsBackOrTheyGoOnWithoutIt) {
  pause.PadRemoved();
  EXPECT_TRUE(world.appPaused());
  EXPECT_TRUE(pause.padNotice());
  Run(5.0);
  EXPECT_TRUE(world.appPaused());
  pause.PadAdded();
  EXPECT_FALSE(pause.padNotice());
  Run(3.05);
  EXPECT_FALSE(world.appPaused());

  pause.PadRemoved();
  pause.PlayerInput();  // a key: go on with the keyboard
  EXPECT_FALSE(pause.padNotice());
  Run(3.05);
  EXPECT_FALSE(world.appPaused());
}

TEST_F(PlayPauseTest, AnAdvertHoldsTheCountAndOtherPausesAreLeftAlone) {
  pause.FocusLost();
  pause.FocusGained();
  Run(10.0, true);
  EXPECT_TRUE(world.appPaused());
  EXPECT_EQ(pause.countdown(), 3);
  Run(3.05);
  EXPECT_FALSE(world.appPaused());

  world.SetAppPaused(true);  // paused by something else
  pause.FocusLost();
  pause.FocusGained();
  Run(5.0);
  EXPECT_TRUE(world.appPaused());
  EXPECT_FALSE(pause.holding());
}

}  // namespace
}  // namespace fr
