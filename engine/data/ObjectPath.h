#pragma once
// Object paths: "/"-separated names of objects below a starting point. A name shared by earlier
// siblings is told apart by its index among them: "Wheel", "Wheel[1]", "Wheel[2]".
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class GameObject;

// Names from the hierarchy root down to the object, "Level/Truck/Ladder" (plain names).
std::string ObjectPath(const GameObject& object);
// The segment naming `object` among `siblings` (which contain it): "Name" or "Name[k]".
std::string PathSegment(const GameObject& object, const std::vector<GameObject*>& siblings);
// Segments from `ancestor` (exclusive) down to `descendant`; "" when they are the same object.
std::string RelativePath(const GameObject& ancestor, const GameObject& descendant);
// The object at `path` below `from` ("" is `from` itself); nullptr when a segment matches nothing.
GameObject* FindByPath(GameObject& from, std::string_view path);
// The object among `candidates` named by one segment ("Name" or "Name[k]"), or nullptr.
GameObject* FindSegment(const std::vector<GameObject*>& candidates, std::string_view segment);
// The children of an object, as game objects in order.
std::vector<GameObject*> ChildObjects(const GameObject& object);

}  // namespace fr
