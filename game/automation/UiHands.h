#pragma once
// UiHands: the autopilot's fingers on the on-screen controls. A click is a mouse press and release
// at the centre of the element (hit tests honoured: a covered element is not clicked). A hold is a
// touch of its own per slot that stays down across frames: pressed at the element's centre, then
// moved to centre + offset × half size (x right, y up), as a thumb on a joystick or a slider.
// Like PlayerPad, holds are opened and closed per frame: a hold not renewed since Open is lifted
// at Close.
#include <map>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace fr {
class GameObject;
class World;
}  // namespace fr

namespace game {

class UiHands {
 public:
  explicit UiHands(fr::World& world) : world_(world) {}
  ~UiHands();
  UiHands(const UiHands&) = delete;
  UiHands& operator=(const UiHands&) = delete;

  // Active, on a canvas and not covered at its centre.
  bool Reachable(fr::GameObject& element);
  // Presses and releases the mouse on the element; true when the press reached it.
  bool Click(fr::GameObject& element);
  // Keeps the slot's touch on the element, at centre + offset × half size; a new element, or a
  // slot that was lifted, is pressed at the centre first (the offset applies from the next frame).
  // False (and the slot lifted) when the element cannot be reached.
  bool Hold(int slot, fr::GameObject& element, glm::vec2 offset);
  // Lifts the slot's touch now (nothing when it is not down).
  void Lift(int slot);
  // True while the slot's touch is down.
  bool Holding(int slot) const { return holds_.contains(slot); }

  void Open();
  void Close();
  void LiftAll();

  // The first active button or event trigger (on `under` or below it; anywhere when null) whose
  // designer-set calls include the operation `op`; nullptr when none.
  static fr::GameObject* FindBound(fr::World& world, std::string_view op, fr::GameObject* under = nullptr);
  // The clickable object of a control: the object itself when it has a button or event trigger,
  // else the first active one below it; nullptr when none.
  static fr::GameObject* Pressable(fr::GameObject& control);

 private:
  struct HoldState {
    fr::Ref<fr::GameObject> element;
    glm::vec2 at{0.0f};
    bool touched = false;
  };
  static constexpr int kFirstPointer = 40;  // touch ids of the slots start here
  fr::World& world_;
  std::map<int, HoldState> holds_;
};

}  // namespace game
