#pragma once
// WorldRefs: reference texts against a running world, for tools and run-time loads:
// "#id" (an object's stable scene id), "#id/Child/Path", "/Root/Child" (from the scene roots).
#include <string>
#include <string_view>

namespace fr {

class GameObject;
class World;

class WorldRefs {
 public:
  // The live object the text names, or nullptr.
  static GameObject* Resolve(const World& world, std::string_view text);
  // The live object with this stable id in the active scene or the persistent set, or nullptr.
  static GameObject* FindById(const World& world, std::string_view id);
  // "#id" when the object has a stable id, else its "/Root/Child" path.
  static std::string Name(const GameObject& object);
};

}  // namespace fr
