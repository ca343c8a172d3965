#pragma once
// EnemyForces: what the robot mission controller asks of a level's enemy manager — to show or
// hide every enemy that still exists. The level's manager is the one on an active object.
namespace fr {
class World;
}

namespace game {

class EnemyForces {
 public:
  virtual ~EnemyForces() = default;
  // Shows (true) or hides (false) every enemy that has not been removed.
  virtual void EnemyActive(bool status) = 0;
  // The first live enemy manager on an active object, or nullptr when the level has none.
  static EnemyForces* Active(const fr::World& world);
};

}  // namespace game
