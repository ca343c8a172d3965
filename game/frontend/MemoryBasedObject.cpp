/*
 * Decides once, when the scene starts, whether the listed objects stay.
 */
#include "game/frontend/MemoryBasedObject.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace game {

void MemoryBasedObject::OnStart() { HandleMemory(); }

void MemoryBasedObject::HandleMemory() {
  // 3.0 becomes 3000: a machine reporting 3000 MB loses the objects, one reporting 3001 keeps
  // them.
  if (static_cast<double>(MinimumRAM) * 1000.0 < static_cast<double>(fr::Device::MemoryMB())) return;
  for (const fr::Ref<fr::GameObject>& object : ObjectsToHandle)
    if (fr::GameObject* o = object.Get()) world().Destroy(o);
}

}  // namespace game
