#pragma once
// ChildCountHandler: counts the direct children of its object on request (bound in the scene).
#include "engine/core/Component.h"

namespace game {

class ChildCountHandler : public fr::Component {
 public:
  // The last count.
  int ChildCount = 0;

  // Counts the direct children (active or not), stores the count in ChildCount and returns it.
  int NumberOfChild();
};

}  // namespace game
