/*
 * Stores an object's pose as local values and derives the world pose by walking up the parent
 * chain on each read, so there is no cached world state to keep in step. World writes are
 * converted into the parent's space and go through the local setters, which ignore unchanged
 * values and otherwise notify observers. The observedBelow_ flag keeps that cheap: adding an
 * observer raises it on the ancestors, and notification enters only flagged children. Reparenting
 * has to preserve both the pose and that flag.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRefText.h"
#include "engine/core/TransformObserver.h"

namespace fr {

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation between the levels, so it is exact only when
// the axes line up: parent (2,1,1) and local (3,1,1) give (6,1,1).
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  // World rotation is parent times local, so the local part is the parent's inverse times the
  // world value, in that order.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalised before the comparison, so a longer quaternion for the same rotation does not count
  // as a change.
  glm::quat n = glm::normalize(q);
  if (n == localRotation_) return;
  localRotation_ = n;
  Changed();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  Changed();
}

void Transform::AddObserver(TransformObserver& o, uint32_t tag) {
  for (const Watch& w : observers_)
    if (w.observer == &o && w.tag == tag) return;
  observers_.push_back({&o, tag});
  // Climbing can stop at the first flagged ancestor, because a flagged transform's ancestors are
  // flagged too.
  for (Transform* t = this; t && !t->observedBelow_; t = t->parent_) t->observedBelow_ = true;
}

void Transform::RemoveObserver(TransformObserver& o, uint32_t tag) {
  // The flag may stay raised after the last observer leaves; the next NotifyDown recomputes it.
  std::erase_if(observers_, [&](const Watch& w) { return w.observer == &o && w.tag == tag; });
}

bool Transform::NotifyDown() {
  bool observed = !observers_.empty();
  for (const Watch& w : observers_) w.observer->OnTransformChanged(*this, w.tag);
  for (Transform* c : children_)
    if (c->observedBelow_) observed = c->NotifyDown() || observed;
  observedBelow_ = observed;
  return observed;
}

// Translation times rotation times scale: a point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
  return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // Within about 0.8 degrees of vertical, +Y no longer defines a sideways axis, so +Z serves as
  // up.
  if (std::fabs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  // glm::quatLookAtLH builds a rotation whose +Z looks along dir.
  SetRotation(glm::quatLookAtLH(dir, up));
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return true;
  // Starts at newParent itself, so a transform is also refused as its own parent.
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return false;
  // Read before relinking, since these values come from the old parent chain.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. A zero parent
    // axis keeps the world value and avoids the division.
    for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.0f ? worldScale[i] / ps[i] : worldScale[i];
  }
  if (observedBelow_)
    for (Transform* t = parent_; t && !t->observedBelow_; t = t->parent_) t->observedBelow_ = true;
  // Needed even after the setters above: the scale was written directly, and without keepWorld
  // nothing has notified yet.
  Changed();
  owner_.OnParentChanged(wasActive);
  return true;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_.RootSiblingIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    owner_.SetRootSiblingIndex(index);
    return;
  }
  auto& s = parent_->children_;
  // Removed before clamping, so the index counts the remaining siblings: moving A to 2 in A B C D
  // gives B C A D.
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  for (std::string_view name = TakePathSegment(path); !name.empty(); name = TakePathSegment(path)) {
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_.name == name) {
        // The first match is final; a later sibling of the same name is not tried if the rest of
        // the path fails.
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

glm::quat Transform::QuatFromEuler(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, which gives the order Z, X, Y.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& qIn) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m = Ry * Rx * Rz; m[col][row]. Row 1, column 2 holds -sin(x).
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis, so the whole turn goes to y
    // and z becomes 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    // Angles are brought into 0 to 360, so -90 reads as 270; values a hair below 360 become 0 to
    // hide rounding noise.
    if (deg[i] >= 359.9995f) deg[i] = 0.0f;
  }
  return deg;
}

}  // namespace fr
