/*
 * Exposes the remote-value holder to the type registry by name, with its initialized flag and its
 * start operation.
 */
#include "game/core/CoreTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/RemoteValues.h"

namespace game {

void RegisterCoreTypes(fr::TypeRegistry& registry) {
  registry.Register<RemoteValues>("RemoteValues")
      .Field("is_initialized", &RemoteValues::is_initialized)
      .Op("Initialiaze", &RemoteValues::Initialiaze);
}

}  // namespace game
