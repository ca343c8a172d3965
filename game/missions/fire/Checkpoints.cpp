/*
 * Steps an index through an ordered list of point objects and keeps the direction arrow on the
 * next goal. OnStart shows point 0, and each PointReached call moves one step until the last point
 * completes the chain.
 */
#include "game/missions/fire/Checkpoints.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/missions/robo/RobotParkingPoint.h"
#include "game/missions/fire/LevelLayoutTypes.h"
#include "game/missions/fire/ParkingPoint.h"

namespace game {

void Checkpoints::OnStart() {
  Instance = this;
  CurrentIndex = 0;
  completed_ = false;
  if (Points.empty()) {
    fr::Log::Error("Checkpoints " + gameObject().name + " Has No Points!!!");
    return;
  }
  layout::SetActive(Points[0], true);
}

void Checkpoints::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void Checkpoints::PointReached() {
  // The cast comes before the subtraction, so an empty list gives -1 and no point is indexed. With
  // three points, indexes 0 and 1 advance and index 2 completes.
  const int last = static_cast<int>(Points.size()) - 1;
  if (CurrentIndex < last) {
    ++CurrentIndex;
    layout::SetActive(Points[CurrentIndex], true);
    layout::AimArrow(world(), Points[CurrentIndex].Get());
    layout::SetActive(Points[CurrentIndex - 1], false);
    return;
  }
  // The last point: the arrow leads on to where the truck parks.
  completed_ = true;
  if (ParkingPoint* parking = ParkingPoint::Instance.Get()) {
    layout::AimArrow(world(), &parking->gameObject());
  } else if (auto* robo = dynamic_cast<fr::Component*>(layout::FindFirst<RobotParkingPoint>(world()))) {
    layout::AimArrow(world(), &robo->gameObject());
  }
}

}  // namespace game
