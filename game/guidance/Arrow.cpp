#include "game/guidance/Arrow.h"

#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/FinalDestination.h"
#include "game/missions/fire/ParkingPoint.h"

namespace game {
namespace {

// The first live component of type T on an object active in the hierarchy that `open` accepts.
template <class T, class Open>
T* FirstShown(const fr::World& world, Open open) {
  for (fr::GameObject* object : world.AllObjects(false))
    if (object->activeInHierarchy())
      for (const auto& c : object->components())
        if (T* t = fr::AsLive<T>(c.get()); t && t->enabled() && open(*t)) return t;
  return nullptr;
}

// The point the player is led to now, or nullptr while there is none. A chain still under way
// leads with its current point. Once the chain is completed its last point stays shown but lies
// behind the player, so the arrow takes the objective that is shown next: a newly shown chain, an
// unused parking point, then a final destination.
fr::GameObject* NextObjective(const fr::World& world) {
  auto pointOf = [](const Checkpoints& chain) -> fr::GameObject* {
    const int index = chain.CurrentIndex;
    if (index < 0 || static_cast<size_t>(index) >= chain.Points.size()) return nullptr;
    return chain.Points[static_cast<size_t>(index)].Get();
  };
  Checkpoints* chain = Checkpoints::Instance.Get();
  if (!chain) return nullptr;
  if (!chain->Completed()) return pointOf(*chain);
  if (auto* next = FirstShown<Checkpoints>(world, [](const Checkpoints& c) { return !c.Completed(); }))
    if (fr::GameObject* point = pointOf(*next)) return point;
  if (auto* parking = FirstShown<ParkingPoint>(world, [](const ParkingPoint& p) { return !p.isCollided; }))
    return &parking->gameObject();
  if (auto* final = FirstShown<FinalDestination>(world, [](const FinalDestination& f) { return !f.reached(); }))
    return &final->gameObject();
  return nullptr;
}

}  // namespace

void Arrow::OnEnable() {
  Instance = this;
  StartSequence(FindTarget());
}

void Arrow::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

fr::Sequence Arrow::FindTarget() {
  for (;;) {
    if (fr::GameObject* point = NextObjective(world())) {
      Target = point;
      co_return;
    }
    // A completed chain with nothing shown yet: point at nothing rather than back down the road.
    if (Checkpoints* chain = Checkpoints::Instance.Get(); chain && chain->Completed()) Target.Reset();
    co_await fr::WaitRealtime(kRetrySeconds);
  }
}

void Arrow::Aim() {
  if (fr::GameObject* target = Target.Get()) {
    const glm::vec3 at = target->transform().position();
    if (glm::distance(at, transform().position()) > 1e-4f) transform().LookAt(at);
  }
}

}  // namespace game
