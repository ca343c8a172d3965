#pragma once
// ScrollRect: moves its content rect inside its viewport by dragging (after the drag threshold)
// or by normalized position. Horizontal 0 shows the content's left edge, 1 its right edge;
// vertical 0 its bottom, 1 its top. Movement is clamped: the content never leaves a gap at the
// viewport's edges. Along an axis where the content is not larger than the viewport nothing
// scrolls and the normalized position reads 0. Put a RectMask on the viewport to clip.
#include "engine/core/Ref.h"
#include "engine/data/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace fr {

class ScrollRect final : public UiBehaviour {
 public:
  // Invoked each time the content moves.
  Event onValueChanged;

  Ref<RectTransform> content;
  // When empty, this object's own rect.
  Ref<RectTransform> viewport;

  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  void SetVertical(bool on) { vertical_ = on; }

  // The content's anchored position.
  glm::vec2 contentPosition() const;
  void SetContentPosition(glm::vec2 p);

  float horizontalNormalizedPosition() const { return Normalized(0); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  glm::vec2 normalizedPosition() const { return {Normalized(0), Normalized(1)}; }
  // Kept within 0..1; these work whether or not the axis may be dragged.
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  void SetNormalizedPosition(glm::vec2 v);

  uint32_t HandledPointerEvents() const override { return kBeginDragEvent | kDragEvent | kEndDragEvent; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  struct Bounds {
    UiRect view;              // canvas units
    UiRect content;           // canvas units
    glm::vec2 contentScale;   // canvas units per unit of the content's anchored position
    UiPlacement canvasSpace;  // to turn screen pixels into canvas units
  };
  bool Measure(Bounds& b) const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float v);
  // Moves the content by a canvas-unit delta along one axis.
  void MoveContent(int axis, float canvasDelta, const Bounds& b);
  // Clamps the content into the viewport along one axis.
  void ClampAxis(int axis);

  bool horizontal_ = true;
  bool vertical_ = true;
  bool dragging_ = false;
  int dragPointer_ = 0;
  glm::vec2 dragStartCanvas_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
};

}  // namespace fr
