/*
 * Packs each input call into an InputEvent and carries it out in Apply, the one place where the
 * event's kind picks its target. Live calls and ready-made events handed to Apply so take the same
 * path, and an attached sink gets each event before it takes effect.
 */
#include "apps/firerig/InputFeed.h"

#include "engine/core/World.h"
#include "engine/device/Cursor.h"
#include "engine/input/InputState.h"
#include "engine/services/AdMediation.h"
#include "engine/services/InAppReview.h"
#include "engine/ui/UiSystem.h"

namespace fr::app {

// Only the sign of the phase counts: above zero is down, zero is a move, below zero is up.
void InputFeed::Pointer(int id, int phase, glm::vec2 at) {
  const InputEventKind kind = phase > 0    ? InputEventKind::PointerDown
                              : phase == 0 ? InputEventKind::PointerMove
                                           : InputEventKind::PointerUp;
  Apply(Make(kind, {}, false, id, at.x, at.y));
}

void InputFeed::PauseUpdate(double realDeltaSeconds, bool advertShown) {
  // An advert holds the countdown where it is. Past this line advertShown is false, so the event's
  // down flag is too; the elapsed time travels in x.
  if (pause_.countdown() <= 0 || advertShown) return;
  Apply(Make(InputEventKind::PauseUpdate, {}, advertShown, 0, realDeltaSeconds));
}

void InputFeed::Apply(const InputEvent& e) {
  // Muting comes before the sink, so a dropped event is neither recorded nor applied, even one
  // handed straight to Apply.
  if (muted_) return;
  if (sink_) sink_->Record(e);
  const glm::vec2 xy(static_cast<float>(e.x), static_cast<float>(e.y));
  switch (e.kind) {
    case InputEventKind::Key: InputState::Of(world_).SetKey(e.name, e.down); break;
    case InputEventKind::Button: InputState::Of(world_).SetButton(e.name, e.down); break;
    case InputEventKind::Axis: InputState::Of(world_).SetAxis(e.name, static_cast<float>(e.x)); break;
    case InputEventKind::Look: Cursor::Of(world_).AddMotion(xy); break;
    case InputEventKind::PointerDown: UiSystem::Of(world_).PointerDown(e.id, xy); break;
    case InputEventKind::PointerMove: UiSystem::Of(world_).PointerMove(e.id, xy); break;
    case InputEventKind::PointerUp: UiSystem::Of(world_).PointerUp(e.id, xy); break;
    case InputEventKind::PointerCancel: UiSystem::Of(world_).CancelPointer(e.id); break;
    case InputEventKind::PointersCancel: UiSystem::Of(world_).CancelAllPointers(); break;
    case InputEventKind::ScreenSize: UiSystem::Of(world_).SetScreenSize(xy); break;
    case InputEventKind::ClearInput: InputState::Of(world_).Clear(); break;
    case InputEventKind::CloseAd: AdMediation::Of(world_).CloseShownAd(); break;
    case InputEventKind::CloseReview: InAppReview::Of(world_).CloseDialog(); break;
    case InputEventKind::FocusLost: pause_.FocusLost(); break;
    case InputEventKind::FocusGained: pause_.FocusGained(); break;
    case InputEventKind::PadAdded: pause_.PadAdded(); break;
    case InputEventKind::PadRemoved: pause_.PadRemoved(); break;
    case InputEventKind::PlayerActed: pause_.PlayerInput(); break;
    case InputEventKind::PauseUpdate: pause_.Update(e.x, e.down); break;
  }
}

}  // namespace fr::app
