#pragma once
// CashPickup: a bundle of coins in a cash-collecting level. When an object tagged "Player" enters
// it, CashAmount is added to the saved "Coins" at once, the balance and a coin effect are shown
// through the fire mission controller (skipped when there is none), the cash sound plays, and the
// coins and the trigger switch off; 7 s of game time later (Respawn) both come back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

class CashPickup : public fr::Component {
 public:
  // Seconds of game time between a collection and the pickup's return.
  static constexpr double RespawnDelay = 7.0;

  // ---- Designer-set fields ----

  // The visible coins.
  fr::Ref<fr::GameObject> CashObject;
  // Coins added per collection.
  int CashAmount = 25;

  // ---- Run-time state ----

  // The pickup's own trigger, taken from its object on the first collection.
  fr::Ref<fr::Collider> Collider;

  // Collects the coins when a "Player" object enters.
  void OnTriggerEnter(fr::Collider& other) override;
  // Shows the coins and switches the trigger back on.
  void Respawn();
};

}  // namespace game
