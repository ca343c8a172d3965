#include "game/GameSetup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/Services.h"
#include "game/GameTypes.h"
#include "game/core/RemoteValues.h"

namespace game {

void SetUpGame(fr::World& world, const std::string& firstScene) {
  RegisterGameTypes();
  fr::Services::Install(world);
  // The remote-configuration holder lives for the whole process.
  fr::GameObject* holder = world.CreateObject("RemoteValues");
  holder->AddComponent<RemoteValues>();
  world.DontDestroyOnLoad(holder);
  if (RemoteValues::ConfigService()->CheckDependencies() == fr::RemoteConfigService::DependencyStatus::Available)
    RemoteValues::Instance->Initialiaze();

  if (!firstScene.empty())
    world.LoadScene(firstScene);
  else if (world.SceneCount() > 0)
    world.LoadScene(0);
}

}  // namespace game
