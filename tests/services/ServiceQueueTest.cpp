/*
 * Checks when posted actions run. Post stores an action with a delay, and the world's input step
 * reaches Run through a small system, so nothing happens until a frame passes. The actions append
 * letters to one shared string, which then shows both what ran and in which order.
 */
#include "engine/services/ServiceQueue.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace fr {
namespace {

// Runs the queue in its input step, like every simulator.
class QueueSystem final : public WorldSystem {
 public:
  void OnInput(World& world) override { queue.Run(world); }
  ServiceQueue queue;
};

class ServiceQueueTest : public ::testing::Test {
 protected:
  World world_;
  // Both references are bound in declaration order, so world_ has to stay above them.
  QueueSystem& system_ = world_.AddSystem<QueueSystem>();
  ServiceQueue& queue_ = system_.queue;
  std::string order_;
};

TEST_F(ServiceQueueTest, DueActionsRunByDueTimeThenByPosting) {
  queue_.Post(world_, 0.5, [&] { order_ += 'c'; });
  queue_.Post(world_, 0.0, [&] { order_ += 'a'; });
  queue_.Post(world_, 0.0, [&] { order_ += 'b'; });
  queue_.Post(world_, -3.0, [&] { order_ += 'z'; });  // a negative delay counts as none
  EXPECT_EQ(order_, "");
  world_.RunFrames(1);
  // z was posted last with -3.0, yet it follows a and b: as a zero delay it ties with them, and
  // posting order decides.
  EXPECT_EQ(order_, "abz");
  EXPECT_EQ(queue_.Pending(), 1u);
  // This stops short of the 0.5 s delay; the further 0.1 s brings the total to at least 0.55 s and
  // lets c run.
  world_.RunFor(0.45);
  EXPECT_EQ(order_, "abz");
  world_.RunFor(0.1);
  EXPECT_EQ(order_, "abzc");
  EXPECT_EQ(queue_.Pending(), 0u);
}

TEST_F(ServiceQueueTest, WhatARunningActionPostsWaitsForTheNextFrame) {
  queue_.Post(world_, 0.0, [&] {
    order_ += '1';
    queue_.Post(world_, 0.0, [&] { order_ += '2'; });
  });
  world_.RunFrames(1);
  EXPECT_EQ(order_, "1");
  world_.RunFrames(1);
  EXPECT_EQ(order_, "12");
}

TEST_F(ServiceQueueTest, ClearDropsEverythingPending) {
  queue_.Post(world_, 0.0, [&] { order_ += 'x'; });
  queue_.Clear();
  world_.RunFrames(2);
  EXPECT_EQ(order_, "");
}

}  // namespace
}  // namespace fr
