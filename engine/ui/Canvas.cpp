/*
 * Keeps the scaling settings of a canvas and turns a screen size into a scale factor and a root
 * placement. Each setter that accepts its value marks the layout dirty.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace fr {

void Canvas::SetScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  UiSystem::MarkLayoutDirty();
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
  referenceResolution_ = resolution;
  UiSystem::MarkLayoutDirty();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  // std::clamp would let not-a-number through, so it is replaced first.
  match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
  UiSystem::MarkLayoutDirty();
}

void Canvas::SetConstantScaleFactor(float factor) {
  // Written as a negation so that not-a-number is refused too.
  if (!(factor > 0.0f)) return;
  constantScale_ = factor;
  UiSystem::MarkLayoutDirty();
}

void Canvas::SetSortOrder(int order) {
  sortOrder_ = order;
  UiSystem::MarkLayoutDirty();
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize, float userScale) const {
  if (!(userScale > 0.0f)) userScale = 1.0f;
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_ * userScale;
  if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f)) return userScale;
  // For a reference of 800x600 and a screen of 1600x600 the ratios are 2 and 1, their logarithms 1
  // and 0; match 0.5 gives 2^0.5, about 1.41.
  const glm::vec2 ratio = glm::max(screenSize, glm::vec2(1.0f)) / referenceResolution_;
  const float logW = std::log2(ratio.x), logH = std::log2(ratio.y);
  const float fit = std::exp2(logW + (logH - logW) * match_);
  // Fitted to the screen already, such a canvas cannot grow without leaving it: larger settings
  // leave it at the fit.
  return fit * std::min(userScale, 1.0f);
}

UiPlacement Canvas::RootPlacement(glm::vec2 screenSize, float userScale) const {
  UiPlacement p;
  p.valid = true;
  p.scaleFactor = ScaleFactorFor(screenSize, userScale);
  p.screenHeight = screenSize.y;
  // A 1600x1200 screen at factor 2 is 800x600 units, with the origin at (400, 300) and a local
  // rect from (-400, -300) to (400, 300).
  glm::vec2 size = screenSize / p.scaleFactor;
  p.origin = size * 0.5f;
  p.scale = glm::vec2(1.0f);
  p.local = {-size * 0.5f, size * 0.5f};
  return p;
}

}  // namespace fr
