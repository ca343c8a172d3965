#pragma once
// RobotMission: what robot-mode objective points ask of the robot mission controller beyond the
// shared MissionController operations: the ambulance of the mission and its hand-over.
namespace fr {
class GameObject;
}

namespace game {

class RobotMission {
 public:
  virtual ~RobotMission() = default;

  // The mission's ambulance, or nullptr.
  virtual fr::GameObject* MissionAmbulance() const = 0;
  // Hands the ambulance over to the player.
  virtual void EnableAmbulanceControls() = 0;
};

}  // namespace game
