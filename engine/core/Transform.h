#pragma once
// Position, rotation and scale of a game object relative to its parent, and the ordered children.
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fr {

class GameObject;
class TransformObserver;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // Observers and hierarchy links belong to one object: a transform is never copied.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  // Each setter that changes a value tells the observers of this transform and of every one below.
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  // World values are derived from the parent chain each time they are read.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates so that forward points at the target, keeping +Y as up where possible.
  void LookAt(const glm::vec3& target);

  Transform* parent() const { return parent_; }
  // Moves under a new parent (nullptr: to the root), appended as its last child; with
  // keepWorld the world position, rotation and scale stay as they were. Refuses cycles.
  bool SetParent(Transform* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at index, or nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  // Clamped to the sibling range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by a "/"-separated path of child names ("Body/Wheel"), or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform* root();

  // `o` hears of every change of this transform's world pose or parent chain, with `tag`, until
  // removed; adding the same pair twice registers it once.
  void AddObserver(TransformObserver& o, uint32_t tag);
  void RemoveObserver(TransformObserver& o, uint32_t tag);

  static glm::quat QuatFromEuler(const glm::vec3& degrees);
  static glm::vec3 EulerFromQuat(const glm::quat& q);

 private:
  friend class GameObject;
  friend class World;
  struct Watch {
    TransformObserver* observer;
    uint32_t tag;
  };
  // Tells the observers here and below; true while anything here or below is observed.
  bool NotifyDown();
  void Changed() {
    if (observedBelow_) NotifyDown();
  }

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::vector<Watch> observers_;
  bool observedBelow_ = false;  // this transform or one below has observers (cleared lazily)
};

}  // namespace fr
