#pragma once
// MissionPhase: where a mission scene is in its flow. Phases only move forward; a mission ends
// once, with success or failure, and then moves no more. Both mission controllers keep one.
namespace game {

enum class MissionPhase {
  Intro,      // the intro cut-scene plays; the vehicle cannot move
  Briefing,   // the intro ended; the briefing panel is up and the vehicle can move
  Drive,      // the drive phase was started: siren, level timer, route
  Completed,  // the mission ended with success
  Failed,     // the mission ended with failure
};

// True for the two end phases.
constexpr bool IsEnded(MissionPhase phase) { return phase == MissionPhase::Completed || phase == MissionPhase::Failed; }

// True when a mission in `from` may move on to `to`: only forward, and never out of an end phase.
constexpr bool CanEnter(MissionPhase from, MissionPhase to) {
  return !IsEnded(from) && static_cast<int>(to) > static_cast<int>(from);
}

}  // namespace game
