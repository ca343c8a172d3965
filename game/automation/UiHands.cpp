/*
 * Presses on-screen controls through the UiSystem and finds the objects worth pressing. Click is a
 * single action, while Hold keeps one pointer per slot down in holds_ across frames. A frame runs
 * Open, then Hold for each touch to keep, then Close, which lifts the rest. The lookups at the end
 * are static, share none of that state and walk the hierarchy depth first.
 */
#include "game/automation/UiHands.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiSystem.h"

namespace game {
namespace {

bool CallsOp(const fr::EventBase& event, std::string_view op) {
  for (const fr::PersistentCall& call : event.persistentCalls())
    if (call.call == op) return true;
  return false;
}

bool BoundTo(const fr::GameObject& o, std::string_view op) {
  // A button that is disabled or lacks the operation does not end the search: an event trigger on
  // the same object is still tried.
  if (auto* b = o.GetComponent<fr::Button>(); b && b->isActiveAndEnabled() && CallsOp(b->onClick, op)) return true;
  if (auto* t = o.GetComponent<fr::EventTrigger>(); t && t->isActiveAndEnabled())
    return CallsOp(t->onPointerDown, op) || CallsOp(t->onPointerClick, op) || CallsOp(t->onPointerUp, op);
  return false;
}

bool HasPressHandler(const fr::GameObject& o) {
  auto* b = o.GetComponent<fr::Button>();
  auto* t = o.GetComponent<fr::EventTrigger>();
  return (b && b->isActiveAndEnabled()) || (t && t->isActiveAndEnabled());
}

}  // namespace

UiHands::~UiHands() { LiftAll(); }

bool UiHands::Reachable(fr::GameObject& element) {
  if (!element.activeInHierarchy()) return false;
  auto& ui = fr::UiSystem::Of(world_);
  ui.Invalidate();
  fr::UiRect rect = ui.ScreenRect(element);
  // An element without area has no centre to press.
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) return false;
  fr::GameObject* hit = ui.HitTest(rect.center());
  // The topmost hit may be a child, such as a label on its button, and that still counts as
  // reaching the element.
  return hit && (hit == &element || hit->transform().IsChildOf(element.transform()));
}

bool UiHands::Click(fr::GameObject& element) {
  if (!Reachable(element)) return false;
  return fr::UiSystem::Of(world_).Click(element);
}

bool UiHands::Hold(int slot, fr::GameObject& element, glm::vec2 offset) {
  auto& ui = fr::UiSystem::Of(world_);
  auto it = holds_.find(slot);
  if (it != holds_.end() && it->second.element.Get() != &element) {
    Lift(slot);
    // Lift erased the entry, so the old iterator is invalid; setting it to the end leads into the
    // fresh press below.
    it = holds_.end();
  }
  if (it == holds_.end()) {
    if (!Reachable(element)) return false;
    fr::UiRect rect = ui.ScreenRect(element);
    HoldState h;
    h.element = &element;
    h.at = rect.center();
    // Marked at once, or Close in the same frame would lift the new touch.
    h.touched = true;
    ui.PointerDown(kFirstPointer + slot, h.at);
    holds_[slot] = h;
    return true;
  }
  HoldState& h = it->second;
  h.touched = true;
  // A touch already down needs just an active element. Reachable is checked at the press alone, so
  // something covering the element later does not break the hold.
  if (!element.activeInHierarchy()) {
    Lift(slot);
    return false;
  }
  ui.Invalidate();
  fr::UiRect rect = ui.ScreenRect(element);
  // Offsets are in half sizes, and y is negated because the offset counts up while the screen
  // counts down. On a 200 by 100 element, (1, 0.5) moves the touch by (100, -25).
  glm::vec2 target = rect.center() + glm::vec2(offset.x * rect.width(), -offset.y * rect.height()) * 0.5f;
  if (target != h.at) {
    h.at = target;
    ui.PointerMove(kFirstPointer + slot, target);
  }
  return true;
}

void UiHands::Lift(int slot) {
  auto it = holds_.find(slot);
  if (it == holds_.end()) return;
  // The release happens where the touch last was, so this must come before the entry is erased.
  fr::UiSystem::Of(world_).PointerUp(kFirstPointer + slot, it->second.at);
  holds_.erase(it);
}

void UiHands::Open() {
  for (auto& [_, h] : holds_) h.touched = false;
}

void UiHands::Close() {
  // The slots are collected first because Lift erases from holds_, which would invalidate the
  // iterator of a loop over it.
  std::vector<int> idle;
  for (auto& [slot, h] : holds_)
    if (!h.touched) idle.push_back(slot);
  for (int slot : idle) Lift(slot);
}

void UiHands::LiftAll() {
  std::vector<int> all;
  for (auto& [slot, _] : holds_) all.push_back(slot);
  for (int slot : all) Lift(slot);
}

fr::GameObject* UiHands::FindBound(fr::World& world, std::string_view op, fr::GameObject* under) {
  if (under) {
    // An inactive object ends its whole branch, since nothing below it can be active in the
    // hierarchy.
    if (!under->activeInHierarchy()) return nullptr;
    if (BoundTo(*under, op)) return under;
    for (fr::Transform* child : under->transform().children())
      if (fr::GameObject* found = FindBound(world, op, &child->gameObject())) return found;
    return nullptr;
  }
  for (fr::GameObject* o : world.AllObjects(false))
    if (BoundTo(*o, op)) return o;
  return nullptr;
}

fr::GameObject* UiHands::Pressable(fr::GameObject& control) {
  // The control itself is accepted without asking whether it is active in the hierarchy; that
  // check is made for its children.
  if (HasPressHandler(control)) return &control;
  for (fr::Transform* child : control.transform().children())
    if (child->gameObject().activeInHierarchy())
      if (fr::GameObject* found = Pressable(child->gameObject())) return found;
  return nullptr;
}

}  // namespace game
