/*
 * Queues stereo frames in a circular buffer under one mutex. Write appends after the queued frames
 * and drops the oldest past the limit; Read takes from the front and pads with silence. A short
 * read switches back to priming, which holds all audio until the cushion has filled again.
 */
#include "engine/audio/AudioRing.h"

#include <algorithm>
#include <cstring>

namespace fr {

// Members initialize in declaration order, so each clamp may use the limits set before it.
AudioRing::AudioRing(int capacityFrames, int cushionFrames, int maxQueuedFrames)
    : capacity_(std::max(1, capacityFrames)),
      cushion_(std::clamp(cushionFrames, 1, capacity_)),
      maxQueued_(std::clamp(maxQueuedFrames, cushion_, capacity_)) {
  data_.assign(static_cast<size_t>(capacity_) * 2, 0.0f);
}

// Call with mutex_ held; it is not recursive, so locking again here would be an error.
void AudioRing::DropOldest(int frames) {
  frames = std::min(frames, queued_);
  read_ = (read_ + frames) % capacity_;
  queued_ -= frames;
  dropped_ += frames;
}

void AudioRing::Write(const float* stereo, int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  if (frames > maxQueued_) {  // only the newest part can be kept
    if (stereo) stereo += static_cast<size_t>(frames - maxQueued_) * 2;
    dropped_ += frames - maxQueued_;
    frames = maxQueued_;
  }
  // With a limit of 1000, 900 queued and 300 arriving, the oldest 200 go.
  if (queued_ + frames > maxQueued_) DropOldest(queued_ + frames - maxQueued_);
  int write = (read_ + queued_) % capacity_;
  // Copies in at most two pieces: with capacity 8, five frames written at 6 fill 6 to 7, then 0 to
  // 2.
  for (int done = 0; done < frames;) {
    const int n = std::min(frames - done, capacity_ - write);
    float* dst = data_.data() + static_cast<size_t>(write) * 2;
    if (stereo)
      std::memcpy(dst, stereo + static_cast<size_t>(done) * 2, static_cast<size_t>(n) * 2 * sizeof(float));
    else
      std::fill(dst, dst + static_cast<size_t>(n) * 2, 0.0f);
    done += n;
    write = (write + n) % capacity_;
  }
  queued_ += frames;
}

void AudioRing::Read(float* stereo, int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  if (priming_ && queued_ >= cushion_) priming_ = false;
  const int take = priming_ ? 0 : std::min(frames, queued_);
  for (int done = 0; done < take;) {
    const int n = std::min(take - done, capacity_ - read_);
    std::memcpy(stereo + static_cast<size_t>(done) * 2, data_.data() + static_cast<size_t>(read_) * 2,
                static_cast<size_t>(n) * 2 * sizeof(float));
    done += n;
    read_ = (read_ + n) % capacity_;
  }
  queued_ -= take;
  // Asking for 480 with 300 queued gives 300 frames of audio and 180 of silence.
  if (take < frames) {
    std::fill(stereo + static_cast<size_t>(take) * 2, stereo + static_cast<size_t>(frames) * 2, 0.0f);
    silent_ += frames - take;
    priming_ = true;
  }
}

int AudioRing::queuedFrames() const {
  std::lock_guard lock(mutex_);
  return queued_;
}

int64_t AudioRing::silentFrames() const {
  std::lock_guard lock(mutex_);
  return silent_;
}

int64_t AudioRing::droppedFrames() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace fr
