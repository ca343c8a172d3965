#pragma once
// Cheap change detection for a chain of transforms: remembers the local values of an object and
// its parents (up to a stop transform) and tells whether any of them, or a parent link, changed.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fr {

class Transform;

class TransformWatch {
 public:
  // Remembers the chain from `from` up to, not including, `stop` (nullptr: up to the root).
  void Capture(const Transform& from, const Transform* stop);
  // True when a local value or a parent link of the remembered chain differs now, or when
  // nothing was captured yet.
  bool Changed(const Transform& from, const Transform* stop) const;
  // Makes the next Changed() report true.
  void Invalidate() { valid_ = false; }

 private:
  struct Level {
    const Transform* transform;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  std::vector<Level> levels_;
  bool valid_ = false;
};

}  // namespace fr
