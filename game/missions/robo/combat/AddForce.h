#pragma once
// AddForce: an enemy's homing projectile. Each physics step it moves straight towards the robot
// (the object tagged "Player Robo") plus `offset`, by at most 1 unit. Its first trigger contact
// with anything removes it 0.15 s of game time later; a contact with a "Player Robo" collider also
// hurts the robot by DamageAmount and plays the controller's vibration. It hurts at most once.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AddForce : public fr::Component {
 public:
  // The robot it homes at; looked up by tag when the projectile is created (and again each step
  // while there is none).
  fr::Ref<fr::GameObject> player;
  // Added to the robot's position to give the aim point.
  glm::vec3 offset{0.0f};
  // Health the robot loses on a hit.
  int DamageAmount = 10;

  // Finds the robot; adds a small trigger sphere and a kinematic body when the object has no
  // collider or no body, so that it meets trigger volumes.
  void OnCreate() override;
  // Homes one step towards the aim point (stays put while there is no robot).
  void OnPhysicsStep() override;
  // The contact rules of the header comment.
  void OnTriggerEnter(fr::Collider& other) override;
  // Removes the projectile at once.
  void destroy();
  // True once it hurt the robot.
  bool hasHit() const { return hit_; }
  // True once it touched something (it is removed 0.15 s after that).
  bool removing() const { return removing_; }

 private:
  bool hit_ = false;
  bool removing_ = false;
};

}  // namespace game
