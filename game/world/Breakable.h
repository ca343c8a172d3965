#pragma once
// Breakable: a door or pane that the on-foot fire fighter breaks with the axe in two blows. A
// blow counts when the axe (a collider tagged "Weapon") enters the trigger while the fire mission
// controller's IsAxePressed is set. The first blow shows the damaged picture, the second breaks
// the door: the hostage runs off and 1.5 s later the fire fighter gets the extinguisher back and
// moves on. A blow that leaves the door standing flashes it white for a moment, the break shakes
// the main camera. A broken door ignores later blows.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Breakable : public fr::Component {
 public:
  // Seconds of game time between the break and the hand-back to the fire fighter.
  static constexpr double HandBackDelay = 1.5;
  // A counted blow lights the door up for a moment; the break shakes the main camera.
  static constexpr glm::vec4 HitFlashColor{0.9f, 0.9f, 0.85f, 1.0f};
  static constexpr double HitFlashSeconds = 0.12;
  static constexpr float BreakShakeMetres = 0.18f;
  static constexpr float BreakShakeSeconds = 0.45f;

  // ---- Designer-set fields ----

  // Door or glass; the main texture offset of its own material selects the damage picture.
  fr::Ref<fr::MeshRenderer> DoorMesh;
  // The intact door: hidden when broken, destroyed at the hand-back.
  fr::Ref<fr::GameObject> ObjectToDestroy;
  // The person behind the door; plays "Running" with root motion when freed.
  fr::Ref<fr::Animator> Hostage;
  // Where the fire fighter character is placed at the hand-back.
  fr::Ref<fr::GameObject> FireFighterTransform;
  // Next objective, activated at the hand-back.
  fr::Ref<fr::GameObject> FireFighterDestination;

  // ---- Run-time state ----

  // Blows left.
  int NumberofHits = 2;
  // Set when the door breaks; later blows change nothing.
  bool IsBroken = false;

  // Counts an axe blow that lands while the axe button was pressed.
  void OnTriggerEnter(fr::Collider& other) override;
  // Puts the axe away, places the fire fighter, shows the route and the next objective, and
  // destroys the intact door.
  void DisableAxeFighter();
};

}  // namespace game
