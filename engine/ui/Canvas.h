#pragma once
// Canvas: the root of a screen-overlay UI. Its rect is the whole screen, measured in canvas
// units: screen pixels divided by the scale factor. With ScaleWithScreenSize the factor makes
// the reference resolution fit the screen, blending the width ratio (match 0) and the height
// ratio (match 1) logarithmically; with ConstantPixelSize it is the set scale factor.
// Canvases draw, and take pointers, by sort order (higher on top; equal: the one created later
// on top). A canvas below another canvas is laid out as an ordinary element of it.
#include <glm/glm.hpp>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPlacement.h"

namespace fr {

class Canvas final : public UiBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode() const { return scaleMode_; }
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  // 0 matches the width, 1 the height; kept within 0..1.
  float matchWidthOrHeight() const { return match_; }
  // The factor used in ConstantPixelSize mode; kept above 0.
  float constantScaleFactor() const { return constantScale_; }
  int sortOrder() const { return sortOrder_; }
  void SetScaleMode(ScaleMode mode);
  // A resolution with a component of 0 or less falls back to a scale factor of 1.
  void SetReferenceResolution(glm::vec2 resolution);
  void SetMatchWidthOrHeight(float match);
  void SetConstantScaleFactor(float factor);
  void SetSortOrder(int order);

  // Screen pixels per canvas unit on a screen of this size (pixels; each axis at least 1), at the
  // player's UI scale. Below 1 the UI shrinks; above 1 a canvas of constant pixel size grows,
  // while one that fits its reference resolution to the screen stays at that fit (it already
  // fills the screen at any resolution, and growing would push it off the screen).
  float ScaleFactorFor(glm::vec2 screenSize, float userScale = 1.0f) const;
  // The placement of the canvas itself on a screen of this size (centred pivot).
  UiPlacement RootPlacement(glm::vec2 screenSize, float userScale = 1.0f) const;

 private:
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
  float constantScale_ = 1.0f;
  int sortOrder_ = 0;
};

}  // namespace fr
