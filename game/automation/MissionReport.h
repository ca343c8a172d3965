#pragma once
// MissionReport: where a fire mission stands, in words, for the reports of autopilot runs that
// did not win (the level, its phase, the crew role and where the player's object is).
#include <string>

namespace fr {
class World;
}  // namespace fr

namespace game {

class MissionReport {
 public:
  // "level 3 (Challenge3) of Gameplay2, phase Drive, role Truck at (12.0, 0.7, -40.5)"; for a
  // surprise level "surprise level 1 (Surprise2) of SurpriseLevel, ..."; "no fire mission in
  // <scene>" without a mission controller.
  static std::string Where(fr::World& world);
  // The running level's time is up and its extra-time offer waits for the player.
  static bool TimeRanOut(fr::World& world);
};

}  // namespace game
