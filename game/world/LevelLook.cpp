/*
 * Writes one of two fixed looks, day or evening, into the world's render settings, the sun and the
 * street lamps. The `evening` flag picks the look, while the fog switch and density come from the
 * component itself.
 */
#include "game/world/LevelLook.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/world/StreetLamp.h"

namespace game {
namespace {

// The constants below fill this by position, so reordering members of the same type would swap
// colours without a compile error.
struct Look {
  glm::vec3 zenith, horizon, ground;
  glm::vec4 fog, ambient, sun;
  float sunIntensity;
};

constexpr Look kDay{{0.30f, 0.50f, 0.82f}, {0.78f, 0.85f, 0.92f}, {0.42f, 0.43f, 0.45f},
                    {0.74f, 0.81f, 0.88f, 1.0f}, {0.36f, 0.38f, 0.42f, 1.0f}, {1.0f, 0.96f, 0.88f, 1.0f}, 1.1f};
constexpr Look kEvening{{0.10f, 0.12f, 0.30f}, {0.92f, 0.52f, 0.32f}, {0.16f, 0.14f, 0.16f},
                        {0.42f, 0.32f, 0.36f, 1.0f}, {0.16f, 0.16f, 0.24f, 1.0f}, {1.0f, 0.62f, 0.38f, 1.0f}, 0.45f};

}  // namespace

void LevelLook::OnEnable() {
  // An enable before OnStart changes nothing; after it, each enable applies the look again,
  // replacing settings written in between.
  if (started_) Apply();
}

void LevelLook::OnStart() {
  started_ = true;
  Apply();
}

void LevelLook::Apply() {
  const Look& look = evening ? kEvening : kDay;
  fr::RenderSettings& settings = fr::RenderSettings::Of(world());
  settings.skyZenith = look.zenith;
  settings.skyHorizon = look.horizon;
  settings.skyGround = look.ground;
  settings.fog = fog;
  settings.fogColor = look.fog;
  settings.fogDensity = fogDensity;
  settings.ambientLight = look.ambient;
  // Without a sun the sky, fog, ambient light and lamps are still set.
  if (fr::Light* sun = Sun.Get()) {
    sun->color = look.sun;
    sun->intensity = look.sunIntensity;
  }
  for (StreetLamp* lamp : world().FindObjectsOfType<StreetLamp>(true)) lamp->SetLit(evening);
}

}  // namespace game
