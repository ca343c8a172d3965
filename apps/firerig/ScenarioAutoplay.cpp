// The scenario's autopilot step: the autopilot plays the running mission frame by frame at 60 fps
// until the condition holds ("complete": the level-complete panel is up, "fail": the level-fail
// panel is up, "scene:NAME": that scene is the active one) or the timeout passes; then it reports
// where it got stuck: its objective and activity, the level, phase, crew role and position. A level
// whose time ran out (its extra-time offer is up) ends the step at once: the autopilot never
// watches the offer's advert.
#include <cmath>
#include <cstdio>

#include "apps/firerig/GameSession.h"
#include "apps/firerig/ScenarioTargets.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/automation/Autopilot.h"
#include "game/automation/MissionReport.h"

namespace fr::app {

void ApplyDeviceMemory(int megabytes) { Device::SetMemoryMB(megabytes); }

bool RunAutoplay(ScenarioContext& context, const std::string& until, double timeout, std::string& message) {
  constexpr double kFrame = 1.0 / 60.0;
  World& world = context.session.world();
  const bool sceneWanted = until.rfind("scene:", 0) == 0;
  const std::string scene = sceneWanted ? until.substr(6) : std::string();
  auto reached = [&] {
    if (until == "complete") return game::Autopilot::LevelWon(world);
    if (until == "fail") return game::Autopilot::LevelFailed(world);
    return world.activeSceneName() == scene;
  };
  auto seconds = [](double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return std::string(text);
  };
  game::Autopilot pilot(world);
  pilot.continueAfterWin = sceneWanted;
  const int64_t frames = std::llround(timeout / kFrame);
  for (int64_t i = 0;; ++i) {
    if (reached()) return true;
    if (until != "fail" && game::Autopilot::LevelFailed(world)) {
      message = "the level was lost after " + seconds(static_cast<double>(i) * kFrame) + " s, last at " +
                pilot.objective() + " (" + pilot.activity() + "); " + game::MissionReport::Where(world);
      return false;
    }
    if (until == "complete" && game::MissionReport::TimeRanOut(world)) {
      message = "the level's time ran out after " + seconds(static_cast<double>(i) * kFrame) + " s, " +
                pilot.StuckReport() + "; " + game::MissionReport::Where(world);
      return false;
    }
    if (until == "fail" && game::Autopilot::LevelWon(world)) {
      message = "expected the level to be lost, found it won";
      return false;
    }
    if (i >= frames) break;
    pilot.Frame(kFrame);
  }
  message = "autopilot: no " + until + " within " + seconds(timeout) + " s in scene " + world.activeSceneName() + ", " +
            pilot.StuckReport() + "; " + game::MissionReport::Where(world);
  return false;
}

}  // namespace fr::app
