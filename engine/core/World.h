#pragma once
// The world owns every game object of the loaded scene and of the persistent set, runs the frame
// in a fixed order and holds the clocks, the random source, the sequence scheduler and the scenes.
//
// A frame (Step) runs in this order: systems read input; pending OnStart calls, then the fixed
// steps (OnPhysicsStep, then the systems' physics); pending OnStart calls, then OnUpdate; sleeping
// sequences resume; OnLateUpdate; systems render; and at the end of the frame the end-of-frame
// waits, deferred destroys, a step of an asynchronous load and a pending scene switch.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/AppContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookMask.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/WorldSystem.h"

namespace fr {

class Component;

// Components of one per-frame or per-step hook, kept in execution order.
class HookList {
 public:
  explicit HookList(Hook hook) : hook_(hook) {}
  void Add(Component* c);
  void Remove(Component* c);
  // Sorts new entries in and drops removed ones; never called while iterating.
  void Prepare();
  template <class Fn>
  void ForEach(Fn&& fn);
  size_t size() const { return entries_.size(); }

 private:
  Hook hook_;
  std::vector<Component*> entries_;
  bool unsorted_ = false;
  bool stale_ = false;
};

class World {
 public:
  static constexpr int kPersistentScene = -1;

  // A world with a fresh application context of its own.
  World();
  // A world that uses the application's context (a null one is replaced by a fresh context).
  explicit World(std::shared_ptr<AppContext> app);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---
  // A new active object at the root of the active scene, or under `parent` (same scene).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroyed at the end of this frame, or once `delay` seconds of game time have passed.
  // From the call on, IsAlive() is false; refs read as missing once it is really gone.
  void Destroy(GameObject* object, double delay = 0.0);
  void Destroy(Component* component, double delay = 0.0);
  // Moves the object's root and its whole tree into the persistent set, which scene loads keep.
  void DontDestroyOnLoad(GameObject* object);
  // Keeps the first live instance: a later duplicate destroys its object and false is returned.
  template <class T>
  bool KeepSingleInstance(T& self, Ref<T>& instance) {
    T* current = instance.Get();
    if (current && current != &self && static_cast<Object*>(current)->IsAlive()) {
      Destroy(&self.gameObject());
      return false;
    }
    instance = &self;
    return true;
  }

