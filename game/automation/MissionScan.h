#pragma once
// MissionScan: what a player can see of a fire mission's objectives right now: the shown points of
// the active level (checkpoints, parking points, fire fighter destinations, final destinations,
// pickups), its burning fires and intact doors. Read only; nothing is changed.
#include <vector>

#include <glm/glm.hpp>

#include "game/missions/fire/Actions.h"

namespace fr {
class Component;
class GameObject;
class World;
}  // namespace fr

namespace game {

class Breakable;
class CheckPoint;
class FinalDestination;
class FireFighterDestination;
class GameManager;
class ParkingPoint;
class ParticleCollision;
class PickupScript;

class MissionScan {
 public:
  MissionScan(fr::World& world, GameManager* mission);

  // The active level's object (the scene's roots when the mission has none).
  std::vector<fr::GameObject*> Roots() const;
  // Shown checkpoints, in chain order.
  std::vector<CheckPoint*> Checkpoints() const;
  // Shown parking points that were not entered yet.
  std::vector<ParkingPoint*> ParkingPoints() const;
  // A shown parking point that was entered and is about to hand over, or nullptr.
  ParkingPoint* EnteredParkingPoint() const;
  // Shown fire fighter destinations, of any action.
  std::vector<FireFighterDestination*> Destinations() const;
  // Shown final destinations that have not completed the level.
  std::vector<FinalDestination*> FinalDestinations() const;
  // Shown tool pickups.
  std::vector<PickupScript*> Pickups() const;
  // Burning fires (not out yet).
  std::vector<ParticleCollision*> Fires() const;
  // Shown doors that are not broken.
  std::vector<Breakable*> Doors() const;

  // The component of the list nearest `from` (straight line), or nullptr.
  template <class T>
  static T* Nearest(const std::vector<T*>& items, const glm::vec3& from);
  // The centre of the object's trigger volume (its position when it has none).
  static glm::vec3 TriggerCentre(const fr::GameObject& object);
  // True when the two objects' volumes (first solid collider of `mover`, trigger of `zone`) touch.
  static bool Inside(const fr::GameObject& mover, const fr::GameObject& zone);

 private:
  template <class T>
  std::vector<T*> Shown() const;

  fr::World& world_;
  GameManager* mission_;
};

// Position of a component's object.
glm::vec3 PositionOf(const fr::Component& c);

template <class T>
T* MissionScan::Nearest(const std::vector<T*>& items, const glm::vec3& from) {
  T* best = nullptr;
  float bestDistance = 0.0f;
  for (T* item : items) {
    float d = glm::length(PositionOf(*item) - from);
    if (!best || d < bestDistance) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game
