#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"

namespace fr {

RenderSettings& RenderSettings::Of(World& world) {
  if (auto* s = world.GetSystem<RenderSettings>()) return *s;
  return world.AddSystem<RenderSettings>();
}

}  // namespace fr
