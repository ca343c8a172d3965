/*
 * Saves in two passes over the live objects. PlanTree first sorts them into plain objects, prefab
 * instances and objects internal to an instance, and assigns ids; the Write methods then produce
 * JSON, with Namer turning object references into text from that finished plan. An instance is
 * compared with a Baseline, the same prefab expanded afresh without overrides, and only the
 * differences are written. current_ and currentField_ say what is being written, for warnings; a
 * null current_ silences those about references.
 */
#include "engine/data/SceneSaver.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRefText.h"
#include "engine/core/World.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/ObjectMeta.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/SceneExpander.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"

namespace fr {
namespace {

// Makes an id from a name. Any byte other than ASCII letters, digits, "_" and "-" becomes "_",
// which also keeps "/" and "#" out, as these have a meaning in references. "Fire Truck #2" gives
// "Fire_Truck__2".
std::string Slug(const std::string& name) {
  std::string out;
  for (char ch : name) {
    bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                 ch == '-';
    out += plain ? ch : '_';
  }
  return out.empty() ? "object" : out;
}

nlohmann::json Vec3Json(const glm::vec3& v) {
  return nlohmann::json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
}

std::vector<const GameObject*> LiveChildren(const GameObject& o) {
  std::vector<const GameObject*> out;
  for (Transform* t : o.transform().children())
    if (t->gameObject().IsAlive()) out.push_back(&t->gameObject());
  return out;
}

}  // namespace

// The expander is kept with the tree because its scopes, which map ids to nodes of this tree, are
// needed to look up the prefab's own references.
struct SceneSaver::Baseline {
  std::unique_ptr<SceneExpander> expander;
  std::unique_ptr<NodeSpec> root;
};

// Names saved objects: "#id" for written nodes and instance roots, "#rootId/Path" inside instances.
class SceneSaver::Namer final : public SaveContext {
 public:
  explicit Namer(SceneSaver& saver) : saver_(saver) {}
  nlohmann::json RefText(const GameObject* target) override {
    if (!target) return nullptr;
    // Needs the complete plan, since a reference may point to an object that is written later.
    auto it = saver_.plan_.find(target);
    if (it == saver_.plan_.end()) {
      if (saver_.current_)
        saver_.Warn(*saver_.current_, saver_.currentField_ + ": reference to " + ObjectPath(*target) +
                                          " is outside the saved objects; written as null");
      return nullptr;
    }
    if (it->second.kind == Kind::Internal) {
      // Internal objects are reached from their instance root, by live names: a wheel below the
      // cabin of "truck" becomes "#truck/Cabin/Wheel".
      const GameObject* root = it->second.instance;
      return "#" + ObjectMeta::Of(*root).id + "/" + RelativePath(*root, *target);
    }
    return "#" + ObjectMeta::Of(*target).id;
  }

 private:
  SceneSaver& saver_;
};

// Reads a prefab's own field values into a scratch component, its references resolved to the
// live objects of the instance, so they compare like live values.
class SceneSaver::BaselineContext final : public LoadContext {
 public:
  BaselineContext(const SceneSaver& saver, const Baseline& baseline, const GameObject& root)
      : saver_(saver), baseline_(baseline), root_(root) {}
  // Scope of the field about to load; the caller sets it before each field, and DeferRef stores it
  // with the reference.
  int scope = 0;
  void DeferRef(const std::string& text, std::function<std::string(GameObject&)> assign) override {
    pending_.push_back({text, scope, std::move(assign)});
  }
  void Flush() override {
    // A reference without a live target is passed over, so the scratch field keeps what it had.
    for (auto& p : pending_)
      if (GameObject* target = Lookup(p.text, p.scope)) p.assign(*target);
    pending_.clear();
  }

 protected:
  void Report(const std::string&, const std::string&) override {}

