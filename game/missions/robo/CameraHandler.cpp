#include "game/missions/robo/CameraHandler.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace game {

void CameraHandler::Turn() {
  char text[96];
  std::snprintf(text, sizeof text, "Drag Delta: (%.1f, %.1f)", DragDirection.x, DragDirection.y);
  fr::Log::Error(text);
  // The turn of LookObject is by zero degrees: it keeps its rotation.
}

}  // namespace game
