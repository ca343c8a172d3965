#include "game/missions/robo/combat/TrafficeHandler.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/core/Constants.h"

namespace game {

void TrafficeHandler::OnStart() {
  // Both conditions must hold: 3000 MB exactly is too little, while level 4 is enough.
  const bool run = fr::Device::MemoryMB() > kLowMemoryMB && Constants::CurrentLevel >= kFirstTrafficLevel;
  for (const fr::Ref<fr::GameObject>& traffic : TrafficObjects) {
    fr::GameObject* o = traffic.Get();
    // Entries whose object is already gone are skipped.
    if (!o) continue;
    if (run)
      o->SetActive(true);
    else
      world().Destroy(o);
  }
}

}  // namespace game
