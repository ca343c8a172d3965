/*
 * Finds the objectives of a mission that are still open and tests whether an object stands in a
 * zone. The listing queries go through Shown, which walks the hierarchy below Roots and keeps the
 * components that are active and enabled; several callers then drop finished ones by the
 * component's own flag. Nothing is cached, so each call reflects the state at that moment. The two
 * static helpers work on collider volumes instead and need no scan.
 */
#include "game/automation/MissionScan.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/automation/ColliderVolume.h"
#include "game/missions/fire/CheckPoint.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/FinalDestination.h"
#include "game/missions/fire/FireFighterDestination.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/ParkingPoint.h"
#include "game/world/Breakable.h"
#include "game/world/ParticleCollision.h"
#include "game/world/PickupScript.h"

namespace game {

glm::vec3 PositionOf(const fr::Component& c) { return c.transform().position(); }

MissionScan::MissionScan(fr::World& world, GameManager* mission) : world_(world), mission_(mission) {}

std::vector<fr::GameObject*> MissionScan::Roots() const {
  // The scene's roots serve both a null mission and a mission without an active level.
  if (mission_)
    if (fr::GameObject* level = mission_->ActiveLevelObject()) return {level};
  return world_.RootObjects();
}

template <class T>
std::vector<T*> MissionScan::Shown() const {
  std::vector<T*> out;
  for (fr::GameObject* root : Roots())
    for (T* c : root->GetComponentsInChildren<T>(false))
      if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

std::vector<CheckPoint*> MissionScan::Checkpoints() const {
  std::vector<CheckPoint*> out = Shown<CheckPoint>();
  // The sort key is the index of the checkpoint's object in its parent's Points. A checkpoint
  // without a parent, or not listed there, gets 1 << 20 and so sorts behind the listed ones.
  auto order = [](CheckPoint* p) {
    if (game::Checkpoints* chain = p->Parent.Get())
      for (size_t i = 0; i < chain->Points.size(); ++i)
        if (chain->Points[i].Get() == &p->gameObject()) return static_cast<int>(i);
    return 1 << 20;
  };
  // The stable sort keeps hierarchy order for equal keys, such as several unlisted checkpoints or
  // the same index in two chains.
  std::stable_sort(out.begin(), out.end(), [&](CheckPoint* a, CheckPoint* b) { return order(a) < order(b); });
  return out;
}

std::vector<ParkingPoint*> MissionScan::ParkingPoints() const {
  std::vector<ParkingPoint*> out;
  for (ParkingPoint* p : Shown<ParkingPoint>())
    if (!p->isCollided) out.push_back(p);
  return out;
}

ParkingPoint* MissionScan::EnteredParkingPoint() const {
  // If several points were entered, the first in hierarchy order is returned.
  for (ParkingPoint* p : Shown<ParkingPoint>())
    if (p->isCollided) return p;
  return nullptr;
}

std::vector<FireFighterDestination*> MissionScan::Destinations() const { return Shown<FireFighterDestination>(); }

std::vector<FinalDestination*> MissionScan::FinalDestinations() const {
  std::vector<FinalDestination*> out;
  for (FinalDestination* f : Shown<FinalDestination>())
    if (!f->reached()) out.push_back(f);
  return out;
}

std::vector<PickupScript*> MissionScan::Pickups() const { return Shown<PickupScript>(); }

std::vector<ParticleCollision*> MissionScan::Fires() const {
  std::vector<ParticleCollision*> out;
  for (ParticleCollision* f : Shown<ParticleCollision>())
    if (!f->IsExtinguished) out.push_back(f);
  return out;
}

std::vector<Breakable*> MissionScan::Doors() const {
  std::vector<Breakable*> out;
  for (Breakable* b : Shown<Breakable>())
    if (!b->IsBroken) out.push_back(b);
  return out;
}

glm::vec3 MissionScan::TriggerCentre(const fr::GameObject& object) {
  if (auto v = ColliderVolume::OfObject(object, true)) return v->center;
  return object.transform().position();
}

bool MissionScan::Inside(const fr::GameObject& mover, const fr::GameObject& zone) {
  std::optional<ColliderVolume> body;
  // Triggers are skipped so that a sensor on the mover does not pass for its body.
  for (fr::Collider* c : mover.GetComponentsInChildren<fr::Collider>(false))
    if (!c->isTrigger) {
      body = ColliderVolume::Of(*c);
      break;
    }
  // Without a solid collider the mover counts as a small sphere of radius 0.3 at its origin.
  if (!body) body = ColliderVolume::Sphere(mover.transform().position(), 0.3f);
  std::optional<ColliderVolume> area = ColliderVolume::OfObject(zone, true);
  // A zone without a trigger volume has no surface to touch, so the body's centre must come within
  // 1.5 of the zone's origin.
  if (!area) return glm::length(zone.transform().position() - body->center) < 1.5f;
  // A gap of up to 0.05 still counts as touching.
  return body->DistanceTo(*area) <= 0.05f;
}

}  // namespace game
