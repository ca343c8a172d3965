#pragma once
// DirectionArrow: the arrow over the vehicle that points at the next checkpoint or parking point.
namespace fr {
class GameObject;
}

namespace game {

class DirectionArrow {
 public:
  virtual ~DirectionArrow() = default;

  // Makes the arrow point at `target` (nullptr: at nothing).
  virtual void SetTarget(fr::GameObject* target) = 0;
};

}  // namespace game
