/*
 * Finds or adds a world's render settings and keeps the particle share cached in them, so the
 * quality string is looked up only when the settings revision has changed.
 */
#include "engine/render/RenderSettings.h"

#include <string>

#include "engine/core/World.h"
#include "engine/data/Settings.h"

namespace fr {

RenderSettings& RenderSettings::Of(World& world) {
  if (auto* s = world.GetSystem<RenderSettings>()) return *s;
  return world.AddSystem<RenderSettings>();
}

float RenderSettings::ParticleDensity(World& world) {
  RenderSettings& r = Of(world);
  const Settings& settings = Settings::Of(world);
  // The stored revision starts at UINT64_MAX, so a first call that meets any other revision reads
  // the setting.
  if (settings.revision() != r.settingsRevision_) {
    r.settingsRevision_ = settings.revision();
    const std::string quality = settings.GetString("render.particles", "high");
    r.particleDensity_ = quality == "low" ? 0.4f : quality == "medium" ? 0.7f : 1.0f;
  }
  return r.particleDensity_;
}

}  // namespace fr
