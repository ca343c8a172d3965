#pragma once
// Text: draws a string in its rect with a font size, colour and alignment.
#include <string>

#include "engine/ui/Graphic.h"

namespace fr {

class Text final : public Graphic {
 public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  int fontSize() const { return fontSize_; }
  // Sizes below 1 are raised to 1.
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }

 private:
  std::string text_;
  int fontSize_ = 14;
  Alignment alignment_ = Alignment::UpperLeft;
};

}  // namespace fr
