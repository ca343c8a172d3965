#pragma once
// The pointer cursor of one world: its lock mode, its visibility and the pointer motion of the
// current frame. The window applies lock and visibility and reports raw pointer motion between
// frames (AddMotion); at the input step of each frame the motion reported since the last frame
// becomes motion() for that frame. Headless runs and tests report motion the same way.
#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"

namespace fr {

class World;

// How the pointer is held.
enum class CursorLockMode {
  None,      // moves freely
  Locked,    // held at the window centre; only its motion is reported (mouse look)
  Confined,  // kept inside the window
};

class Cursor final : public WorldSystem {
 public:
  // The world's cursor, added on first use.
  static Cursor& Of(World& world);

  CursorLockMode lockMode() const { return lockMode_; }
  void SetLockMode(CursorLockMode mode) { lockMode_ = mode; }
  bool locked() const { return lockMode_ == CursorLockMode::Locked; }
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Locked and hidden (true), or free and shown (false): what the game does when it grabs the mouse.
  void Lock(bool lock) {
    lockMode_ = lock ? CursorLockMode::Locked : CursorLockMode::None;
    visible_ = !lock;
  }

  // Adds raw pointer motion in pixels (x right, y down) for the coming frame.
  void AddMotion(glm::vec2 pixels) { pending_ += pixels; }
  // Pointer motion reported for this frame, in pixels (x right, y down).
  glm::vec2 motion() const { return motion_; }

  void OnInput(World&) override {
    motion_ = pending_;
    pending_ = glm::vec2(0.0f);
  }

 private:
  CursorLockMode lockMode_ = CursorLockMode::None;
  bool visible_ = true;
  glm::vec2 pending_{0.0f};
  glm::vec2 motion_{0.0f};
};

}  // namespace fr
