/*
 * Looks up the world's Cursor system and adds it when absent.
 */
#include "engine/device/Cursor.h"

#include "engine/core/World.h"

namespace fr {

Cursor& Cursor::Of(World& world) {
  if (auto* c = world.GetSystem<Cursor>()) return *c;
  return world.AddSystem<Cursor>();
}

}  // namespace fr
