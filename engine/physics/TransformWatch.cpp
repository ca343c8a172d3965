/*
 * Stores a chain of transforms level by level and later walks it again, stopping at the first
 * difference in link or local values. The comparison is exact, with no tolerance.
 */
#include "engine/physics/TransformWatch.h"

#include "engine/core/Transform.h"

namespace fr {

void TransformWatch::Capture(const Transform& from, const Transform* stop) {
  levels_.clear();
  for (const Transform* t = &from; t && t != stop; t = t->parent())
    levels_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
  valid_ = true;
}

bool TransformWatch::Changed(const Transform& from, const Transform* stop) const {
  if (!valid_) return true;
  size_t i = 0;
  for (const Transform* t = &from; t && t != stop; t = t->parent(), ++i) {
    if (i >= levels_.size()) return true;
    const Level& l = levels_[i];
    if (l.transform != t || l.position != t->localPosition() || l.rotation != t->localRotation() ||
        l.scale != t->localScale())
      return true;
  }
  // Fewer levels than captured, say 2 against 3, means the chain got shorter.
  return i != levels_.size();
}

}  // namespace fr
