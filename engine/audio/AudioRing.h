#pragma once
// The queue between the main thread's mix and the sound card's callback: interleaved stereo frames
// in a fixed ring, safe to write and read from two threads. When the reader finds it empty it
// gives silence and then waits (more silence) until a cushion has built up again, so the game's
// frame-to-frame jitter does not become crackle; when the writer runs ahead by more than
// `maxQueued` frames, the oldest frames are dropped so latency stays bounded.
#include <cstdint>
#include <mutex>
#include <vector>

namespace fr {

class AudioRing {
 public:
  // capacity >= maxQueued >= cushion > 0 (other values are brought into that order).
  AudioRing(int capacityFrames, int cushionFrames, int maxQueuedFrames);

  // Queues `frames` frames (null: silence). Never blocks for longer than a copy.
  void Write(const float* stereo, int frames);
  // Fills exactly `frames` frames: queued audio, then silence for whatever is missing.
  void Read(float* stereo, int frames);

  // Frames queued and not yet read.
  int queuedFrames() const;
  // Frames Read gave as silence (empty queue or waiting for the cushion).
  int64_t silentFrames() const;
  // Frames dropped because the writer ran ahead.
  int64_t droppedFrames() const;

 private:
  void DropOldest(int frames);

  mutable std::mutex mutex_;
  std::vector<float> data_;
  int capacity_;
  int cushion_;
  int maxQueued_;
  int read_ = 0;
  int queued_ = 0;
  bool priming_ = true;
  int64_t silent_ = 0;
  int64_t dropped_ = 0;
};

}  // namespace fr
