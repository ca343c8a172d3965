#pragma once
// Selectable: base of the controls (buttons, toggles, sliders). It is pressed while at least one
// pointer that went down on it is held and it is interactable. A non-interactable control still
// takes the pointer (it blocks what lies below) but reacts to nothing.
// Sprite swap: while pressed the target image shows pressedSprite, while not interactable
// disabledSprite; otherwise (or when that name is empty) the image's own sprite.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBehaviour.h"

namespace fr {

class Selectable : public UiBehaviour {
 public:
  bool interactable() const { return interactable_; }
  // Turning it off releases a press at once.
  void SetInteractable(bool on);
  // True while pressed (see above).
  bool isPressed() const { return interactable_ && !pressedBy_.empty(); }

  // The image whose sprite is swapped; when empty, the Image on this object.
  Ref<Image> targetImage;
  const std::string& pressedSprite() const { return pressedSprite_; }
  const std::string& disabledSprite() const { return disabledSprite_; }
  void SetPressedSprite(std::string name);
  void SetDisabledSprite(std::string name);

  uint32_t HandledPointerEvents() const override { return kPointerDownEvent | kPointerUpEvent; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void OnUiEnable() override;
  void OnUiDisable() override;
  // Re-applies the sprite swap for the current state.
  void ApplyState();

 private:
  bool interactable_ = true;
  std::vector<int> pressedBy_;
  bool attached_ = false;  // enabled once: gameObject() is usable
  std::string pressedSprite_;
  std::string disabledSprite_;
};

}  // namespace fr
