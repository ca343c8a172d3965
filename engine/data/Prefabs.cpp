/*
 * Creates object trees at run time, either by driving a SceneLoader over a prefab or by
 * duplicating a live tree. Both routes do their work between World::OpenBuild and
 * World::CloseBuild. Duplication takes three passes: CopyTree makes the objects and components and
 * records each original with its copy, then the field tables copy values through that record, then
 * prefab metadata is carried over. Fields must wait for the first pass to finish, because a
 * reference may point at an object that is created later in the walk.
 */
#include "engine/data/Prefabs.h"

#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/CopyContext.h"
#include "engine/data/ObjectMeta.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"

namespace fr {
namespace {

class RemapContext final : public CopyContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  // A pointer without an entry comes back unchanged, so references that lead out of the copied
  // tree, and null ones, keep their value.
  Object* Remap(Object* original) const override {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

struct CopiedComponent {
  const Component* source;
  Component* copy;
  const ComponentType* type;
};

// Walks depth first, so a parent exists before its children are attached to it. The two output
// vectors list components and objects in creation order for the later passes; no component field
// is copied here apart from the enabled flag.
GameObject* CopyTree(const GameObject& src, GameObject* parent, RemapContext& remap,
                     std::vector<CopiedComponent>& components,
                     std::vector<std::pair<const GameObject*, GameObject*>>& objects) {
  World& world = src.world();
  GameObject* o = world.CreateObject(src.name, parent);
  o->tag = src.tag;
  Transform& t = o->transform();
  t.SetLocalPosition(src.transform().localPosition());
  t.SetLocalRotation(src.transform().localRotation());
  t.SetLocalScale(src.transform().localScale());
  remap.map[&src] = o;
  objects.emplace_back(&src, o);
  const TypeRegistry& registry = TypeRegistry::Get();
  for (auto& c : src.components()) {
    // A skipped component gets no map entry, so a copied reference to it still points at the
    // original.
    if (!c->IsAlive()) continue;
    const ComponentType* type = registry.TypeOf(*c);
    if (!type) {
      Log::Error("Instantiate " + ObjectPath(src) + ": " + registry.NameOf(typeid(*c)) +
                 ": component type is not registered; not copied");
      continue;
    }
    Component* copy = type->AddTo(*o);
    copy->SetEnabled(c->enabled());
    remap.map[c.get()] = copy;
    components.push_back({c.get(), copy, type});
  }
  for (Transform* child : src.transform().children())
    if (child->gameObject().IsAlive()) CopyTree(child->gameObject(), o, remap, components, objects);
  o->SetActive(src.activeSelf());
  return o;
}

}  // namespace

GameObject* Prefabs::Instantiate(World& world, const std::string& prefab, GameObject* parent,
                                 const SceneLoadOptions& options) {
  world.OpenBuild(world.activeSceneHandle());
  GameObject* root = nullptr;
  {
    SceneLoader loader(world, options);
    loader.PreparePrefab(prefab, parent);
    // The largest size_t is passed as the limit, and the call is repeated until Build reports that
    // it is done.
    while (!loader.Build(std::numeric_limits<size_t>::max())) {
    }
    loader.Resolve();
    auto roots = loader.Roots();
    if (!roots.empty()) root = roots.front();
  }
  // The loader's scope has ended, so it is destroyed before the build closes.
  world.CloseBuild();
  return root;
}

GameObject* Prefabs::Instantiate(const GameObject& original, GameObject* parent) {
  if (!original.IsAlive()) {
    Log::Error("Instantiate " + ObjectPath(original) + ": the original is being destroyed");
    return nullptr;
  }
  World& world = original.world();
  RemapContext remap;
  std::vector<CopiedComponent> components;
  std::vector<std::pair<const GameObject*, GameObject*>> objects;
  world.OpenBuild(world.activeSceneHandle());
  GameObject* root = CopyTree(original, parent, remap, components, objects);
  for (auto& cc : components)
    for (auto& f : cc.type->fields()) f->Copy(cc.type->Owner(*cc.source), cc.type->Owner(*cc.copy), remap);
  // The copy keeps its place in a prefab instance only when the instance root was copied too.
  for (auto& [src, copy] : objects) {
    const ObjectMeta* m = ObjectMeta::Find(*src);
    if (!m) continue;
    ObjectMeta& cm = ObjectMeta::Of(*copy);
    cm.hasEuler = m->hasEuler;
    cm.euler = m->euler;
    if (GameObject* instance = m->instanceRoot.Get()) {
      // Copying a whole instance finds its root in the map, so each copied member is tied to the
      // new root. Copying just one child of it finds nothing, and that copy receives the euler
      // values alone.
      auto mapped = remap.map.find(instance);
      if (mapped != remap.map.end()) {
        cm.instanceRoot = Ref<GameObject>::FromObject(mapped->second);
        cm.instancePath = m->instancePath;
        cm.prefab = m->prefab;
      }
    }
  }
  world.CloseBuild();
  return root;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  return Prefabs::Instantiate(original, parent);
}

}  // namespace fr
