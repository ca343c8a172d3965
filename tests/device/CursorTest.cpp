// Cursor: lock mode, visibility and per-frame pointer motion.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/device/Cursor.h"

namespace fr {
namespace {

TEST(CursorTest, MotionBelongsToTheFrameAfterItWasReported) {
  World world;
  Cursor& cursor = Cursor::Of(world);
  // The addresses are compared because a world must have one cursor that every caller shares.
  EXPECT_EQ(&Cursor::Of(world), &cursor);
  cursor.AddMotion({3, -2});
  cursor.AddMotion({1, 1});
  EXPECT_EQ(cursor.motion(), glm::vec2(0.0f));  // not before the frame's input step
  world.Step(1.0 / 60.0);
  // Reports made before a step add up: (3,-2) + (1,1) = (4,-1).
  EXPECT_EQ(cursor.motion(), glm::vec2(4, -1));
  world.Step(1.0 / 60.0);
  // Nothing was reported since, so the motion drops to zero and does not repeat.
  EXPECT_EQ(cursor.motion(), glm::vec2(0.0f));
}

TEST(CursorTest, LockHidesAndUnlockShows) {
  World world;
  Cursor& cursor = Cursor::Of(world);
  EXPECT_EQ(cursor.lockMode(), CursorLockMode::None);
  EXPECT_TRUE(cursor.visible());
  cursor.Lock(true);
  EXPECT_TRUE(cursor.locked());
  EXPECT_FALSE(cursor.visible());
  cursor.Lock(false);
  EXPECT_EQ(cursor.lockMode(), CursorLockMode::None);
  EXPECT_TRUE(cursor.visible());
  // Confined is a mode of its own, and locked() must not count it.
  cursor.SetLockMode(CursorLockMode::Confined);
  EXPECT_FALSE(cursor.locked());
}

}  // namespace
}  // namespace fr
