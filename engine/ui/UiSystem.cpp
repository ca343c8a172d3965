/*
 * Keeps a registry of the active UI components per object and turns it into two flat lists, one of
 * graphics to draw and one of raycast targets to hit. Register and Unregister maintain the
 * per-object summaries and bump the shared static revision_. EnsureLayout compares that revision,
 * the frame count and a validity flag with those of the last layout and rebuilds only on a
 * difference. Layout then walks each root canvas top down, handing placement and clip from parent
 * to child. PlacementOf skips these lists and works up the hierarchy from current values.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace fr {
namespace {
// Clip of elements below no mask: everything.
constexpr UiRect kNoClip{glm::vec2(-1e30f), glm::vec2(1e30f)};
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}

// The components registered here belong to the world, which is going away with this system.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(World& world) {
  if (UiSystem* s = world.GetSystem<UiSystem>()) return *s;
  return world.AddSystem<UiSystem>(world);
}

void UiSystem::SetScreenSize(glm::vec2 pixels) {
  // NaN is rejected first because it would pass through the max below and end up in every
  // placement. A size of 0 × 600 is stored as 1 × 600.
  if (std::isnan(pixels.x) || std::isnan(pixels.y)) return;
  screenSize_ = glm::max(pixels, glm::vec2(1.0f));
  MarkLayoutDirty();
}

void UiSystem::SetDragThreshold(float pixels) {
  if (std::isnan(pixels)) return;
  dragThreshold_ = std::max(pixels, 0.0f);
}

// ---------------------------------------------------------------- registry

void UiSystem::Register(UiBehaviour& b) {
  ObjectUi& ui = objects_[&b.gameObject()];
  // Registering a component twice changes nothing. A second entry for a canvas in canvases_ would
  // lay out and draw its whole subtree twice.
  if (std::find(ui.members.begin(), ui.members.end(), &b) != ui.members.end()) return;
  ui.members.push_back(&b);
  Summarize(ui);
  if (auto* c = dynamic_cast<Canvas*>(&b)) canvases_.push_back(c);
  MarkLayoutDirty();
}

void UiSystem::Unregister(UiBehaviour& b) {
  GameObject& object = b.gameObject();
  bool handlersLeft = false;
  auto it = objects_.find(&object);
  if (it != objects_.end()) {
    std::erase(it->second.members, &b);
    // The entry goes with its last member, so Find returning nullptr means that the object has no
    // registered UI component.
    if (it->second.members.empty()) {
      objects_.erase(it);
    } else {
      Summarize(it->second);
      handlersLeft = it->second.handled != 0;
    }
  }
  // A press or drag whose object went away is lost: no click, no further drag events.
  if (!handlersLeft || !object.activeInHierarchy() || !object.IsAlive())
    for (Pointer& p : pointers_) {
      if (p.press.Get() == &object) {
        p.press.Reset();
        p.eligibleForClick = false;
      }
      if (p.drag.Get() == &object) p.drag.Reset();
    }
  // For a component that is no canvas the cast gives nullptr, which canvases_ does not hold, so
  // nothing is erased.
  std::erase(canvases_, static_cast<Canvas*>(dynamic_cast<Canvas*>(&b)));
  // draw_ and targets_ still hold raw pointers from the last layout; the new revision makes
  // DrawList and HitTest rebuild them before use.
  MarkLayoutDirty();
}

// Rebuilds the summary from scratch in registration order. The first rect, canvas and mask win,
// while all graphics and handlers are collected. `handled` is the union of the handlers' event
// bits, which lets FindHandler test an object without walking its components.
void UiSystem::Summarize(ObjectUi& ui) {
  ui.rect = nullptr;
  ui.canvas = nullptr;
  ui.mask = nullptr;
  ui.graphics.clear();
  ui.handlers.clear();
  ui.handled = 0;
  for (UiBehaviour* b : ui.members) {
    if (auto* r = dynamic_cast<RectTransform*>(b); r && !ui.rect) ui.rect = r;
    if (auto* c = dynamic_cast<Canvas*>(b); c && !ui.canvas) ui.canvas = c;
    if (auto* m = dynamic_cast<RectMask*>(b); m && !ui.mask) ui.mask = m;
    if (auto* g = dynamic_cast<Graphic*>(b)) ui.graphics.push_back(g);
    if (uint32_t bits = b->HandledPointerEvents()) {
      ui.handlers.push_back(b);
      ui.handled |= bits;
    }
  }
}

const UiSystem::ObjectUi* UiSystem::Find(const GameObject* object) const {
  auto it = objects_.find(object);
  return it == objects_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- layout

void UiSystem::SetUserScale(float scale) {
  // 3.0 becomes 2.0 and 0.5 becomes 0.75. NaN and infinity become 1.0; the finite check is needed
  // because std::clamp returns NaN unchanged.
  scale = std::isfinite(scale) ? std::clamp(scale, 0.75f, 2.0f) : 1.0f;
  if (scale == userScale_) return;
  userScale_ = scale;
  MarkLayoutDirty();
}

// Runs from const queries, hence the mutable members and the cast. A scale given directly to
// SetUserScale holds until the settings' revision differs from the one last seen; the initial
// UINT64_MAX makes the first call read the setting.
void UiSystem::SyncUserScale() const {
  const Settings& settings = Settings::Of(world_);
  if (settings.revision() == settingsRevision_) return;
  settingsRevision_ = settings.revision();
  const_cast<UiSystem*>(this)->SetUserScale(static_cast<float>(settings.GetDouble(kUiScaleSetting, 1.0)));
}

void UiSystem::EnsureLayout() {
  // Must come before the check below: a changed scale bumps revision_, which that check then
  // notices.
  SyncUserScale();
  if (!layoutValid_ || layoutRevision_ != revision_ || layoutFrame_ != world_.time().frameCount) Layout();
}

// Only registered canvases count as parents. A nested canvas is drawn as part of the outer one,
// and becomes a root itself once the outer one is unregistered.
bool UiSystem::IsRootCanvas(const Canvas& canvas) const {
  for (Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (const ObjectUi* ui = Find(&t->gameObject()); ui && ui->canvas) return false;
  return true;
}

void UiSystem::Layout() {
  draw_.clear();
  targets_.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->IsAlive() && c->gameObject().IsAlive() && IsRootCanvas(*c)) roots.push_back(c);
  // Later roots are appended later and so lie on top. On equal sort order the canvas created later
  // wins.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
    return a->creationSeq() < b->creationSeq();
  });
  for (Canvas* c : roots) {
    GameObject& o = c->gameObject();
    // Calls VisitPlaced directly because a root's placement comes from the screen size and user
    // scale, not from a RectTransform on the same object.
    VisitPlaced(o, Find(&o), c->RootPlacement(screenSize_, userScale_), kNoClip);
  }
  layoutValid_ = true;
  layoutRevision_ = revision_;
  layoutFrame_ = world_.time().frameCount;
}

// An object without a registered RectTransform fills its parent. With a parent origin of (10, 10),
// scale 1 and a local rect from (0, 0) to (100, 40), it gets origin (60, 30) and a rect from (-50,
// -20) to (50, 20).
void UiSystem::Visit(GameObject& object, const UiPlacement& parent, const UiRect& clip) {
  const ObjectUi* ui = Find(&object);
  if (ui && ui->rect)
    VisitPlaced(object, ui, ui->rect->PlaceIn(parent), clip);
  else
    VisitPlaced(object, ui, parent.Stretched(), clip);
}

// Appends the object's own graphics before its children, which puts parents underneath. An object
// yields at most one raycast target, however many graphics it has.
void UiSystem::VisitPlaced(GameObject& object, const ObjectUi* ui, const UiPlacement& placed, const UiRect& clip) {
  UiRect childClip = clip;
  if (ui) {
    if (!ui->graphics.empty()) {
      UiRect screen = placed.ScreenRect();
      bool raycast = false;
      for (Graphic* g : ui->graphics) {
        draw_.push_back({g, screen, clip});
        raycast = raycast || g->raycastTarget();
      }
      if (raycast) targets_.push_back({&object, screen, clip});
    }
    // A mask limits the children, not the graphics on its own object. Nested masks narrow each
    // other: x from 0 to 100 and from 50 to 150 leave 50 to 100. Disjoint masks give an inverted
    // clip, which contains no point.
    if (ui->mask) childClip = clip.Intersect(placed.ScreenRect());
  }
  for (Transform* t : object.transform().children()) {
    GameObject& child = t->gameObject();
    if (child.activeSelf() && child.IsAlive()) Visit(child, placed, childClip);
  }
}

const std::vector<UiDrawItem>& UiSystem::DrawList() {
  EnsureLayout();
  return draw_;
}

// targets_ is in draw order, so the search from the back finds the topmost one first. IsAlive is
// asked again because the object may have died since the layout.
GameObject* UiSystem::HitTest(glm::vec2 position) {
  EnsureLayout();
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
    if (it->rect.Contains(position) && it->clip.Contains(position) && it->object->IsAlive()) return it->object;
  return nullptr;
}

// ---------------------------------------------------------------- queries

Canvas* UiSystem::CanvasOf(const GameObject& object) const {
  // The walk does not stop at the first match, so the outermost enabled canvas is returned.
  Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

UiPlacement UiSystem::PlacementOf(const GameObject& object) const {
  std::vector<const GameObject*> chain;
  size_t root = SIZE_MAX;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    // Later matches overwrite earlier ones, leaving the outermost enabled canvas. For a button in
    // a panel on a canvas the chain is button, panel, canvas and root is 2.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = chain.size() - 1;
  }
  if (root == SIZE_MAX) return {};
  UiPlacement p = chain[root]->GetComponent<Canvas>()->RootPlacement(screenSize_, userScale_);
  // Goes back down from just below the root to the object: index 1, then 0. When the object is the
  // root itself, the loop does not run.
  for (size_t i = root; i-- > 0;) {
    RectTransform* r = chain[i]->GetComponent<RectTransform>();
    p = (r && r->enabled()) ? r->PlaceIn(p) : p.Stretched();
  }
  return p;
}

UiRect UiSystem::ScreenRect(const GameObject& object) const {
  // PlacementOf reads userScale_ as it stands, so a changed setting has to be taken over first.
  SyncUserScale();
  UiPlacement p = PlacementOf(object);
  return p.valid ? p.ScreenRect() : UiRect{};
}

}  // namespace fr
