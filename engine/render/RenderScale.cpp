/*
 * Adjusts the 3D scene's resolution scale from measured frame times. AddFrame fills a window, and
 * Decide takes its median, empties it and lowers or raises the scale. Changing the mode or budget
 * also empties the window, so a decision does not mix times taken under different conditions.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

namespace fr {
namespace {

double ValidBudget(double ms) { return std::isfinite(ms) && ms > 0.0 ? ms : 1000.0 / 60.0; }

// The scale as a whole number of steps, so repeated arithmetic never drifts off the grid.
int Steps(float scale) { return static_cast<int>(std::lround(scale / RenderScale::kStep)); }
float FromSteps(int steps) { return static_cast<float>(steps) * RenderScale::kStep; }

}  // namespace

RenderScale::RenderScale(double budgetMs) : budgetMs_(ValidBudget(budgetMs)) { window_.reserve(kWindow); }

RenderScale RenderScale::FromSettings(const Settings& settings, double budgetMs) {
  RenderScale scale(budgetMs);
  if (!settings.Has(kSetting) || settings.GetString(kSetting, "") == "auto") return scale;
  // The NaN fallback fails the check below, so a setting that yields no number ends in the
  // warning.
  const double v = settings.GetDouble(kSetting, std::nan(""));
  if (std::isfinite(v) && v >= kMinFixed && v <= kMax) {
    scale.SetFixed(static_cast<float>(v));
  } else {
    Log::Warning(std::string("Setting ") + kSetting + " must be \"auto\" or a number from 0.25 to 1; using auto");
  }
  return scale;
}

void RenderScale::SetFixed(float scale) {
  automatic_ = false;
  // Non-finite input is caught first because std::clamp would let NaN through.
  scale_ = std::isfinite(scale) ? std::clamp(scale, kMinFixed, kMax) : kMax;
  window_.clear();
}

void RenderScale::SetAutomatic() {
  automatic_ = true;
  // Puts a fixed scale back on the grid: 0.72 is 14.4 steps, rounds to 14 and becomes 0.70.
  scale_ = std::clamp(FromSteps(Steps(scale_)), kMinAuto, kMax);
  window_.clear();
}

void RenderScale::SetBudget(double budgetMs) {
  budgetMs_ = ValidBudget(budgetMs);
  window_.clear();
}

void RenderScale::AddFrame(double milliseconds) {
  if (!automatic_ || !std::isfinite(milliseconds) || milliseconds < 0.0) return;
  window_.push_back(milliseconds);
  if (static_cast<int>(window_.size()) >= kWindow) Decide();
}

void RenderScale::Decide() {
  // The median: a loading hitch or a burst of other work on the machine does not move the scale.
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  const double median = window_[kWindow / 2];
  window_.clear();
  const int current = Steps(scale_), lowest = Steps(kMinAuto), highest = Steps(kMax);
  if (median > budgetMs_) {
    // The scene's cost goes with its pixels, the square of the scale.
    const double wanted = scale_ * std::sqrt(budgetMs_ * kAim / median);
    // With scale 1, a 16 ms budget and a 20 ms median, wanted is about 0.849, or 16.97 steps, so
    // the scale becomes 0.80. The 1e-6 keeps rounding error from costing a step.
    const int steps = std::min(current - 1, static_cast<int>(std::floor(wanted / kStep + 1e-6)));
    scale_ = FromSteps(std::max(steps, lowest));
  } else if (current < highest) {
    const double ratio = static_cast<double>(current + 1) / static_cast<double>(current);
    // Going from 16 to 17 steps multiplies the pixels by about 1.129, so with a 16 ms budget the
    // median must be under about 11.3 ms.
    if (median * ratio * ratio < budgetMs_ * kRaise) scale_ = FromSteps(current + 1);
  }
}

int RenderScale::ScaledSize(int outputPixels, float scale) {
  if (outputPixels <= 0) return 0;
  const float s = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 1.0f;
  // The lower bound keeps small outputs drawable: 3 pixels at 0.1 would round to 0.
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(outputPixels) * s)), 1, outputPixels);
}

}  // namespace fr
