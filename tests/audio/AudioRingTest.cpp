// The queue between the mix and the sound card: order across the wrap, the start cushion, silence
// when running dry, and dropping the oldest audio when running ahead.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioRing.h"

namespace fr {
namespace {

// Stereo frames whose left and right hold first, first + 1, ... (as left) and the negation.
std::vector<float> Frames(int first, int count) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(static_cast<float>(first + i));
    out.push_back(-static_cast<float>(first + i));
  }
  return out;
}

std::vector<float> Read(AudioRing& ring, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
  ring.Read(out.data(), frames);
  return out;
}

TEST(AudioRingTest, WaitsForTheCushionThenPlaysInOrderAcrossTheWrap) {
  AudioRing ring(10, 4, 10);
  ring.Write(Frames(1, 3).data(), 3);
  EXPECT_EQ(Read(ring, 2), std::vector<float>(4, 0.0f)) << "below the cushion: silence";
  EXPECT_EQ(ring.silentFrames(), 2);
  EXPECT_EQ(ring.queuedFrames(), 3);
  ring.Write(Frames(4, 3).data(), 3);
  EXPECT_EQ(Read(ring, 5), Frames(1, 5));
  ring.Write(Frames(7, 6).data(), 6);  // wraps the end of the ring
  EXPECT_EQ(ring.queuedFrames(), 7);
  EXPECT_EQ(Read(ring, 7), Frames(6, 7));
  EXPECT_EQ(ring.droppedFrames(), 0);
}

TEST(AudioRingTest, RunningDryGivesSilenceAndWaitsForTheCushionAgain) {
  AudioRing ring(16, 4, 16);
  ring.Write(Frames(1, 5).data(), 5);
  std::vector<float> out = Read(ring, 8);
  std::vector<float> expected = Frames(1, 5);
  expected.resize(16, 0.0f);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(ring.silentFrames(), 3);
  ring.Write(Frames(6, 2).data(), 2);
  EXPECT_EQ(Read(ring, 2), std::vector<float>(4, 0.0f)) << "two frames are below the cushion";
  ring.Write(Frames(8, 2).data(), 2);
  EXPECT_EQ(Read(ring, 4), Frames(6, 4));
}

TEST(AudioRingTest, RunningAheadDropsTheOldest) {
  AudioRing ring(16, 2, 8);
  ring.Write(Frames(1, 6).data(), 6);
  ring.Write(Frames(7, 4).data(), 4);
  EXPECT_EQ(ring.queuedFrames(), 8);
  EXPECT_EQ(ring.droppedFrames(), 2);
  EXPECT_EQ(Read(ring, 8), Frames(3, 8));
  ring.Write(Frames(100, 12).data(), 12);  // larger than the queue may hold: the newest part stays
  EXPECT_EQ(ring.queuedFrames(), 8);
  EXPECT_EQ(Read(ring, 8), Frames(104, 8));
  EXPECT_EQ(ring.droppedFrames(), 6);
}

TEST(AudioRingTest, NullWritesQueueSilenceAndOddSizesAreOrdered) {
  AudioRing ring(4, 100, 0);  // brought into order: cushion 4, max queued 4
  ring.Write(nullptr, 4);
  EXPECT_EQ(ring.queuedFrames(), 4);
  EXPECT_EQ(Read(ring, 4), std::vector<float>(8, 0.0f));
  EXPECT_EQ(ring.silentFrames(), 0) << "queued silence is audio, not a gap";
  ring.Write(nullptr, 0);
  ring.Write(nullptr, -3);
  EXPECT_EQ(ring.queuedFrames(), 0);
}

}  // namespace
}  // namespace fr
