#pragma once
// The share of the output resolution that the 3D scene is rendered at (the UI always draws at
// the output resolution). Automatic by default: it follows the measured frame times to keep the
// frame under a budget, with hysteresis so it settles instead of swapping sizes; a fixed value
// (the "render.scale" setting) overrides it. It is arithmetic on the times it is fed only, so the
// same times give the same scales.
#include <string>
#include <vector>

namespace fr {

class Settings;

class RenderScale {
 public:
  // The setting: absent or "auto" for automatic, or a fixed number from kMinFixed to kMax.
  static constexpr const char* kSetting = "render.scale";
  static constexpr float kMax = 1.0f;
  static constexpr float kMinFixed = 0.25f;
  // The automatic scale stays from kMinAuto to kMax, in steps of kStep.
  static constexpr float kMinAuto = 0.5f;
  static constexpr float kStep = 0.05f;
  // Frames measured at one scale before the automatic scale decides again.
  static constexpr int kWindow = 30;
  // Over budget, the scale drops to what should take kAim of the budget; it rises a step only
  // when that step, counted as if the whole frame grew with the pixels, stays under kRaise of it.
  static constexpr double kAim = 0.9;
  static constexpr double kRaise = 0.8;

  // Automatic, at full scale, for frames of `budgetMs` (a non-positive or non-finite budget
  // means 60 frames a second).
  explicit RenderScale(double budgetMs = 1000.0 / 60.0);

  // From the "render.scale" setting; a value that is neither "auto" nor a number from kMinFixed
  // to kMax logs a warning and gives the automatic scale.
  static RenderScale FromSettings(const Settings& settings, double budgetMs);

  // A fixed scale, clamped to kMinFixed..kMax; the measured times no longer change it.
  void SetFixed(float scale);
  // Back to the automatic scale, starting from the current one.
  void SetAutomatic();
  void SetBudget(double budgetMs);

  // Whether measured times drive the scale; the scale the next frame is drawn at; the budget.
  bool automatic() const { return automatic_; }
  float scale() const { return scale_; }
  double budgetMs() const { return budgetMs_; }

  // One frame's measured time in ms at the current scale; in automatic mode every kWindow
  // frames the median of them may change scale(). Non-finite or negative times are ignored.
  void AddFrame(double milliseconds);

  // Pixels of the scene for an output size at a scale: at least 1 × 1, at most the output.
  static int ScaledSize(int outputPixels, float scale);

 private:
  void Decide();

  double budgetMs_;
  float scale_ = kMax;
  bool automatic_ = true;
  std::vector<double> window_;
};

}  // namespace fr
