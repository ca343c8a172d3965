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
  match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
  UiSystem::MarkLayoutDirty();
}

void Canvas::SetConstantScaleFactor(float factor) {
  if (!(factor > 0.0f)) return;
  constantScale_ = factor;
  UiSystem::MarkLayoutDirty();
}

void Canvas::SetSortOrder(int order) {
  sortOrder_ = order;
  UiSystem::MarkLayoutDirty();
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f)) return 1.0f;
  float logW = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution_.x);
  float logH = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution_.y);
  return std::exp2(logW + (logH - logW) * match_);
}

UiPlacement Canvas::RootPlacement(glm::vec2 screenSize) const {
  UiPlacement p;
  p.valid = true;
  p.scaleFactor = ScaleFactorFor(screenSize);
  p.screenHeight = screenSize.y;
  glm::vec2 size = screenSize / p.scaleFactor;
  p.origin = size * 0.5f;
  p.scale = glm::vec2(1.0f);
  p.local = {-size * 0.5f, size * 0.5f};
  return p;
}

}  // namespace fr
