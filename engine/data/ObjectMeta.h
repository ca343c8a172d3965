#pragma once
// ObjectMeta: what the scene files remember about an object they made: its stable id, the prefab
// instance it belongs to and the rotation it was given as euler angles. Kept beside the object
// (keyed by its handle), so it reads as absent once the object is gone.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace fr {

class GameObject;

class ObjectMeta {
 public:
  // Stable id in its scene ("" when it has none yet).
  std::string id;
  // On the root of a prefab instance: the prefab file as written in the scene.
  std::string prefab;
  // The outermost prefab instance the object is part of, and its path inside that prefab.
  Ref<GameObject> instanceRoot;
  std::string instancePath;
  // The euler angles the local rotation was loaded from (written back while they still match).
  bool hasEuler = false;
  glm::vec3 euler{0.0f};

  // The record of a live object, or nullptr when none was made.
  static ObjectMeta* Find(const GameObject& object);
  // The record of a live object, made empty when it has none.
  static ObjectMeta& Of(const GameObject& object);
  static void Forget(const GameObject& object);
};

}  // namespace fr
