#pragma once
// Image: draws a sprite (by name) tinted by its colour. A Filled image draws only the part of its
// rect given by fillAmount (0..1) along its fill method.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace fr {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  // Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  // Shown instead of sprite while not empty (buttons' sprite swap sets it).
  const std::string& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::string name) { overrideSprite_ = std::move(name); }
  // The sprite drawn now: the override when set, else the sprite.
  const std::string& activeSprite() const { return overrideSprite_.empty() ? sprite_ : overrideSprite_; }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1; not-a-number is ignored.
  void SetFillAmount(float amount);

  // The part of a screen-pixel rect a Filled Horizontal or Vertical image draws; the whole
  // rect otherwise.
  UiRect FilledPart(const UiRect& rect) const;

 private:
  std::string sprite_;
  std::string overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
};

}  // namespace fr