 private:
  struct Pending {
    std::string text;
    int scope;
    std::function<std::string(GameObject&)> assign;
  };
  // Follows the search order of SceneLoader::Lookup, but goes from spec to live object through
  // LiveFor and does not look at objects outside the prefab.
  GameObject* Lookup(const std::string& text, int s) const {
    const auto& scopes = baseline_.expander->scopes;
    const ObjectRefText ref = ObjectRefText::Parse(text);
    if (ref.base == ObjectRefText::Base::None || s < 0 || static_cast<size_t>(s) >= scopes.size()) return nullptr;
    const IdScope& scopeIds = scopes[static_cast<size_t>(s)];
    const std::string first(ref.head);
    GameObject* base = nullptr;
    if (ref.base == ObjectRefText::Base::Id) {
      if (auto it = scopeIds.ids.find(first); it != scopeIds.ids.end()) base = saver_.LiveFor(it->second, root_);
    } else {
      std::vector<GameObject*> roots;
      for (NodeSpec* r : scopeIds.roots)
        if (GameObject* g = saver_.LiveFor(r, root_)) roots.push_back(g);
      base = FindSegment(roots, first);
      for (NodeSpec* r : scopeIds.roots)
        if (!base && r->writtenName == first) base = saver_.LiveFor(r, root_);
    }
    return base ? FindByPath(*base, ref.below) : nullptr;
  }
  const SceneSaver& saver_;
  const Baseline& baseline_;
  const GameObject& root_;
  std::vector<Pending> pending_;
};

SceneSaver::SceneSaver(const World& world, const SceneLoadOptions& options)
    : world_(world), options_(options), namer_(std::make_unique<Namer>(*this)) {
  if (options_.contentRoot.empty()) options_.contentRoot = SceneFile::ContentRoot(world_);
  // Covers the whole world, including persistent objects that are not saved, so that a new id does
  // not clash with theirs. Of objects sharing an id, the first listed counts as its holder.
  for (GameObject* o : world_.AllObjects(true))
    if (const ObjectMeta* m = ObjectMeta::Find(*o); m && !m->id.empty()) worldIds_.emplace(m->id, o);
}

SceneSaver::~SceneSaver() = default;

void SceneSaver::Warn(const GameObject& o, const std::string& problem) const {
  Log::Warning("Scene save: " + ObjectPath(o) + ": " + problem);
}

nlohmann::json SceneSaver::SaveScene() {
  std::vector<const GameObject*> roots;
  for (GameObject* r : world_.RootObjects())
    if (!r->persistent() && r->IsAlive()) roots.push_back(r);
  // Every root is planned before any is written, as references between roots need both plan and
  // ids.
  for (const GameObject* r : roots) PlanTree(*r, nullptr);
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* r : roots) objects.push_back(WriteAny(*r));
  return nlohmann::json{{"objects", std::move(objects)}};
}

nlohmann::json SceneSaver::SaveObject(const GameObject& root) {
  PlanTree(root, nullptr);
  return WriteAny(root);
}

const SceneSaver::Baseline* SceneSaver::BaselineOf(const std::string& prefab) {
  auto it = baselines_.find(prefab);
  if (it != baselines_.end()) return it->second.get();
  auto b = std::make_unique<Baseline>();
  b->expander = std::make_unique<SceneExpander>(options_.contentRoot, true);
  // Expands a bare instance without overrides; the expander is quiet because its messages are not
  // about the scene being saved.
  b->root = b->expander->ExpandNode(nlohmann::json{{"prefab", prefab}}, prefab, 0, "");
  if (!b->root) {
    Log::Warning("Scene save: prefab " + prefab + " cannot be read; its instances are saved as plain objects");
    // The failure is cached as well, so the warning comes once per prefab and not once per
    // instance.
    baselines_[prefab] = nullptr;
    return nullptr;
  }
  return (baselines_[prefab] = std::move(b)).get();
}

// Finds the live object standing for a prefab node within one instance; null when it was removed
// or is not part of the plan.
GameObject* SceneSaver::LiveFor(const NodeSpec* node, const GameObject& root) const {
  auto it = liveByPath_.find(&root);
  if (!node || it == liveByPath_.end()) return nullptr;
  auto found = it->second.find(node->instancePath);
  return found == it->second.end() ? nullptr : found->second;
}

