#pragma once
// AimSearch: brings a water stream onto a fire with whatever controls a role offers, the way a
// player who watches the stream does: push one control one way for a moment; while the stream gets
// closer than it ever was, go on (with longer pushes); when it does not, push back as long to
// where it was best and try the other way; when neither way gains, halve the push, until it is
// as short as a frame, then take the next control. A round of every usable control without a gain
// means the aim is as close as the controls allow. While the stream hits the fire it holds still.
#include <functional>
#include <string>
#include <vector>

namespace game {

class AimSearch {
 public:
  struct Channel {
    std::string name;
    // False while the control cannot be used (hidden, locked); it is skipped.
    std::function<bool()> available;
    // Pushes the control for this frame: direction +1 or -1; `fresh` on the first frame of a push.
    std::function<void(float direction, bool fresh)> push;
  };
  // Shortest and longest push, seconds.
  static constexpr double kMinPush = 1.0 / 60.0;
  static constexpr double kMaxPush = 0.6;

  // Replaces the controls and starts over.
  void SetChannels(std::vector<Channel> channels);
  // Starts the search over (the channels stay).
  void Reset();
  // One frame: `error` is how far the stream is from the fire now (0 or less: touching);
  // while `hitting` nothing is pushed.
  void Update(float error, bool hitting, double dt);

  // Every usable control was tried at its finest push without a gain.
  bool settled() const { return settled_; }
  // What the last Update did, e.g. "aiming with the boom".
  const std::string& activity() const { return activity_; }
  // Number of controls given.
  size_t channelCount() const { return channels_.size(); }

 private:
  static constexpr double kFirstPush = 0.2;
  struct State {
    float direction = 1.0f;  // the way that last brought a gain
  };
  // Moves on to the next usable control (or stays when there is none).
  void NextChannel();
  void StartChannel(float error);

  std::vector<Channel> channels_;
  std::vector<State> states_;
  size_t current_ = 0;
  bool started_ = false;     // the current control's run has begun
  double push_ = kFirstPush;
  bool turned_ = false;      // this run went past the best point once: pushes grow no more
  bool undoing_ = false;     // pushing back after a push that gained nothing
  bool triedOther_ = false;  // the other way was tried at this push length
  bool gained_ = false;      // this run brought a gain
  float best_ = 0.0f;        // the smallest error of this run
  bool fresh_ = false;
  double trialTime_ = 0.0;
  int misses_ = 0;           // controls in a row whose run gave nothing
  bool settled_ = false;
  double settledTime_ = 0.0;
  std::string activity_ = "aiming";
};

}  // namespace game
