#pragma once
// Something told when a watched transform may have moved: its own local values changed, or a
// parent's did, or it was moved under another parent. The call comes from inside the setter, so
// an observer only takes note (no hierarchy changes, no transform writes).
#include <cstdint>

namespace fr {

class Transform;

class TransformObserver {
 public:
  virtual ~TransformObserver() = default;
  // `t` is the watched transform; `tag` is the value given to Transform::AddObserver.
  virtual void OnTransformChanged(const Transform& t, uint32_t tag) = 0;
};

}  // namespace fr
