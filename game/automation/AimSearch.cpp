#include "game/automation/AimSearch.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kGain = 0.01f;  // metres that count as getting closer
}

void AimSearch::SetChannels(std::vector<Channel> channels) {
  channels_ = std::move(channels);
  states_.assign(channels_.size(), State{});
  Reset();
}

void AimSearch::Reset() {
  current_ = 0;
  started_ = false;
  misses_ = 0;
  settled_ = false;
  settledTime_ = 0.0;
  activity_ = "aiming";
}

void AimSearch::StartChannel(float error) {
  started_ = true;
  push_ = kFirstPush;
  turned_ = false;
  undoing_ = false;
  triedOther_ = false;
  gained_ = false;
  best_ = error;
  trialTime_ = 0.0;
  fresh_ = true;
}

void AimSearch::NextChannel() {
  started_ = false;
  for (size_t i = 0; i < channels_.size(); ++i) {
    current_ = (current_ + 1) % channels_.size();
    if (!channels_[current_].available || channels_[current_].available()) return;
  }
}

void AimSearch::Update(float error, bool hitting, double dt) {
  if (channels_.empty()) {
    settled_ = true;
    activity_ = "aiming with no control to aim with";
    return;
  }
  if (hitting) {
    started_ = false;
    settled_ = false;
    misses_ = 0;
    activity_ = "holding the aim on the fire";
    return;
  }
  if (settled_) {
    // Look again after a while: the fire or the stream may have moved.
    settledTime_ += dt;
    activity_ = "aim as close as the controls allow";
    if (settledTime_ < 1.0) return;
    Reset();
  }
  size_t usable = 0;
  for (Channel& c : channels_) usable += (!c.available || c.available()) ? 1 : 0;
  Channel* ch = &channels_[current_];
  if (ch->available && !ch->available()) {
    NextChannel();
    if (usable == 0) {
      settled_ = true;
      settledTime_ = 0.0;
    }
    return;
  }
  if (!started_) StartChannel(error);
  float& direction = states_[current_].direction;
  if (trialTime_ < push_) {
    ch->push(undoing_ ? -direction : direction, fresh_);
    fresh_ = false;
    trialTime_ += dt;
    activity_ = "aiming with " + ch->name;
    return;
  }
  trialTime_ = 0.0;
  fresh_ = true;
  if (undoing_) {
    // Back at the best point: the other way, or both tried: a finer push.
    undoing_ = false;
    if (!triedOther_) {
      triedOther_ = true;
      direction = -direction;
      return;
    }
    triedOther_ = false;
    direction = -direction;
    push_ *= 0.5;
    if (push_ >= kMinPush * 0.99) return;
    // This control is done: as close as it gets.
    misses_ = gained_ ? 0 : misses_ + 1;
    if (misses_ >= static_cast<int>(std::max<size_t>(usable, 1))) {
      settled_ = true;
      settledTime_ = 0.0;
      activity_ = "aim as close as the controls allow";
    }
    NextChannel();
    return;
  }
  // A push is over: judge it against the best point of this run.
  if (error < best_ - kGain) {
    best_ = error;
    gained_ = true;
    triedOther_ = false;
    if (!turned_) push_ = std::min(kMaxPush, push_ * 1.5);
    return;
  }
  turned_ = true;
  undoing_ = true;
}

}  // namespace game
