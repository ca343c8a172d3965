#pragma once
// Prefabs: making objects at run time from prefab files or by copying an existing object tree.
#include <string>

#include "engine/data/SceneLoadOptions.h"

namespace fr {

class GameObject;
class World;

class Prefabs {
 public:
  // One instance of the prefab file (relative to the content root) under `parent` (or at the
  // root of the active scene). References are resolved and then the hooks of the whole instance
  // run before this returns. Nullptr (logged) when the file cannot be used.
  static GameObject* Instantiate(World& world, const std::string& prefab, GameObject* parent = nullptr,
                                 const SceneLoadOptions& options = {});
  // A copy of `original` and everything below it under `parent` (or at the root of the active
  // scene), with the same local transform. Every registered component is copied through its field
  // table: references into the copied tree point at the copies, others stay; event listeners added
  // at run time are not copied. Hooks run once the whole copy exists. An unregistered component
  // is not copied (logged).
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
};

// See Prefabs::Instantiate(const GameObject&, GameObject*).
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace fr
