/*
 * Keeps two file-wide references, one per mission kind, which registration fills and lookups
 * filter by liveness before casting to the interface.
 */
#include "game/core/MissionController.h"

namespace game {
namespace {

fr::Ref<fr::Component> gFire;
fr::Ref<fr::Component> gRobot;

}  // namespace

fr::Ref<fr::Component>& MissionController::Slot(Kind kind) { return kind == Kind::Fire ? gFire : gRobot; }

void MissionController::Unregister(Kind kind, const fr::Component* controller) {
  fr::Ref<fr::Component>& slot = Slot(kind);
  // A controller replaced by a later registration must not clear its successor's slot when it
  // unregisters late.
  if (slot.Get() == controller) slot.Reset();
}

MissionController* MissionController::Of(Kind kind) {
  fr::Component* c = Slot(kind).Get();
  if (!c || !c->IsAlive()) return nullptr;
  return dynamic_cast<MissionController*>(c);
}

MissionController* MissionController::Current() {
  if (MissionController* fire = Of(Kind::Fire)) return fire;
  return Of(Kind::Robot);
}

void MissionController::ResetRegistry() {
  gFire.Reset();
  gRobot.Reset();
}

}  // namespace game
