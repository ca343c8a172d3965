#pragma once
// Graphic: a UI element that draws something in its rect. One with raycastTarget set takes
// pointer hits for its object: it blocks what lies below even when nothing on it handles them.
#include <glm/glm.hpp>

#include "engine/ui/UiBehaviour.h"

namespace fr {

class Graphic : public UiBehaviour {
 public:
  // RGBA, each 0..1.
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  // Takes effect at the next layout or pointer event.
  void SetRaycastTarget(bool on);

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace fr