  // Root objects of the active scene in order, then the persistent ones.
  std::vector<GameObject*> RootObjects() const;
  // Every object in hierarchy order (active scene, then persistent set).
  std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
  // The first active object with this name, or at this "/"-separated path from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : AllObjects(includeInactive))
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : AllObjects(includeInactive))
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // --- frame ---
  // One frame of `realDelta` seconds (scaled by the time scale for game time).
  void Step(double realDelta);
  // Frames of `frameDelta` seconds until `seconds` of real time have passed.
  void RunFor(double seconds, double frameDelta = 1.0 / 60.0);
  void RunFrames(int frames, double frameDelta = 1.0 / 60.0);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  // Game time gathered towards the next fixed step; a recording restores it so the fixed steps
  // fall on the same frames again.
  double fixedAccumulator() const { return accumulator_; }
  void SetFixedAccumulator(double seconds) { accumulator_ = seconds; }
  WallClock& clock() { return *clock_; }
  // The clock that answers NowUtc / NowLocal from now on.
  void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }
  // A virtual clock starting at `start` and advancing with this world's real time.
  void UseVirtualClock(WallTime start, int utcOffsetMinutes = 0);

  // The app lost (true) or regained (false) focus: OnAppPause on every live component.
  void SetAppPaused(bool paused);
  bool appPaused() const { return appPaused_; }

  // The application context this world uses: saved progress, settings and the other services
  // that outlive its scenes.
  AppContext& app() const { return *app_; }
  // The same context, shared, to hand to the next world of the application.
  const std::shared_ptr<AppContext>& sharedApp() const { return app_; }

  // --- systems ---
  // Adds a system, driven after the ones added before it. GetSystem<T> finds the first system
  // added as exactly T.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    const size_t slot = SystemSlot<T>();
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    if (!systemSlots_[slot]) systemSlots_[slot] = &ref;
    systems_.push_back(std::move(s));
    return ref;
  }
  // The first system added as T, or nullptr; one indexed read, whatever the number of systems.
  template <class T>
  T* GetSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
  }

  // --- scenes ---
  // Adds a scene under the next build index; a name registered again replaces its source.
  void RegisterScene(const std::string& name, SceneSource source);
  bool HasScene(const std::string& name) const;
  int SceneCount() const { return static_cast<int>(sceneOrder_.size()); }
  // The scene name of a build index, or "" when none.
  std::string SceneNameAt(int buildIndex) const;
  // At the end of this frame the active scene's objects are destroyed (persistent ones stay) and
  // the named scene is built and enabled. An unknown name logs an error and changes nothing.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Builds the scene over the next frames; it replaces the active one at the end of the frame in
  // which building is done and allowSceneActivation is true. Nullptr for an unknown name.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  void ReloadScene();
  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneBuildIndex() const;
  // Called after every scene switch, once the new scene's objects are enabled.
  void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

  // Objects created while a build is open wait without hooks until it closes.
  void OpenBuild(int sceneHandle);
  // Ends the build: OnCreate / OnEnable for its objects in hierarchy order.
  void CloseBuild();
  int activeSceneHandle() const { return activeScene_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class HookList;

  struct Build {
    int scene = 0;
    std::vector<GameObject*> objects;
  };
  struct PendingLoad {
    std::string name;
    std::unique_ptr<SceneBuild> build;
    Build staged;  // objects built so far, waiting for activation
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    int scene = 0;
    bool built = false;
  };
  struct DelayedDestroy {
    double when;
    ObjectId id;
  };

  // A number of its own for each system type, handed out on first use.
  static size_t NextSystemSlot();
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }
  // Starts a load of the named scene in place of any pending one; nullptr, with the error
  // logged, for a name that is not registered.
  PendingLoad* BeginLoad(const std::string& name);

  // Creation / activation machinery used by GameObject and Component.
  void OnComponentAttached(Component& c);
  void Propagate(GameObject& root, bool active);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void Relist(Component& c);
  void QueueStart(Component& c);
  void RunPendingStarts();
  std::vector<GameObject*>& RootsOf(int scene);
  const std::vector<GameObject*>* RootsOfConst(int scene) const;
  void MoveTreeToScene(GameObject& root, int scene);

  void EndOfFrame();
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void ForgetComponent(Component& c);
  void StepPendingLoad();
  void SwitchTo(PendingLoad& load);
  void CancelPendingLoad();
  void ActivateBuild(Build& build);

  std::shared_ptr<AppContext> app_;  // first member: it outlives every object of the world
  Time time_;
  double accumulator_ = 0.0;
  Scheduler scheduler_;
  Random random_;
  std::unique_ptr<WallClock> clock_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemSlots_;  // by SystemSlot<T>()

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::map<int, std::vector<GameObject*>> roots_;
  uint64_t nextCreationSeq_ = 1;
  HookList update_{Hook::Update}, lateUpdate_{Hook::LateUpdate}, physics_{Hook::PhysicsStep};
  std::vector<Component*> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Build> builds_;
  bool appPaused_ = false;

  struct SceneEntry {
    std::string name;
    SceneSource source;
  };
  std::vector<SceneEntry> sceneOrder_;
  std::string activeName_;
  int activeScene_ = 0;
  int nextSceneHandle_ = 1;
  std::unique_ptr<PendingLoad> pendingLoad_;
  std::vector<std::function<void(const std::string&)>> sceneLoadedListeners_;
};

template <class Fn>
void HookList::ForEach(Fn&& fn) {
  Prepare();
  const size_t n = entries_.size();  // components added meanwhile wait for the next frame
  for (size_t i = 0; i < n; ++i) fn(entries_[i]);
}

}  // namespace fr
