/*
 * Turns reference texts into live objects and objects back into texts. Resolve finds a base
 * object, by id or among the scene roots, and walks the rest of the path down from it; Name goes
 * the other way and climbs to the root when there is no id.
 */
#include "engine/data/WorldRefs.h"

#include "engine/core/ObjectRefText.h"
#include "engine/core/World.h"
#include "engine/data/ObjectMeta.h"
#include "engine/data/ObjectPath.h"

namespace fr {

GameObject* WorldRefs::FindById(const World& world, std::string_view id) {
  // Without this an empty id would match the first object whose metadata has no id.
  if (id.empty()) return nullptr;
  for (GameObject* o : world.AllObjects(true)) {
    const ObjectMeta* m = ObjectMeta::Find(*o);
    if (m && m->id == id) return o;
  }
  return nullptr;
}

GameObject* WorldRefs::Resolve(const World& world, std::string_view text) {
  const ObjectRefText ref = ObjectRefText::Parse(text);
  GameObject* base = nullptr;
  if (ref.base == ObjectRefText::Base::Id)
    base = FindById(world, ref.head);
  else if (ref.base == ObjectRefText::Base::Root)
    base = FindSegment(world.RootObjects(), ref.head);
  return base ? FindByPath(*base, ref.below) : nullptr;
}

std::string WorldRefs::Name(const GameObject& object) {
  if (const ObjectMeta* m = ObjectMeta::Find(object); m && !m->id.empty()) return "#" + m->id;
  const GameObject* root = &object;
  while (const Transform* p = root->transform().parent()) root = &p->gameObject();
  std::string path = "/" + PathSegment(*root, object.world().RootObjects());
  if (root != &object) path += "/" + RelativePath(*root, object);
  return path;
}

}  // namespace fr