// Decides how an object is written, trying internal, then instance, then plain. `instance` is the
// instance root whose content the parent belongs to, or null.
void SceneSaver::PlanTree(const GameObject& o, const GameObject* instance) {
  const ObjectMeta* m = ObjectMeta::Find(o);
  if (instance && m && m->instanceRoot.Get() == instance && !m->instancePath.empty()) {
    const Baseline* b = BaselineOf(ObjectMeta::Of(*instance).prefab);
    auto& live = liveByPath_[instance];
    // The path must still exist in the prefab and be unclaimed. If two objects carry the path
    // "Wheel", the first is internal and the second falls through, to be written as an added
    // child.
    if (b && b->root->instanceNodes.contains(m->instancePath) && !live.contains(m->instancePath)) {
      plan_[&o] = Plan{Kind::Internal, instance};
      // The cast is needed because assigning a baseline reference takes a non-const object, though
      // it is only pointed to.
      live[m->instancePath] = const_cast<GameObject*>(&o);
      for (const GameObject* c : LiveChildren(o)) PlanTree(*c, instance);
      return;
    }
  }
  if (m && m->instanceRoot.Get() == &o && !m->prefab.empty() && BaselineOf(m->prefab)) {
    plan_[&o] = Plan{Kind::Instance, &o};
    // The root is entered under the empty path, so its overrides and references go through the
    // same map as the rest.
    liveByPath_[&o][""] = const_cast<GameObject*>(&o);
    AssignId(o);
    for (const GameObject* c : LiveChildren(o)) PlanTree(*c, &o);
    return;
  }
  plan_[&o] = Plan{Kind::Plain, nullptr};
  AssignId(o);
  // Passing null means that objects below an added one are no longer matched with the surrounding
  // instance.
  for (const GameObject* c : LiveChildren(o)) PlanTree(*c, nullptr);
}

void SceneSaver::AssignId(const GameObject& o) {
  // The id is stored on the live object, so saving changes it and a later save finds the same id.
  ObjectMeta& m = ObjectMeta::Of(o);
  // An id is free when this save has not used it and no other object in the world holds it; an
  // object's own id passes.
  auto freeFor = [&](const std::string& id) {
    if (usedIds_.contains(id)) return false;
    auto w = worldIds_.find(id);
    return w == worldIds_.end() || w->second == &o;
  };
  if (m.id.empty() || !freeFor(m.id)) {
    std::string base = Slug(o.name);
    std::string candidate = base;
    // Numbering starts at 2: with "Truck" and "Truck_2" taken, the next object gets "Truck_3".
    for (int n = 2; !freeFor(candidate); ++n) candidate = base + "_" + std::to_string(n);
    m.id = candidate;
  }
  usedIds_.insert(m.id);
  worldIds_[m.id] = &o;
}

nlohmann::json SceneSaver::WriteAny(const GameObject& o) {
  auto it = plan_.find(&o);
  if (it != plan_.end() && it->second.kind == Kind::Instance) return WriteInstance(o);
  return WriteNode(o);
}

// Returns the fields whose JSON differs from that of `base`. Comparing JSON lets references match
// by the text they would be saved as. An entry in baseJson takes the place of reading the field
// from `base`.
nlohmann::json SceneSaver::FieldsDiff(const Component& c, const ComponentType& type, const Component& base,
                                      const std::map<std::string, nlohmann::json>* baseJson) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& f : type.fields()) {
    if (!f->Writable()) continue;  // a view shows state that is saved where it is kept
    currentField_ = type.name() + "." + f->name();
    nlohmann::json value = f->Get(type.Owner(c), *namer_);
    const GameObject* keep = current_;
    current_ = nullptr;  // the comparison value warns nothing
    auto given = baseJson ? baseJson->find(f->name()) : std::map<std::string, nlohmann::json>::const_iterator();
    nlohmann::json baseValue =
        baseJson && given != baseJson->end() ? given->second : f->Get(type.Owner(base), *namer_);
    current_ = keep;
    if (value != baseValue) out[f->name()] = std::move(value);
  }
  currentField_.clear();
  return out;
}

