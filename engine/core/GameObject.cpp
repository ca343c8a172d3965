/*
 * Keeps an object's active state, component list and place among its scene's roots in step with
 * the world. Activity is worked out by walking up the transforms, not cached, so SetActive and
 * OnParentChanged compare it before and after a change and have the world propagate only a real
 * difference.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace fr {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag changes: under an inactive parent both readings are false, so flipping
  // the flag propagates nothing.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  if (was != activeInHierarchy()) world_.Propagate(*this, !was);
}

bool GameObject::persistent() const { return scene_ == World::kPersistentScene; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component, int executionOrder) {
  Component* raw = component.get();
  Attach(std::move(component), executionOrder);
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, int executionOrder) {
  Component& ref = *c;
  // Owner and ordering fields are filled in before the world is told about the component.
  ref.object_ = this;
  ref.executionOrder_ = executionOrder;
  ref.creationSeq_ = world_.nextCreationSeq_++;
  components_.push_back(std::move(c));
  world_.OnComponentAttached(ref);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  if (transform_.parent_) {
    GameObject& p = transform_.parent_->gameObject();
    if (scene_ != p.scene_) world_.MoveTreeToScene(*this, p.scene_);
    std::erase(world_.RootsOf(scene_), this);
  } else {
    auto& roots = world_.RootsOf(scene_);
    if (std::find(roots.begin(), roots.end(), this) == roots.end()) roots.push_back(this);
  }
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) world_.Propagate(*this, now);
}

int GameObject::RootSiblingIndex() const {
  const auto* roots = world_.RootsOfConst(scene_);
  if (!roots) return 0;
  // An object that is not in the list yields the list's size.
  return static_cast<int>(std::find(roots->begin(), roots->end(), this) - roots->begin());
}

void GameObject::SetRootSiblingIndex(int index) {
  auto& roots = world_.RootsOf(scene_);
  // Removed first, so the index counts the other roots: with 3 roots, index 5 is clamped to 2 and
  // the object goes last.
  std::erase(roots, this);
  index = std::clamp(index, 0, static_cast<int>(roots.size()));
  roots.insert(roots.begin() + index, this);
}

}  // namespace fr
