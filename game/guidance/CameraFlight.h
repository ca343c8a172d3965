#pragma once
// CameraFlight: the camera animation of an intro. It flies its object (the intro camera) through
// the shots of a path: the children of the first of Paths that is active in the hierarchy (so
// each level's path sits under that level's object and only the playing level's is flown). A shot
// is a child's world position and rotation. The flight starts at the first shot, moves along a
// smooth curve through the others, SegmentTime seconds of game time per leg, holds the last shot
// for HoldTime seconds and raises OnFlightEnd once at its last frame. OnFlightStart is raised once,
// when the flight begins (before its first frame, or earlier through Begin).
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Event.h"

namespace game {

class CameraFlight : public fr::Component {
 public:
  // Candidate paths; the first active one is flown.
  std::vector<fr::Ref<fr::GameObject>> Paths;
  // Seconds of game time from one shot to the next.
  float SegmentTime = 3.0f;
  // Seconds of game time on the last shot before OnFlightEnd.
  float HoldTime = 1.0f;
  // Raised in the first frame of the flight.
  fr::Event OnFlightStart;
  // Raised once, when the flight has held its last shot (bound to the cut-scene's EndCutScene).
  fr::Event OnFlightEnd;

  // Seconds flown so far.
  float FlightTime() const { return time_; }
  // Seconds the flight lasts: legs plus hold (0 before a path was chosen).
  float Length() const;
  // True once OnFlightEnd was raised.
  bool Finished() const { return finished_; }

  void OnCreate() override;
  // Begin.
  void OnStart() override;
  // Poses the camera for the time flown and raises OnFlightEnd at the end.
  void OnUpdate() override;
  // Begins the flight once: chooses the path and raises OnFlightStart; a later call does nothing.
  // Without an active path with shots it logs an error and the flight ends at once. Bound to the
  // skip button too, so what the flight's start does (the truck's spawn) happens exactly once,
  // however early the player skips.
  void Begin();

  // The pose at `t` seconds along `shots` (legs of `segment` seconds): Catmull-Rom positions and
  // eased rotations between neighbouring shots; the last shot after the last leg.
  static void Pose(const std::vector<glm::vec3>& positions, const std::vector<glm::quat>& rotations, float segment,
                   float t, glm::vec3& position, glm::quat& rotation);

 private:
  // Reads the shots of the first active path; false when no path is active or it has no shots.
  bool ChoosePath();
  // Raises OnFlightEnd once and stops the per-frame calls.
  void Finish();

  std::vector<glm::vec3> positions_;
  std::vector<glm::quat> rotations_;
  float time_ = 0.0f;
  bool chosen_ = false;
  bool fresh_ = true;  // no frame has posed the flight yet
  bool finished_ = false;
};

}  // namespace game
