#pragma once
// A gun: while `held` is set (or `holdKey` is down), each frame it fires as many shots as its fire
// rate allows since the last one (the first at once when the hold begins), while ammunition
// lasts. A shot launches every launcher once and uses one round. Time is game time: a stopped
// clock fires nothing; at most 64 shots go in one frame. A rate of 0 or less fires one shot per
// hold.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Event.h"

namespace fr {

class Launcher;

class Weapon : public Component {
 public:
  // --- designer fields ---
  std::vector<Ref<Launcher>> launchers;  // empty: the launchers on this object and below it
  float fireRate = 5.0f;                 // shots per second
  int ammunition = 30;                   // rounds left
  int maxAmmunition = 30;                // Refill's target
  bool infiniteAmmunition = false;
  bool held = false;                     // the hold flag
  std::string holdKey;                   // a key that also holds the trigger ("V"); empty: none
  Ref<GameObject> owner;                 // whose colliders the shots ignore; empty: this object's root
  Event onFire;                          // after each shot
  Event onOutOfAmmunition;               // when the last round was fired

  // One shot now, ignoring the fire rate; false (nothing launched) without ammunition.
  bool Fire();
  // Adds rounds (up to maxAmmunition when that is above 0); negative amounts are ignored.
  void AddAmmunition(int rounds);
  void Refill() { ammunition = std::max(ammunition, maxAmmunition); }
  bool hasAmmunition() const { return infiniteAmmunition || ammunition > 0; }
  // Shots fired so far.
  int shotsFired() const { return shots_; }
  // True while the trigger counts as held (flag or key).
  bool isHeld() const;

  void OnCreate() override { WantUpdate(); }
  void OnUpdate() override;
  // Releasing by deactivation: the next hold fires at once.
  void OnDisable() override { cooldown_ = 0.0; heldBefore_ = false; }

 private:
  std::vector<Launcher*> ActiveLaunchers() const;

  double cooldown_ = 0.0;  // game seconds until the next shot may go
  bool heldBefore_ = false;
  int shots_ = 0;
};

}  // namespace fr