nlohmann::json SceneSaver::WriteTransform(const GameObject& o, const TransformSpec* base) const {
  nlohmann::json t = nlohmann::json::object();
  const Transform& tr = o.transform();
  // Parts the base leaves out count as position 0, no rotation and scale 1, the values that need
  // no entry in a file.
  glm::vec3 basePos = base && base->position ? *base->position : glm::vec3(0.0f);
  if (tr.localPosition() != basePos) t["position"] = Vec3Json(tr.localPosition());
  glm::quat baseRot(1.0f, 0.0f, 0.0f, 0.0f);
  if (base && base->rotation)
    baseRot = base->euler ? Transform::QuatFromEuler(*base->euler) : glm::normalize(*base->rotation);
  glm::quat rot = tr.localRotation();
  if (rot != baseRot) {
    const ObjectMeta* m = ObjectMeta::Find(o);
    // The angles from the file are reused only while they still give the present rotation; once
    // the object has turned, they are worked out from the quaternion.
    if (m && m->hasEuler && Transform::QuatFromEuler(m->euler) == rot)
      t["rotation"] = Vec3Json(m->euler);
    else
      t["rotation"] = codec::EulerJson(Transform::EulerFromQuat(rot));
  }
  glm::vec3 baseScale = base && base->scale ? *base->scale : glm::vec3(1.0f);
  if (tr.localScale() != baseScale) t["scale"] = Vec3Json(tr.localScale());
  return t;
}

nlohmann::json SceneSaver::WriteNode(const GameObject& o) {
  current_ = &o;
  nlohmann::json n = nlohmann::json::object();
  n["id"] = ObjectMeta::Of(o).id;
  n["name"] = o.name;
  if (o.tag != "Untagged") n["tag"] = o.tag;
  if (!o.activeSelf()) n["active"] = false;
  nlohmann::json t = WriteTransform(o, nullptr);
  if (!t.empty()) n["transform"] = std::move(t);
  const TypeRegistry& registry = TypeRegistry::Get();
  nlohmann::json comps = nlohmann::json::array();
  for (auto& c : o.components()) {
    if (!c->IsAlive()) continue;
    const ComponentType* type = registry.TypeOf(*c);
    if (!type) {
      Warn(o, "component " + registry.NameOf(typeid(*c)) + " is not registered; not saved");
      continue;
    }
    nlohmann::json cj = FieldsDiff(*c, *type, type->prototype());
    // Set after the diff, so a component with no changed fields still gets an entry and is created
    // on load.
    cj["type"] = type->name();
    if (!c->enabled()) cj["enabled"] = false;
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) n["components"] = std::move(comps);
  nlohmann::json kids = nlohmann::json::array();
  // Comes last because the recursion moves current_ to the children, and warnings about this
  // object's fields need it.
  for (const GameObject* c : LiveChildren(o)) kids.push_back(WriteAny(*c));
  if (!kids.empty()) n["children"] = std::move(kids);
  return n;
}

// Writes the component overrides of one object in an instance. Live components are paired with the
// prefab's by type and position among that type, since they have no names of their own.
nlohmann::json SceneSaver::WriteComponents(const GameObject& o, const NodeSpec& base, const GameObject& root,
                                           const Baseline& b) {
  const TypeRegistry& registry = TypeRegistry::Get();
  nlohmann::json comps = nlohmann::json::object();
  std::map<std::string, int> seen;
  for (auto& c : o.components()) {
    if (!c->IsAlive()) continue;
    const ComponentType* type = registry.TypeOf(*c);
    if (!type) {
      Warn(o, "component " + registry.NameOf(typeid(*c)) + " is not registered; not saved");
      continue;
    }
    int k = seen[type->name()]++;
    // The first of a type has no index: two Hose components get the keys "Hose" and "Hose[1]".
    std::string key = k == 0 ? type->name() : type->name() + "[" + std::to_string(k) + "]";
    const ComponentSpec* spec = nullptr;
    int count = 0;
    // The count rises only on a matching type, so this stops at the k-th component of that type
    // and leaves spec null when there are fewer.
    for (auto& s : base.components)
      if (s.type == type->name() && count++ == k) {
        spec = &s;
        break;
      }
    if (!spec) {
      nlohmann::json added = FieldsDiff(*c, *type, type->prototype());
      if (!c->enabled()) added["enabled"] = false;
      // Stored even when empty: the prefab has no such component, and the key alone records that
      // it was added.
      comps[key] = std::move(added);
      continue;
    }
    // The prefab's values are loaded into a throwaway component, so that defaults and conversions
    // apply to them as they do to live ones.
    std::unique_ptr<Component> scratch = type->Create();
    BaselineContext ctx(*this, b, root);
    std::map<std::string, nlohmann::json> detached;  // fields that cannot be read into the scratch
    const GameObject* keep = current_;
    current_ = nullptr;  // the comparison values warn nothing
    for (auto& fs : spec->fields) {
      const FieldAccess* f = type->FindField(fs.name);
      if (!f) continue;
      ctx.scope = fs.scope;
      if (f->ReadsThroughOwner())
        detached[fs.name] = f->LoadedJson(type->Owner(*scratch), fs.value, ctx, *namer_);
      else
        f->Load(type->Owner(*scratch), fs.value, ctx);
    }
    // Has to follow the last field and precede the diff; until then the scratch references are
    // unset and would look changed.
    ctx.Flush();
    current_ = keep;
    nlohmann::json diff = FieldsDiff(*c, *type, *scratch, &detached);
    // A spec that says nothing about `enabled` means true.
    if (c->enabled() != spec->enabled.value_or(true)) diff["enabled"] = c->enabled();
    if (!diff.empty()) comps[key] = std::move(diff);
  }
  std::map<std::string, int> baseCount;
  for (auto& s : base.components)
    if (registry.Find(s.type)) ++baseCount[s.type];
  for (auto& [typeName, n] : baseCount)
    if (seen[typeName] < n)
      Warn(o, "component " + typeName + " from the prefab was removed; loading the file brings it back");
  return comps;
}

