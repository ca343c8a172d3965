/*
 * Limits the fill amount and cuts a rect down to its filled part.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace fr {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::FilledPart(const UiRect& rect) const {
  if (type_ != Type::Filled) return rect;
  UiRect out = rect;
  if (fillMethod_ == FillMethod::Horizontal) out.max.x = rect.min.x + rect.width() * fillAmount_;
  // Screen y runs down, so the top edge moves: y 100 to 300 at 0.25 starts at 250.
  if (fillMethod_ == FillMethod::Vertical) out.min.y = rect.max.y - rect.height() * fillAmount_;
  return out;
}

}  // namespace fr
