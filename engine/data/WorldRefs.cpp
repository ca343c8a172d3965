#include "engine/data/WorldRefs.h"

#include "engine/core/World.h"
#include "engine/data/ObjectMeta.h"
#include "engine/data/ObjectPath.h"

namespace fr {

GameObject* WorldRefs::FindById(const World& world, std::string_view id) {
  if (id.empty()) return nullptr;
  for (GameObject* o : world.AllObjects(true)) {
    const ObjectMeta* m = ObjectMeta::Find(*o);
    if (m && m->id == id) return o;
  }
  return nullptr;
}

GameObject* WorldRefs::Resolve(const World& world, std::string_view text) {
  if (text.size() > 1 && text.front() == '#') {
    std::string_view rest = text.substr(1);
    size_t slash = rest.find('/');
    GameObject* base = FindById(world, rest.substr(0, slash));
    if (!base || slash == std::string_view::npos) return base;
    return FindByPath(*base, rest.substr(slash + 1));
  }
  if (text.size() > 1 && text.front() == '/') {
    std::string_view rest = text.substr(1);
    size_t slash = rest.find('/');
    GameObject* root = FindSegment(world.RootObjects(), rest.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return FindByPath(*root, rest.substr(slash + 1));
  }
  return nullptr;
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