// Writes the instance root's own differences on the node itself, and those of its components and
// inner objects under "overrides", keyed by path in the prefab.
nlohmann::json SceneSaver::WriteInstance(const GameObject& root) {
  current_ = &root;
  const ObjectMeta& m = ObjectMeta::Of(root);
  // Not null: PlanTree makes an object an instance only when its baseline could be read, and that
  // result is cached.
  const Baseline& b = *BaselineOf(m.prefab);
  const NodeSpec& br = *b.root;
  nlohmann::json n = nlohmann::json::object();
  n["prefab"] = m.prefab;
  n["id"] = m.id;
  n["name"] = root.name;
  if (root.tag != br.tag) n["tag"] = root.tag;
  if (root.activeSelf() != br.active) n["active"] = root.activeSelf();
  nlohmann::json t = WriteTransform(root, &br.transform);
  if (!t.empty()) n["transform"] = std::move(t);

  nlohmann::json overrides = nlohmann::json::object();
  // A copy, as writing added children below can enter this method again for another instance and
  // index the same map.
  const auto live = liveByPath_[&root];
  for (auto& [path, obj] : live) {
    const NodeSpec& bn = *br.instanceNodes.at(path);
    current_ = obj;
    nlohmann::json e = nlohmann::json::object();
    // The root's name, tag, active state and transform are already on the instance node; only its
    // components and children belong here.
    if (!path.empty()) {
      if (obj->name != bn.name) e["name"] = obj->name;
      if (obj->tag != bn.tag) e["tag"] = obj->tag;
      if (obj->activeSelf() != bn.active) e["active"] = obj->activeSelf();
      nlohmann::json ot = WriteTransform(*obj, &bn.transform);
      if (!ot.empty()) e["transform"] = std::move(ot);
    }
    nlohmann::json comps = WriteComponents(*obj, bn, root, b);
    if (!comps.empty()) e["components"] = std::move(comps);
    nlohmann::json kids = nlohmann::json::array();
    for (const GameObject* c : LiveChildren(*obj)) {
      auto p = plan_.find(c);
      // Inner objects have their own entry in `live`; writing them here as well would duplicate
      // them on load.
      if (p != plan_.end() && p->second.kind == Kind::Internal && p->second.instance == &root) continue;
      kids.push_back(WriteAny(*c));
      // WriteAny leaves current_ on the child it wrote.
      current_ = obj;
    }
    if (!kids.empty()) e["children"] = std::move(kids);
    if (!e.empty()) overrides[path] = std::move(e);
  }
  // The format has no override for a removed object, so all that can be done is to warn.
  for (auto& [path, node] : br.instanceNodes)
    if (!live.contains(path))
      Warn(root, "object " + path + " of prefab " + m.prefab + " was removed; loading the file brings it back");
  if (!overrides.empty()) n["overrides"] = std::move(overrides);
  return n;
}

}  // namespace fr
