// The autopilot on foot: the fire fighter with the extinguisher or the axe, and with the hose.
#include <algorithm>
#include <cmath>

#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/automation/Autopilot.h"
#include "game/automation/ColliderVolume.h"
#include "game/automation/MissionScan.h"
#include "game/missions/fire/FireFighterDestination.h"
#include "game/missions/fire/GameManager.h"
#include "game/world/Breakable.h"
#include "game/world/ParticleCollision.h"
#include "game/world/PickupScript.h"

namespace game {
namespace {

// Also false for an unset reference, so callers may dereference whatever passes this test.
bool Shown(const fr::Ref<fr::GameObject>& o) { return o && o->activeInHierarchy(); }

// Tries FPSPlayer before FPSPlayerCharacter and skips inactive objects and inactive children, so
// the result is a controller that is in play now. Null is a normal answer: FireFighter and Hose
// then report that they are still looking, and try again on their next call.
fr::FirstPersonController* WalkerOf(GameManager& gm) {
  for (fr::GameObject* o : {gm.FPSPlayer.Get(), gm.FPSPlayerCharacter.Get()})
    if (o && o->activeInHierarchy())
      if (auto* c = o->GetComponentInChildren<fr::FirstPersonController>(false)) return c;
  return nullptr;
}

// A walker without a rigid body can still step; a kinematic body or a cleared canMove roots it to
// the spot.
bool CanStep(fr::FirstPersonController& walker) {
  fr::RigidBody* body = walker.rigidbody();
  return walker.canMove && !(body && body->isKinematic());
}

}  // namespace

// Returns true when this frame went into walking, in which case the caller must not also use a
// tool. A shown extinguisher pickup comes first, then other pickups, then destinations. False
// means nothing is left to walk to, and the buttons decide.
bool Autopilot::WalkToObjectives(GameManager& gm, fr::FirstPersonController& walker, bool hose, double dt) {
  MissionScan scan(world_, &gm);
  const glm::vec3 position = walker.transform().position();
  auto walkTo = [&](fr::GameObject& goal, const std::string& what) {
    objective_ = what;
    walker_.Walk(walker, MissionScan::TriggerCentre(goal), 0.2f, pad_, dt);
    activity_ = walker_.activity();
    return true;
  };
  if (!hose) {
    if (Shown(gm.PickUpExtinguisher)) return walkTo(*gm.PickUpExtinguisher, "the extinguisher pickup");
    // Once either tool button is shown, the remaining pickups are ignored, so an equipped fighter
    // goes on to the destinations.
    if (!Shown(gm.SprayButton) && !Shown(gm.AxeButton))
      if (PickupScript* tool = MissionScan::Nearest(scan.Pickups(), position))
        return walkTo(tool->gameObject(), "the tool pickup " + tool->gameObject().name);
  }
  // Takes the first matching destination in scan order, not the nearest. The hose accepts only
  // PipeFireFighter points; on foot without it, both the plain and the axe points count.
  for (FireFighterDestination* d : scan.Destinations()) {
    const bool mine = hose ? d->Action == Actions::PipeFireFighter
                           : (d->Action == Actions::FireFighter || d->Action == Actions::AxeFireFighter);
    if (mine) return walkTo(d->gameObject(), "fire fighter destination " + d->gameObject().name);
  }
  return false;
}

void Autopilot::FireFighter(GameManager& gm, double dt) {
  fr::FirstPersonController* walker = WalkerOf(gm);
  if (!walker) {
    objective_ = "the fire fighter";
    activity_ = "looking for the fire fighter's controller";
    return;
  }
  if (WalkToObjectives(gm, *walker, false, dt)) return;
  // Tested before the spray button, so the axe wins when both are shown.
  if (Shown(gm.AxeButton)) {
    MissionScan scan(world_, &gm);
    Breakable* door = MissionScan::Nearest(scan.Doors(), walker->transform().position());
    objective_ = door ? "door " + door->gameObject().name + " (" + std::to_string(door->NumberofHits) + " blows left)"
                      : "the door";
    if (door) walker_.Face(*walker, MissionScan::TriggerCentre(door->gameObject()), false, 5.0f, dt);
    // One blow per press; the axe's collider comes back 0.5 s after each press.
    activity_ = Press(gm.AxeButton.Get(), 0.8) ? "swinging the axe" : "waiting for the next swing";
    return;
  }
  if (Shown(gm.SprayButton)) {
    // May be null: SprayOnFoot then keeps its default reach, and AimAndSpray works with an aim
    // error of 0.
    fr::GameObject* stream = gm.ExtinguisherParticles ? &gm.ExtinguisherParticles->gameObject() : nullptr;
    SprayOnFoot(&gm, *walker, stream, gm.SprayButton.Get(), gm.SprayPlaying, dt);
    return;
  }
  objective_ = "the fire fighter's next objective";
  activity_ = "waiting for a tool or a destination";
}

void Autopilot::Hose(GameManager& gm, double dt) {
  fr::FirstPersonController* walker = WalkerOf(gm);
  if (!walker) {
    objective_ = "the hose";
    activity_ = "looking for the fire fighter's controller";
    return;
  }
  if (WalkToObjectives(gm, *walker, true, dt)) return;
  if (Shown(gm.WaterButton)) {
    SprayOnFoot(&gm, *walker, gm.HoseWaterParticles.Get(), gm.WaterButton.Get(), gm.HoseWaterPlaying, dt);
    return;
  }
  objective_ = "the hose's spot";
  activity_ = "waiting for the water button";
}

// Runs in stages over many frames: pick a fire, walk within reach, turn to it, then let the aim
// search fine-tune while spraying. faced_ remembers between calls whether the turn is done;
// ChooseFire clears it for a new fire.
void Autopilot::SprayOnFoot(GameManager* gm, fr::FirstPersonController& walker, fr::GameObject* stream,
                            fr::GameObject* button, bool streaming, double dt) {
  MissionScan scan(world_, gm);
  const glm::vec3 position = walker.transform().position();
  ParticleCollision* fire = ChooseFire(scan, position);
  if (!fire) {
    objective_ = "the next fire";
    activity_ = "no burning fire shown, waiting";
    return;
  }
  const glm::vec3 fireCentre = MissionScan::TriggerCentre(fire->gameObject());
  // Close in first when the stream cannot reach: its far end is this far from the player.
  float reach = 2.0f;
  if (stream)
    if (auto water = ColliderVolume::OfObject(*stream, false))
      reach = FlatDistance(water->center, position) + water->HorizontalReach();
  auto flames = ColliderVolume::OfObject(fire->gameObject(), true);
  // Measured to the surface of the fire's trigger volume, so a wide fire counts as near from its
  // edge; without a trigger, to its centre across the ground.
  const float toFire = flames ? flames->DistanceTo(position) : FlatDistance(fireCentre, position);
  // With a reach of 5 the walk starts beyond 4.5 and aims to stop at 3, well inside the limit, so
  // it does not end just short of it. A fire that is already shrinking is being hit, so the walker
  // stays where it is.
  if (CanStep(walker) && toFire > reach * 0.9f && !Hitting(*fire)) {
    objective_ = "fire " + fire->gameObject().name;
    glm::vec3 near = flames ? flames->ClosestCorePoint(position) : fireCentre;
    walker_.Walk(walker, near, std::max(0.5f, reach * 0.6f), pad_, dt);
    activity_ = "walking up to the fire";
    // Walking changes the heading, so the turn has to run again before spraying.
    faced_ = false;
    return;
  }
  if (!faced_) {
    objective_ = "fire " + fire->gameObject().name;
    activity_ = "turning to the fire";
    faced_ = walker_.Face(walker, fireCentre, true, 4.0f, dt);
    if (!faced_) return;
    // Reset only when the turn completes, so the search starts from the new heading; the code then
    // goes straight on to spray in this same frame.
    aim_.Reset();
  }
  // The channel functions are stored in aim_ and outlive this call, so they hold a Ref and test it
  // on each use instead of keeping the bare reference.
  fr::Ref<fr::FirstPersonController> ref = &walker;
  std::vector<AimSearch::Channel> channels;
  channels.push_back({"the look", [ref] { return ref && AutoWalker::LookOf(*ref); },
                      [this, ref](float d, bool) {
                        // Scaled by the current frameDt_, read when the channel runs, to keep the
                        // turning rate independent of the frame rate: d = 1 at 0.02 s adds 0.9.
                        if (auto* look = ref ? AutoWalker::LookOf(*ref) : nullptr)
                          look->AddLookInput(glm::vec2(d * 45.0f * static_cast<float>(frameDt_), 0.0f));
                      }});
  channels.push_back({"the tilt", [ref] { return ref && AutoWalker::LookOf(*ref); },
                      [this, ref](float d, bool) {
                        if (auto* look = ref ? AutoWalker::LookOf(*ref) : nullptr)
                          look->AddLookInput(glm::vec2(0.0f, d * 30.0f * static_cast<float>(frameDt_)));
                      }});
  // Offered only while the walker can step; a rooted one aims with look and tilt alone.
  channels.push_back({"a step", [ref] { return ref && CanStep(*ref); },
                      [this, ref](float d, bool) {
                        if (ref) walker_.Step(*ref, d * 0.6f, pad_);
                      }});
  UseChannels("on foot", std::move(channels));
  AimAndSpray(*fire, stream, button, streaming, dt);
}

}  // namespace game
