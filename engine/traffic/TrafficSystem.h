#pragma once
// Holds the world's enabled traffic cars and moves them in each fixed step: first every car
// decides its speed from the same snapshot of positions (lights, stop lines, the car ahead),
// then all of them move, so the result does not depend on the order of the cars.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace fr {

class TrafficCar;
class World;

class TrafficSystem final : public WorldSystem {
 public:
  // The world's system, added on first use.
  static TrafficSystem& Of(World& world);

  // Registers an enabled car (once); it drives from the next fixed step after its OnStart.
  void Add(TrafficCar& car);
  // Forgets the car; it stops where it is.
  void Remove(TrafficCar& car);
  // Enabled cars, in the order they were enabled.
  std::vector<TrafficCar*> cars() const;

  // Decides every car's speed, then moves them all, by one fixed step.
  void OnFixedStep(World& world) override;

 private:
  struct Driving {
    TrafficCar* car;
    glm::vec3 position;
    glm::vec2 heading;  // unit, xz
    float desired;      // speed it may reach this step
    float room;         // distance it may cover this step
  };
  void Decide(Driving& d, double now) const;
  static void Drive(Driving& d, float dt);

  std::vector<Ref<TrafficCar>> cars_;
  std::vector<Driving> scratch_;
};

}  // namespace fr
