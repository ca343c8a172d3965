#include "fuzz/SceneFuzzing.h"

#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"

namespace fr::fuzz {

void BuildInFreshWorld(const std::function<void(World&)>& build) {
  static const bool ready = [] {
    game::RegisterGameTypes();
    return true;
  }();
  (void)ready;
  game::Constants::ResetRuntime();
  game::MissionController::ResetRegistry();
  // One application context for every input, its save file in the scratch folder.
  static const auto app = [] {
    auto context = std::make_shared<AppContext>();
    PreferenceStore::OpenIn(*context, Scratch() / "prefs.db");
    return context;
  }();
  World world(app);
  build(world);
  world.Step(1.0 / 60.0);
}

}  // namespace fr::fuzz
