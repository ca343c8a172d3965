/*
 * Counts when asked, so ChildCount can lag behind until the next call.
 */
#include "game/misc/ChildCountHandler.h"

namespace game {

int ChildCountHandler::NumberOfChild() {
  ChildCount = transform().childCount();
  return ChildCount;
}

}  // namespace game
