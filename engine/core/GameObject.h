#pragma once
// A named, tagged object in a scene with a transform and an ordered list of components.
// The world owns it; everything else holds it through Ref<GameObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace fr {

class Component;
class World;

// The component as a T when it is one and not being destroyed (defined in Component.h).
template <class T>
T* AsLive(Component* c);

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // True when this object and every parent are active.
  bool activeInHierarchy() const;
  // Enables or disables every component below in hierarchy order when activeInHierarchy changes.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Builds the component, runs OnCreate (right away when the object is active in the
  // hierarchy, else at its first activation) and OnEnable when it is active and enabled.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), ExecutionOrderOf<T>());
    return raw;
  }
  // Adds an already built component (used by the field tables); same hooks as AddComponent.
  Component* AddComponent(std::unique_ptr<Component> component, int executionOrder);

  // First component of type T on this object (alive ones only), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (T* t = AsLive<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (T* t = AsLive<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first in hierarchy order, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // True once the object survives scene loads.
  bool persistent() const;

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject(World& world, std::string objectName);

  template <class T>
  static int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; })
      return T::ExecutionOrder;
    else
      return 0;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, int executionOrder);
  void OnParentChanged(bool wasActiveInHierarchy);
  int RootSiblingIndex() const;
  void SetRootSiblingIndex(int index);

  World& world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  int scene_ = 0;  // handle of the owning scene; World::kPersistentScene for persistent objects
  bool awaitingBuild_ = false;  // made by a build that has not closed: no hooks yet
  size_t poolIndex_ = 0;        // position in the world's object pool
};

}  // namespace fr
