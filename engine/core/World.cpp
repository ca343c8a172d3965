/*
 * Owns the game objects and drives them frame by frame: input, fixed steps, updates, sequences,
 * late updates, rendering, then end-of-frame work. Components enter the hook lists when they
 * become live, and their OnStart waits in a queue that Step drains before each group of hooks.
 * Destruction and scene loads are only requested during the frame and carried out at its end, in
 * that order. Objects made while a build is open are held back without hooks until ActivateBuild
 * releases them together. Object lists and queues hold bare pointers or ids, while objects_ has
 * the ownership.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/HierarchyWalk.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRefText.h"

namespace fr {
namespace {
bool ExecutesBefore(const Component* a, const Component* b);
}  // namespace

// ---------------------------------------------------------------- hook lists

void HookList::Add(Component* c) {
  // Two bits track a component: listed_ says it should be called, present_ says it physically sits
  // in entries_. One that is removed and added again before Prepare is still present, so only
  // listed_ is set and no duplicate entry appears.
  if (c->listed_.Has(hook_)) return;
  c->listed_.Set(hook_);
  if (!c->present_.Has(hook_)) {
    c->present_.Set(hook_);
    entries_.push_back(c);
    unsorted_ = true;
  }
}

void HookList::Remove(Component* c) {
  if (!c->listed_.Has(hook_)) return;
  // The entry itself stays until Prepare, so a hook can remove components without shifting the
  // list it is being called from. Callers therefore test listed_ before each call.
  c->listed_.Set(hook_, false);
  stale_ = true;
}

void HookList::Prepare() {
  if (stale_) {
    // Goes by listed_ at this moment, so a component that was removed and then added again keeps
    // its entry.
    std::erase_if(entries_, [&](Component* c) {
      if (c->listed_.Has(hook_)) return false;
      c->present_.Set(hook_, false);
      return true;
    });
    stale_ = false;
  }
  if (unsorted_) {
    std::stable_sort(entries_.begin(), entries_.end(), ExecutesBefore);
    unsorted_ = false;
  }
}

namespace {
bool ExecutesBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  // Creation order breaks ties, which makes the call order the same from run to run.
  return a->creationSeq() < b->creationSeq();
}
}  // namespace

// ---------------------------------------------------------------- world

World::World() : World(nullptr) {}

World::World(std::shared_ptr<AppContext> app)
    : app_(app ? std::move(app) : std::make_shared<AppContext>()), clock_(std::make_unique<SystemWallClock>()) {
  // The scheduler keeps a pointer to time_, so it reads the values that Step changes, including
  // those set during fixed steps.
  scheduler_.SetClock(&time_);
}

World::~World() {
  // Tear down without hooks: the program is leaving this world.
  for (auto& o : objects_)
    for (auto& c : o->components_) c->StopAllSequences();
  // Unlink the hierarchy first so no object is ever seen with a freed parent or child.
  for (auto& o : objects_) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  // The root lists hold bare pointers into objects_, so they are emptied before the owners are
  // released.
  roots_.clear();
  objects_.clear();
}

size_t World::NextSystemSlot() {
  // One counter for the whole process, not one per world; being atomic, it hands different threads
  // different slots.
  static std::atomic<size_t> next{0};
  return next++;
}

void World::UseVirtualClock(WallTime start, int utcOffsetMinutes) {
  // The clock counts all real time since the world started, including time before this call: set
  // to 12:00 after 10 seconds, it reads 12:00:10 at once. The captured pointer stays valid because
  // the world owns the clock.
  clock_ = std::make_unique<VirtualWallClock>(start, utcOffsetMinutes,
                                              [this] { return time_.realtimeSinceStartup; });
}

// Creates an empty list for an unknown scene; RootsOfConst reports nullptr in that case and leaves
// the map alone.
std::vector<GameObject*>& World::RootsOf(int scene) { return roots_[scene]; }

const std::vector<GameObject*>* World::RootsOfConst(int scene) const {
  auto it = roots_.find(scene);
  return it == roots_.end() ? nullptr : &it->second;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  // A parent decides the scene; without one it is the innermost open build's scene, and otherwise
  // the active one.
  int scene = parent ? parent->scene_ : (builds_.empty() ? activeScene_ : builds_.back().scene);
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* o = owned.get();
  o->scene_ = scene;
  // Remembers the slot in objects_ so that DestroyNow can remove the object without searching.
  o->poolIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (!builds_.empty()) {
    // The build collects its objects here so that ActivateBuild can release them together once it
    // closes.
    builds_.back().objects.push_back(o);
    o->awaitingBuild_ = true;
  }
  if (parent) {
    o->awaitingBuild_ = o->awaitingBuild_ || parent->awaitingBuild_;
    o->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o->transform_);
  } else {
    RootsOf(scene).push_back(o);
  }
  return o;
}

void World::OnComponentAttached(Component& c) {
  if (c.gameObject().awaitingBuild_) return;  // hooks run when the build closes
  if (c.gameObject().activeInHierarchy()) Activate(c);
}

void World::Activate(Component& c) {
  // OnCreate runs once in a component's life, at its first activation, and even when the component
  // itself is disabled.
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have destroyed the component or switched its object off, in which case it must
    // not go live.
    if (!c.IsAlive() || !c.gameObject().activeInHierarchy()) return;
  }
  if (!c.enabled_ || c.live_) return;
  // Set before OnEnable runs, so a nested Activate from inside the hook returns early and OnEnable
  // is not called twice.
  c.live_ = true;
  Relist(c);
  // Only queued here: OnStart follows at the next RunPendingStarts, after OnEnable has been
  // called.
  if (!c.started_) QueueStart(c);
  c.OnEnable();
}

void World::Deactivate(Component& c) {
  if (!c.live_) return;
  // Cleared before the hook for the same reason as in Activate. A pending start may stay queued;
  // RunPendingStarts skips it because live_ is false.
  c.live_ = false;
  Relist(c);
  c.OnDisable();
}

void World::Relist(Component& c) {
  // Recomputes membership in the three lists from scratch, so it must be called after each change
  // of live_, wanted hooks or destroy state. Repeated calls do no harm, since Add and Remove
  // ignore a state already reached.
  bool on = c.live_ && c.IsAlive();
  (on && c.wants_.Has(Hook::Update)) ? update_.Add(&c) : update_.Remove(&c);
  (on && c.wants_.Has(Hook::LateUpdate)) ? lateUpdate_.Add(&c) : lateUpdate_.Remove(&c);
  (on && c.wants_.Has(Hook::PhysicsStep)) ? physics_.Add(&c) : physics_.Remove(&c);
}

void World::QueueStart(Component& c) {
  // A component switched off and on again before its start keeps its single place in the queue.
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void World::RunPendingStarts() {
  // Each round takes the whole queue and sorts it. Components queued by an OnStart form the next
  // round, so the call returns only when no starts are left.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(startQueue_);
    std::stable_sort(batch.begin(), batch.end(), ExecutesBefore);
    for (Component* c : batch) {
      c->startQueued_ = false;
      // Checked again because an earlier OnStart in the batch may have disabled or destroyed this
      // one. If it was only disabled, started_ is still false and the next Activate queues it
      // again.
      if (c->started_ || !c->live_ || !c->IsAlive()) continue;
      c->started_ = true;
      c->OnStart();
    }
  }
}

void World::Propagate(GameObject& root, bool active) {
  // Snapshot the subtree in hierarchy order; hooks may change the hierarchy while this runs.
  std::vector<Ref<GameObject>> order;
  WalkHierarchy(root, [&](GameObject& o) {
    // An object switched off by itself stays inactive whatever its ancestors do, so its subtree is
    // left out. The root is exempt, because its own flag may be what has just changed.
    if (&o != &root && !o.activeSelf_) return false;
    order.emplace_back(&o);
    return true;
  });
  for (auto& ref : order) {
    GameObject* o = ref.Get();
    // A hook may have destroyed this object or flipped its state since the snapshot, so it is
    // skipped when it no longer matches.
    if (!o || o->activeInHierarchy() != active || o->awaitingBuild_) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& cref : comps) {
      Component* c = cref.Get();
      if (!c || !c->IsAlive()) continue;
      if (active) {
        // Asked again for each component, as the hook of the previous one may have switched the
        // object off.
        if (o->activeInHierarchy()) Activate(*c);
      } else {
        Deactivate(*c);
        // Deactivate leaves sequences running; they are stopped here because the whole object has
        // become inactive.
        c->StopAllSequences();
      }
    }
  }
}

void World::OpenBuild(int sceneHandle) { builds_.push_back(Build{sceneHandle, {}}); }

void World::CloseBuild() {
  if (builds_.empty()) return;
  // Taken off the stack before activation, so objects that hooks create no longer join this build.
  Build b = std::move(builds_.back());
  builds_.pop_back();
  ActivateBuild(b);
}

void World::ActivateBuild(Build& b) {
  // A set of the build's objects keeps finding the tops of the build linear in its size.
  const std::unordered_set<const GameObject*> inBuild(b.objects.begin(), b.objects.end());
  // Cleared on the whole build before the first hook, since Propagate passes over objects that
  // still wait.
  for (GameObject* o : b.objects) o->awaitingBuild_ = false;
  for (GameObject* o : b.objects) {
    // Activation starts only at objects whose parent is absent or outside the build. With A above
    // B, both built here, A starts the walk and reaches B, so B needs no walk of its own.
    bool topOfBuild = !o->transform_.parent_;
    if (!topOfBuild) topOfBuild = !inBuild.contains(&o->transform_.parent_->gameObject());
    if (topOfBuild && o->IsAlive() && o->activeInHierarchy()) Propagate(*o, true);
  }
}

void World::MoveTreeToScene(GameObject& root, int scene) {
  WalkHierarchy(root, [&](GameObject& o) {
    // Only parentless objects stand in a root list. The tree's root is removed regardless, because
    // it may have been listed as a root before it got a parent. This must happen before scene_
    // changes, as scene_ selects the list.
    if (!o.transform_.parent_ || &o == &root) std::erase(RootsOf(o.scene_), &o);
    o.scene_ = scene;
    return true;
  });
  if (!root.transform_.parent_) RootsOf(scene).push_back(&root);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Works on the top of the hierarchy, so naming a child keeps its whole tree. SwitchTo destroys
  // only the old scene's roots and leaves the persistent scene alone.
  GameObject* root = &object->transform_.root()->gameObject();
  if (root->scene_ != kPersistentScene) MoveTreeToScene(*root, kPersistentScene);
}

std::vector<GameObject*> World::RootObjects() const {
  // Returns a copy, active scene first and persistent scene second, so callers can change the root
  // lists while they go through it.
  std::vector<GameObject*> out;
  if (auto* r = RootsOfConst(activeScene_)) out = *r;
  if (auto* p = RootsOfConst(kPersistentScene)) out.insert(out.end(), p->begin(), p->end());
  return out;
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  WalkHierarchy(RootObjects(), [&](GameObject& o) {
    // Rejecting an object also cuts off what is below it, so testing each object's own flag is
    // enough to leave out those with an inactive ancestor.
    if ((!includeInactive && !o.activeSelf_) || !o.IsAlive()) return false;
    out.push_back(&o);
    return true;
  });
  return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  // A name with a slash is a path from a root object. When several roots share the first segment,
  // each is tried until one leads to an active object. A plain name matches active objects at any
  // depth, the first in hierarchy order winning.
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view rest = nameOrPath;
    const std::string_view first = TakePathSegment(rest);
    for (GameObject* r : RootObjects()) {
      if (r->name != first || !r->IsAlive()) continue;
      Transform* t = rest.empty() ? &r->transform_ : r->transform_.Find(rest);
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  for (GameObject* o : AllObjects(false))
    if (o->name == nameOrPath) return o;
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* o : AllObjects(false))
    if (o->tag == tag) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : AllObjects(false))
    if (o->tag == tag) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject* object, double delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0.0) {
    // Timed in game time, so the delay halts while the time scale is 0. The id is stored rather
    // than the pointer because the object may be gone by then.
    delayedDestroys_.push_back({time_.time + delay, object->Id()});
    return;
  }
  // The whole subtree is marked at once, but only the top goes into the queue, since DestroyNow
  // takes the children with it. Memory stays in place until ProcessDestroys, so pointers held
  // during the frame remain usable.
  WalkHierarchy(*object, [&](GameObject& o) {
    static_cast<Object&>(o).destroyRequested_ = true;
    for (auto& c : o.components_) {
      static_cast<Object*>(c.get())->destroyRequested_ = true;
      Relist(*c);  // no more updates from the moment of the request
    }
    return true;
  });
  destroyQueue_.push_back(object->Id());
}

void World::Destroy(Component* component, double delay) {
  if (!component || !component->IsAlive()) return;
  if (delay > 0.0) {
    delayedDestroys_.push_back({time_.time + delay, component->Id()});
    return;
  }
  static_cast<Object*>(component)->destroyRequested_ = true;
  Relist(*component);
  destroyQueue_.push_back(component->Id());
}

void World::ProcessDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].when <= time_.time) {
      ObjectId id = delayedDestroys_[i].id;
      // The index does not advance here: after the erase, the next entry has moved into this slot.
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      Object* target = Object::Find(id);
      // A request that has come due goes through Destroy and joins the queue, which is worked off
      // below in the same call. An id whose object is already gone matches neither cast and is
      // dropped.
      if (auto* o = dynamic_cast<GameObject*>(target))
        Destroy(o);
      else if (auto* c = dynamic_cast<Component*>(target))
        Destroy(c);
    } else {
      ++i;
    }
  }
  // OnDisable and OnDestroy may request further destroys; these form a new queue that is handled
  // before this call returns.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> queue;
    queue.swap(destroyQueue_);
    for (ObjectId id : queue) {
      Object* target = Object::Find(id);
      if (auto* o = dynamic_cast<GameObject*>(target))
        DestroyNow(*o);
      else if (auto* c = dynamic_cast<Component*>(target))
        DestroyComponentNow(*c);
    }
  }
}

void World::ForgetComponent(Component& c) {
  c.StopAllSequences();
  c.listed_.Clear();
  update_.Remove(&c);
  lateUpdate_.Remove(&c);
  physics_.Remove(&c);
  // The start queue holds bare pointers, so the component must leave it before its memory is
  // released.
  if (c.startQueued_) std::erase(startQueue_, &c);
  c.startQueued_ = false;
}

void World::DestroyComponentNow(Component& c) {
  GameObject& o = c.gameObject();
  if (c.live_) Deactivate(c);
  // OnDestroy is paired with OnCreate: a component that was never activated gets neither.
  if (c.created_) c.OnDestroy();
  ForgetComponent(c);
  // Purges the component's entries from the hook lists now, while the pointer is still valid, and
  // not at the next Prepare.
  update_.Prepare();
  lateUpdate_.Prepare();
  physics_.Prepare();
  c.Unregister();
  auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
  // Frees the component, so c must not be touched after this.
  if (it != o.components_.end()) o.components_.erase(it);
}

void World::DestroyNow(GameObject& object) {
  // The tree in hierarchy order, taken before any hook runs.
  std::vector<GameObject*> tree;
  WalkHierarchy(object, [&](GameObject& o) {
    tree.push_back(&o);
    return true;
  });
  // Runs as separate passes over the tree: OnDisable everywhere first, then OnDestroy, and only
  // then release. An OnDestroy can therefore still reach other objects of the tree.
  for (GameObject* o : tree)
    for (auto& c : o->components_)
      if (c->live_) Deactivate(*c);
  for (GameObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->created_) o->components_[i]->OnDestroy();
  for (GameObject* o : tree)
    for (auto& c : o->components_) ForgetComponent(*c);
  update_.Prepare();
  lateUpdate_.Prepare();
  physics_.Prepare();
  if (object.transform_.parent_)
    std::erase(object.transform_.parent_->children_, &object.transform_);
  else
    std::erase(RootsOf(object.scene_), &object);
  // All ids of the tree are withdrawn before the first object is freed.
  for (GameObject* o : tree) {
    for (auto& c : o->components_) c->Unregister();
    o->Unregister();
  }
  // Children first, so no transform outlives its parent's list.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    o->transform_.children_.clear();
    o->components_.clear();
    size_t index = o->poolIndex_;
    if (index < objects_.size() && objects_[index].get() == o) {
      // The last object fills the gap, which avoids shifting the rest: removing slot 1 of 4 moves
      // the object from slot 3 there and updates its poolIndex_ to 1. The order of objects_
      // therefore carries no meaning.
      std::swap(objects_[index], objects_.back());
      objects_[index]->poolIndex_ = index;
      objects_.pop_back();
    }
  }
}

// ---------------------------------------------------------------- frame

void World::Step(double realDelta) {
  // Time does not run backwards: a negative delta counts as an empty frame.
  if (realDelta < 0.0) realDelta = 0.0;
  time_.realtimeSinceStartup += realDelta;
  // With the default cap, a one-second hitch advances unscaled time by 0.25, while
  // realtimeSinceStartup above still takes the full second.
  time_.unscaledDeltaTime = std::min(realDelta, time_.maximumDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * static_cast<double>(std::max(0.0f, time_.timeScale));
  // Worked out in advance, since the fixed steps overwrite time and deltaTime; both are put back
  // after the loop.
  const double frameTime = time_.time + time_.deltaTime;
  scheduler_.BeginFrame(time_.frameCount);

  // Systems read the frame's input before anything acts on it.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput(*this);  // systems may be added meanwhile

  // Fixed steps while the accumulated game time allows; components that became active since the
  // last frame start first, so none sees a physics step before OnStart.
  RunPendingStarts();
  // What is left over carries into the next frame: with a step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01. The cap limits the catch-up to 12 steps at the default settings.
  accumulator_ = std::min(accumulator_ + time_.deltaTime, time_.maximumDeltaTime);
  const double step = time_.fixedDeltaTime;
  const double frameDelta = time_.deltaTime;
  // The small tolerance keeps rounding errors from postponing a step that is due. A step length of
  // zero or less turns fixed steps off, as the loop could not end otherwise.
  while (step > 0.0 && accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    time_.inFixedStep = true;
    time_.fixedTime += step;
    time_.time = time_.fixedTime;
    time_.deltaTime = step;
    physics_.ForEach([](Component* c) {
      // An earlier hook in this pass may have unlisted the component. One that became live during
      // the fixed steps has not started yet and waits for RunPendingStarts.
      if (c->listed_.Has(Hook::PhysicsStep) && c->started_) c->OnPhysicsStep();
    });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(*this);  // systems may be added meanwhile
    time_.inFixedStep = false;
  }
  time_.time = frameTime;
  time_.deltaTime = frameDelta;
  time_.unscaledTime += time_.unscaledDeltaTime;

  // Per-frame updates, after the starts of components enabled during the fixed steps.
  RunPendingStarts();
  update_.ForEach([](Component* c) {
    if (c->listed_.Has(Hook::Update) && c->started_) c->OnUpdate();
  });

  // Sequences whose wait is over resume at this one point of the frame.
  scheduler_.ResumeReady();

  // Late updates see everything the updates and sequences moved this frame.
  RunPendingStarts();
  lateUpdate_.ForEach([](Component* c) {
    if (c->listed_.Has(Hook::LateUpdate) && c->started_) c->OnLateUpdate();
  });

  // Systems draw (or record) the frame's final state.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender(*this);  // systems may be added meanwhile

  // End-of-frame waits, deferred destroys and scene switches come last, so nothing disappears
  // while the frame is still iterating over it.
  EndOfFrame();
  // Raised last, so hooks during the frame read the number of frames completed before it.
  ++time_.frameCount;
}

void World::RunFor(double seconds, double frameDelta) {
  if (frameDelta <= 0.0) return;
  // Rounds to the nearest whole frame: 1.0 second at 0.3 per frame is 3.33, so 3 frames run and
  // cover 0.9 seconds.
  const int frames = static_cast<int>(seconds / frameDelta + 0.5);
  RunFrames(frames, frameDelta);
}

void World::RunFrames(int frames, double frameDelta) {
  for (int i = 0; i < frames; ++i) Step(frameDelta);
}

void World::EndOfFrame() {
  // Waiting sequences resume before the destroys, so they still find objects that are about to go,
  // and their own destroy or load requests take effect in this same frame.
  scheduler_.ResumeEndOfFrame();
  ProcessDestroys();
  StepPendingLoad();
}

void World::SetAppPaused(bool paused) {
  appPaused_ = paused;
  for (GameObject* o : AllObjects(true)) {
    // Holds references instead of walking components_ directly, since OnAppPause may add or remove
    // components.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
      if (Component* c = r.Get(); c && c->live_) c->OnAppPause(paused);
  }
}

// ---------------------------------------------------------------- scenes

namespace {
// Fits a plain function to the stepwise build interface: the first Step runs it whole and reports
// completion, so such a scene is not spread over several frames.
class FunctionBuild final : public SceneBuild {
 public:
  explicit FunctionBuild(std::function<void(World&)> fn) : fn_(std::move(fn)) {}
  bool Step(World& world) override {
    if (!done_ && fn_) fn_(world);
    done_ = true;
    return true;
  }
  float Progress() const override { return done_ ? 1.0f : 0.0f; }

 private:
  std::function<void(World&)> fn_;
  bool done_ = false;
};
}  // namespace

SceneSource SceneFromFunction(std::function<void(World&)> build) {
  // Each load gets a new FunctionBuild with done_ unset, which is what allows the same scene to be
  // loaded again.
  return [build] { return std::make_unique<FunctionBuild>(build); };
}

void World::RegisterScene(const std::string& name, SceneSource source) {
  for (auto& e : sceneOrder_)
    if (e.name == name) {
      // Replacing the source keeps the scene's position and therefore its build index.
      e.source = std::move(source);
      return;
    }
  sceneOrder_.push_back({name, std::move(source)});
}

bool World::HasScene(const std::string& name) const {
  return std::any_of(sceneOrder_.begin(), sceneOrder_.end(), [&](auto& e) { return e.name == name; });
}

std::string World::SceneNameAt(int buildIndex) const {
  // The empty name stands for an index out of range; LoadScene by index relies on it to report the
  // error.
  if (buildIndex < 0 || buildIndex >= SceneCount()) return "";
  return sceneOrder_[static_cast<size_t>(buildIndex)].name;
}

int World::activeSceneBuildIndex() const {
  for (size_t i = 0; i < sceneOrder_.size(); ++i)
    if (sceneOrder_[i].name == activeName_) return static_cast<int>(i);
  // No registered scene bears the active name, as is the case before the first load.
  return -1;
}

void World::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  sceneLoadedListeners_.push_back(std::move(listener));
}

void World::LoadScene(int buildIndex) {
  std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered!");
    return;
  }
  LoadScene(name);
}

void World::CancelPendingLoad() {
  if (!pendingLoad_) return;
  // Throw the half-built scene away at the end of the frame (this may run inside an update);
  // none of its components was created, so no hooks run.
  for (GameObject* o : pendingLoad_->staged.objects)
    if (!o->transform_.parent_ && Object::Find(o->Id())) Destroy(o);
  // A cancelled load also counts as done, so code polling isDone does not wait for ever; progress
  // keeps its last value.
  if (pendingLoad_->op) pendingLoad_->op->isDone = true;
  pendingLoad_.reset();
}

World::PendingLoad* World::BeginLoad(const std::string& name) {
  auto it = std::find_if(sceneOrder_.begin(), sceneOrder_.end(), [&](auto& e) { return e.name == name; });
  if (it == sceneOrder_.end()) {
    Log::Error("Scene " + name + " is not registered!");
    return nullptr;
  }
  // The latest request wins: of two loads asked for in one frame, only the second is carried out.
  // An unknown name has already returned above and leaves the earlier load pending.
  CancelPendingLoad();
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->name = name;
  // A scene registered without a source has no build and loads as an empty scene.
  pendingLoad_->build = it->source ? it->source() : nullptr;
  // Each load has its own handle, even a reload of the active scene, so new and old objects stay
  // in separate root lists.
  pendingLoad_->scene = nextSceneHandle_++;
  return pendingLoad_.get();
}

void World::LoadScene(const std::string& name) { BeginLoad(name); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
  if (!BeginLoad(name)) return nullptr;
  // The presence of op is what tells StepPendingLoad to spread the work over frames; a plain
  // LoadScene leaves it empty.
  pendingLoad_->op = std::make_shared<AsyncOperation>();
  pendingLoad_->op->sceneName = name;
  return pendingLoad_->op;
}

void World::ReloadScene() {
  if (!activeName_.empty()) LoadScene(activeName_);
}

void World::StepPendingLoad() {
  if (!pendingLoad_) return;
  PendingLoad& load = *pendingLoad_;
  auto runStep = [&]() {
    load.staged.scene = load.scene;
    // The staged build is on the stack only during its own step, so objects created by the build
    // are collected and held back. Afterwards it is taken off again, and the game's own new
    // objects go to the active scene.
    builds_.push_back(std::move(load.staged));
    bool done = !load.build || load.build->Step(*this);
    load.staged = std::move(builds_.back());
    builds_.pop_back();
    return done;
  };
  // Without op, all remaining steps run now and the switch follows at the end of this same frame.
  if (!load.op) {
    while (!load.built) load.built = runStep();
    SwitchTo(load);
    return;
  }
  if (!load.built) {
    load.built = runStep();
    float p = load.build ? std::clamp(load.build->Progress(), 0.0f, 1.0f) : 1.0f;
    // Progress is scaled to 0.9 and held below it until the build is finished: a reported 0.5
    // shows as 0.45. Exactly 0.9 means built and waiting for allowSceneActivation.
    load.op->progress = load.built ? 0.9f : std::min(0.9f * p, 0.89f);
  }
  if (load.built && load.op->allowSceneActivation) SwitchTo(load);
}

void World::SwitchTo(PendingLoad& load) {
  // Takes ownership, so load stays valid to the end of this function. A hook or listener that asks
  // for another scene then starts a new pending load and does not cancel this one.
  std::unique_ptr<PendingLoad> keep = std::move(pendingLoad_);
  // The old scene goes first: its objects get OnDisable / OnDestroy before the new ones exist.
  int oldScene = activeScene_;
  // A copy, because DestroyNow erases each root from the original list.
  auto oldRoots = RootsOf(oldScene);
  for (GameObject* o : oldRoots)
    if (Object::Find(o->Id())) DestroyNow(*o);
  roots_.erase(oldScene);
  activeScene_ = load.scene;
  activeName_ = load.name;
  load.staged.scene = load.scene;
  // Opened once more so that objects made by Finish join the build and are activated with the
  // rest.
  builds_.push_back(std::move(load.staged));
  if (load.build) load.build->Finish(*this);
  Build staged = std::move(builds_.back());
  builds_.pop_back();
  // The new objects get their first hooks here, when the old scene is gone and the active scene
  // and name already point to the new one.
  ActivateBuild(staged);
  if (load.op) {
    load.op->progress = 1.0f;
    load.op->isDone = true;
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(*this);  // systems may be added meanwhile
  // Copied so that a listener may register another one during the calls; the newcomer is first
  // told of the next load.
  auto listeners = sceneLoadedListeners_;
  for (auto& l : listeners) l(activeName_);
}

}  // namespace fr
