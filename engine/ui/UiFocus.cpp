/*
 * Moves a keyboard and gamepad focus among buttons and clicks them. Each OnInput gathers the
 * reachable buttons below the active roots, repairs a focus that is no longer among them, then
 * handles directions, confirm and back in that order. The root list is in registration order, and
 * both the default focus and the back press walk it backwards, so the root registered last is
 * asked first.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/UiSystem.h"

namespace fr {
namespace {

bool Down(const InputState& input, std::initializer_list<const char*> keys, std::initializer_list<const char*> pads) {
  for (const char* k : keys)
    if (input.GetKeyDown(k)) return true;
  for (const char* b : pads)
    if (input.GetButtonDown(b)) return true;
  return false;
}

Button* ButtonOf(GameObject* object) { return object ? object->GetComponent<Button>() : nullptr; }

}  // namespace

UiFocus& UiFocus::Of(World& world) {
  if (auto* f = world.GetSystem<UiFocus>()) return *f;
  return world.AddSystem<UiFocus>(world);
}

UiFocus* UiFocus::Find(World& world) { return world.GetSystem<UiFocus>(); }

void UiFocus::Register(FocusNavigation& root) {
  // Removing first prevents duplicates and moves a root that registers again to the end, where it
  // gets priority.
  Unregister(root);
  roots_.emplace_back(&root);
}

void UiFocus::Unregister(FocusNavigation& root) {
  std::erase_if(roots_, [&root](const Ref<FocusNavigation>& r) { return !r || r.Get() == &root; });
}

bool UiFocus::IsReachable(GameObject& object) const {
  Button* button = ButtonOf(&object);
  if (!button || !button->isActiveAndEnabled() || !button->interactable()) return false;
  UiSystem& ui = UiSystem::Of(world_);
  const UiRect rect = ui.ScreenRect(object);
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) return false;
  GameObject* hit = ui.HitTest(rect.center());
  // A hit on a descendant counts too, since a label or icon inside the button may lie in front of
  // it.
  return hit && (hit == &object || hit->transform().IsChildOf(object.transform()));
}

std::vector<Button*> UiFocus::Reachable() const {
  std::vector<Button*> out;
  for (const Ref<FocusNavigation>& root : roots_) {
    FocusNavigation* r = root.Get();
    if (!r || !r->isActiveAndEnabled()) continue;
    // When one root lies below another, both searches return the same button; the find keeps it
    // from being listed twice.
    for (Button* b : r->gameObject().GetComponentsInChildren<Button>())
      if (IsReachable(b->gameObject()) && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
  }
  return out;
}

bool UiFocus::Focus(GameObject& button) {
  if (!IsReachable(button)) return false;
  focused_ = &button;
  return true;
}

// Needs a focused object, which OnInput sets beforehand. The direction is a unit vector, so along
// is the distance ahead and across the distance sideways. Moving right, a button at (100, 0)
// scores 100 and one at (60, 40) scores 60 + 80 = 140, so the first wins. Buttons behind or at
// most 1 pixel ahead are skipped, and with none left the focus stays.
void UiFocus::Move(const std::vector<Button*>& candidates, float dx, float dy) {
  UiSystem& ui = UiSystem::Of(world_);
  const glm::vec2 from = ui.ScreenRect(*focused_).center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : candidates) {
    if (&b->gameObject() == focused_.Get()) continue;
    const glm::vec2 d = ui.ScreenRect(b->gameObject()).center() - from;
    const float along = d.x * dx + d.y * dy;
    if (along <= 1.0f) continue;
    const float across = std::fabs(d.x * dy - d.y * dx);
    // Straight ahead wins over a nearer button far to the side.
    const float score = along + 2.0f * across;
    if (score < bestScore) bestScore = score, best = b;
  }
  if (best) focused_ = &best->gameObject();
}

void UiFocus::OnInput(World& world) {
  // The walks below dereference roots without a check, so empty references have to go first.
  std::erase_if(roots_, [](const Ref<FocusNavigation>& r) { return !r; });
  const std::vector<Button*> candidates = Reachable();
  if (candidates.empty()) {
    focused_.Reset();
    return;
  }
  const bool focusLost = !focused_ || std::none_of(candidates.begin(), candidates.end(), [this](Button* b) {
    return &b->gameObject() == focused_.Get();
  });
  if (focusLost) {
    focused_.Reset();
    // Focus leaves focused_ empty when a root's firstSelected is unreachable, so the loop goes on
    // to the root registered before it.
    for (auto it = roots_.rbegin(); it != roots_.rend() && !focused_; ++it)
      if ((*it)->isActiveAndEnabled() && (*it)->firstSelected) Focus(*(*it)->firstSelected);
    if (!focused_) {
      UiSystem& ui = UiSystem::Of(world_);
      auto topLeft = [&ui](Button* a, Button* b) {
        const glm::vec2 pa = ui.ScreenRect(a->gameObject()).center(), pb = ui.ScreenRect(b->gameObject()).center();
        // Smaller y is higher on the screen; x only breaks ties, so (50, 10) comes before (0, 20).
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
      };
      focused_ = &(*std::min_element(candidates.begin(), candidates.end(), topLeft))->gameObject();
    }
  }
  const InputState& input = InputState::Of(world);
  if (Down(input, {"Up"}, {"dpup"})) Move(candidates, 0.0f, -1.0f);
  if (Down(input, {"Down"}, {"dpdown"})) Move(candidates, 0.0f, 1.0f);
  if (Down(input, {"Left"}, {"dpleft"})) Move(candidates, -1.0f, 0.0f);
  if (Down(input, {"Right"}, {"dpright"})) Move(candidates, 1.0f, 0.0f);
  if (Down(input, {"Return", "Keypad Enter"}, {"a"})) {
    if (Button* b = ButtonOf(focused_.Get())) b->onClick.Invoke();
    // Leaving here keeps a confirm and a back press in the same frame from both clicking.
    return;
  }
  if (Down(input, {"Escape"}, {"b", "back"})) {
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
      FocusNavigation* root = it->Get();
      if (!root || !root->isActiveAndEnabled() || !root->backButton || !IsReachable(*root->backButton)) continue;
      if (Button* b = ButtonOf(root->backButton.Get())) b->onClick.Invoke();
      return;
    }
  }
}

}  // namespace fr
