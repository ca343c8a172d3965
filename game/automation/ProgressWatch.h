#pragma once
// ProgressWatch: tells when a distance that should shrink (the route left to an objective) has not
// shrunk by `minGain` metres for `window` seconds. Time only counts while Update is called.
namespace game {

class ProgressWatch {
 public:
  ProgressWatch(double window, float minGain) : window_(window), minGain_(minGain) {}
  // Changes the window and the gain that counts; the progress so far is kept.
  void Configure(double window, float minGain) {
    window_ = window;
    minGain_ = minGain;
  }
  // Starts over: the next Update sets the reference distance.
  void Reset() { started_ = false; }
  // Feeds the current distance after `dt` seconds; true when no progress was made for the window.
  bool Update(float distance, double dt) {
    if (!started_ || distance < best_ - minGain_) {
      started_ = true;
      best_ = distance;
      idle_ = 0.0;
      return false;
    }
    idle_ += dt;
    return idle_ >= window_;
  }
  // Seconds since the last progress.
  double idle() const { return idle_; }

 private:
  double window_;
  float minGain_;
  bool started_ = false;
  float best_ = 0.0f;
  double idle_ = 0.0;
};

}  // namespace game
