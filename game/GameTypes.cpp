#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/CoreTypes.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  fr::TypeRegistry& registry = fr::TypeRegistry::Get();
  RegisterCoreTypes(registry);
}

}  // namespace game
