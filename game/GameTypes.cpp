/*
 * Fills one registry with the engine's types and then those of each game module, and last adds the
 * generated textures to the shared library. SetUpGame and the world builders of the fuzz targets
 * all call it without asking whether another did; the first call does the work.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextureGenerator.h"
#include "game/ads/AdsTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/core/CoreTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/frontend/rewards/RewardsTypes.h"
#include "game/guidance/CutSceneTypes.h"
#include "game/guidance/GuidanceTypes.h"
#include "game/missions/fire/GameManagerTypes.h"
#include "game/missions/fire/LevelLayoutTypes.h"
#include "game/missions/robo/RoboTypes.h"
#include "game/missions/robo/combat/CombatTypes.h"
#include "game/missions/robo/refugees/RefugeeTypes.h"
#include "game/misc/MiscTypes.h"
#include "game/world/LadderTypes.h"
#include "game/world/WorldTypes.h"
#include "game/world/robo/RoboLookTypes.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from inside a registrar would return at once
  // instead of recursing.
  done = true;
  fr::TypeRegistry& registry = fr::TypeRegistry::Get();
  fr::RegisterEngineTypes(registry);
  // The module registrars all receive this same registry; a new module needs its include above and
  // one call in this list.
  RegisterCoreTypes(registry);
  RegisterAudioTypes(registry);
  RegisterAdsTypes(registry);
  RegisterFrontendTypes(registry);
  RegisterRewardsTypes(registry);
  RegisterGameManagerTypes(registry);
  RegisterLevelLayoutTypes(registry);
  RegisterRoboTypes(registry);
  RegisterWorldTypes(registry);
  RegisterRoboLookTypes(registry);
  RegisterLadderTypes(registry);
  RegisterCutSceneTypes(registry);
  RegisterMiscTypes(registry);
  RegisterGuidanceTypes(registry);
  RegisterCombatTypes(registry);
  RegisterRefugeeTypes(registry);
  // The surface textures the scene files name ("Brick", "Asphalt", ...).
  fr::TextureGenerator::RegisterAll(fr::TextureLibrary::Shared());
}

}  // namespace game
