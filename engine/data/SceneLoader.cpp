/*
 * Works in three phases that must run in order: a Prepare call expands JSON into NodeSpec trees
 * and flattens them into order_, Build walks that list creating objects and loading component
 * fields, and Resolve fills in references and then checks the fields. A reference may name an
 * object that is built later, so FieldContext parks it in pending_ instead of looking it up.
 * built_ carries what Resolve needs to know about the components, and NodeSpec::created leads from
 * a spec to its live object.
 */
#include "engine/data/SceneLoader.h"

#include <functional>
#include <map>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRefText.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ObjectMeta.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"

namespace fr {

struct SceneLoader::PendingRef {
  std::string text;
  int scope = 0;
  std::string file;
  std::string path;
  std::string label;
  std::string field;
  // Index into built_, not a pointer, because that vector moves its entries as it grows.
  size_t built = 0;
  // Stores the found object in the field; returns the problem, or an empty string when it fits.
  std::function<std::string(GameObject&)> assign;
};

struct SceneLoader::Built {
  Ref<Component> component;
  const ComponentType* type = nullptr;
  std::string path;
  std::string file;
  // Fields of one component can come from different files, such as a prefab and the scene
  // overriding it, so each remembers its own for messages.
  std::map<std::string, std::string> fieldFiles;
  // Fields already reported; Resolve leaves them out of its checks so that one mistake gives one
  // line.
  std::set<std::string> failed;
};

// Reads one field: problems are logged right away, references wait for Resolve.
class SceneLoader::FieldContext final : public LoadContext {
 public:
  FieldContext(SceneLoader& loader, size_t built, const FieldSpec& field, const std::string& path)
      : loader_(loader), built_(built), field_(field), path_(path) {}
  void DeferRef(const std::string& text, std::function<std::string(GameObject&)> assign) override {
    loader_.pending_.push_back(
        PendingRef{text, field_.scope, field_.file, path_, Label(), field_.name, built_, std::move(assign)});
  }
  World* world() const override { return &loader_.world_; }

 protected:
  void Report(const std::string& label, const std::string& problem) override {
    loader_.built_[built_].failed.insert(field_.name);
    loader_.expander_.Report(field_.file, path_, label, problem);
  }

 private:
  SceneLoader& loader_;
  size_t built_;
  // This and path_ are references into BuildNode's data, so a context must not outlive the loading
  // of its field.
  const FieldSpec& field_;
  const std::string& path_;
};

SceneLoader::SceneLoader(World& world, const SceneLoadOptions& options)
    : world_(world),
      options_(options),
      expander_(options.contentRoot.empty() ? SceneFile::ContentRoot(world) : options.contentRoot, false) {
  // Filled in here too, since ResolvePath takes the folder from these options and not from the
  // expander.
  if (options_.contentRoot.empty()) options_.contentRoot = SceneFile::ContentRoot(world);
}

SceneLoader::~SceneLoader() = default;

void SceneLoader::PrepareFile(const std::string& file) {
  // Set before anything can fail: an unreadable file then counts as a finished, empty load with
  // progress 1.
  prepared_ = true;
  std::string text, error;
  nlohmann::json doc;
  if (!ReadTextFile(SceneFile::ResolvePath(file, options_), text, error)) {
    expander_.Report(file, "", "", error);
    return;
  }
  if (!ParseJsonText(text, doc, error)) {
    expander_.Report(file, "", "", error);
    return;
  }
  PrepareDocument(doc, file, nullptr, false);
}

void SceneLoader::PrepareDocument(const nlohmann::json& doc, const std::string& file, GameObject* parent,
                                  bool seeIds) {
  prepared_ = true;
  parent_ = parent;
  seeIds_ = seeIds;
  // The ids go into scope 0 only, so prefab contents cannot reach them; if two objects share an
  // id, the first one listed keeps it.
  if (seeIds)
    for (GameObject* o : world_.AllObjects(true))
      if (const ObjectMeta* m = ObjectMeta::Find(*o); m && !m->id.empty())
        expander_.scopes[0].existing.emplace(m->id, Ref<GameObject>(o));
  expander_.ExpandDocument(doc, file, parent ? ObjectPath(*parent) : std::string(), roots_);
  // Pushing in reverse makes the stack yield file order with parents first. For A with children B
  // and C: A is popped, C then B are pushed, and the order becomes A, B, C. BuildNode relies on
  // the parent coming first.
  std::vector<NodeSpec*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    NodeSpec* n = stack.back();
    stack.pop_back();
    order_.push_back(n);
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->get());
  }
}

void SceneLoader::PreparePrefab(const std::string& prefab, GameObject* parent) {
  std::string text, error;
  // The text is read only to report a missing file under its own name; the content comes in
  // through the instance node below.
  if (!ReadTextFile(SceneFile::ResolvePath(prefab, options_), text, error)) {
    prepared_ = true;
    expander_.Report(prefab, "", "", error);
    return;
  }
  PrepareDocument(nlohmann::json{{"prefab", prefab}}, prefab, parent, false);
}

bool SceneLoader::Build(size_t count) {
  // A count of 0 would make no progress, and a caller looping until true would never end.
  if (count == 0) count = 1;
  for (size_t n = 0; n < count && next_ < order_.size(); ++n) BuildNode(*order_[next_++]);
  return next_ >= order_.size();
}

float SceneLoader::Progress() const {
  if (order_.empty()) return prepared_ ? 1.0f : 0.0f;
  return static_cast<float>(next_) / static_cast<float>(order_.size());
}

void SceneLoader::BuildNode(NodeSpec& spec) {
  // Pre-order has already set the parent's `created`; roots go below the parent given to Prepare.
  GameObject* parent = spec.parent ? spec.parent->created.Get() : parent_.Get();
  GameObject* o = world_.CreateObject(spec.name, parent);
  spec.created = o;
  o->tag = spec.tag;
  Transform& t = o->transform();
  if (spec.transform.position) t.SetLocalPosition(*spec.transform.position);
  // Euler angles win over a quaternion when a spec holds both.
  if (spec.transform.euler)
    t.SetLocalEulerAngles(*spec.transform.euler);
  else if (spec.transform.rotation)
    t.SetLocalRotation(*spec.transform.rotation);
  if (spec.transform.scale) t.SetLocalScale(*spec.transform.scale);
  if (!spec.sceneId.empty() || spec.instanceRoot || spec.transform.euler) {
    ObjectMeta& m = ObjectMeta::Of(*o);
    m.id = spec.sceneId;
    if (spec.transform.euler) {
      m.hasEuler = true;
      // Kept because many angle triples give the same rotation; the saver can then write back the
      // ones from the file.
      m.euler = *spec.transform.euler;
    }
    if (spec.instanceRoot) {
      m.instanceRoot = spec.instanceRoot->created;
      m.instancePath = spec.instancePath;
      // Only the instance root names the prefab, which is how the saver tells it from the objects
      // inside.
      if (spec.instanceRoot == &spec) m.prefab = spec.prefab;
    }
  }
  const std::string path = ObjectPath(*o);
  const TypeRegistry& registry = TypeRegistry::Get();
  for (auto& cs : spec.components) {
    const ComponentType* type = registry.Find(cs.type);
    if (!type) {
      expander_.Report(cs.file, path, cs.type, "unknown component type");
      continue;
    }
    Component* c = type->AddTo(*o);
    if (cs.enabled) c->SetEnabled(*cs.enabled);
    // Must be in place before the fields load, since FieldContext reports through this entry.
    built_.push_back(Built{c, type, path, cs.file, {}, {}});
    const size_t bi = built_.size() - 1;
    for (auto& fs : cs.fields) {
      const FieldAccess* f = type->FindField(fs.name);
      if (!f) {
        expander_.Report(fs.file, path, type->name() + "." + fs.name, "unknown field");
        continue;
      }
      built_[bi].fieldFiles[fs.name] = fs.file;
      FieldContext ctx(*this, bi, fs, path);
      LabelScope label(ctx, type->name() + "." + fs.name);
      f->Load(type->Owner(*c), fs.value, ctx);
    }
  }
  o->SetActive(spec.active);
}

// Finds the object a reference means, as seen from one scope: the head picks a base by id or root
// name, the rest is a path below it. Ids of this load are tried before those already in the world.
GameObject* SceneLoader::Lookup(const std::string& text, int scope) const {
  const ObjectRefText ref = ObjectRefText::Parse(text);
  if (ref.base == ObjectRefText::Base::None || scope < 0 || static_cast<size_t>(scope) >= expander_.scopes.size())
    return nullptr;
  const IdScope& s = expander_.scopes[static_cast<size_t>(scope)];
  const std::string first(ref.head);
  GameObject* base = nullptr;
  if (ref.base == ObjectRefText::Base::Id) {
    if (auto it = s.ids.find(first); it != s.ids.end())
      base = it->second->created.Get();
    else if (auto e = s.existing.find(first); e != s.existing.end())
      base = e->second.Get();
  } else {
    std::vector<GameObject*> roots;
    for (NodeSpec* r : s.roots)
      if (GameObject* g = r->created.Get()) roots.push_back(g);
    // Current names go first, then the name from the prefab file. If an instance renames root
    // "Truck" to "Engine1", "/Engine1/Wheel" matches here and "/Truck/Wheel" in the loop below.
    base = FindSegment(roots, first);
    for (NodeSpec* r : s.roots)  // a prefab root renamed by its instance keeps its own name here
      if (!base && r->writtenName == first) base = r->created.Get();
    if (!base && seeIds_ && scope == 0) base = FindSegment(world_.RootObjects(), first);
  }
  return base ? FindByPath(*base, ref.below) : nullptr;
}

void SceneLoader::Resolve() {
  // Moved out first, so a reference deferred during an assign cannot change the list being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    // The component is gone by now, so there is nothing to assign to.
    if (!built_[p.built].component) continue;
    GameObject* target = Lookup(p.text, p.scope);
    std::string problem;
    if (target)
      problem = p.assign(*target);
    else if (!ObjectRefText::StartsLikeOne(p.text))
      problem = "reference \"" + p.text + "\" must start with \"#\" or \"/\"";
    else
      problem = "reference \"" + p.text + "\" not found";
    if (!problem.empty()) {
      built_[p.built].failed.insert(p.field);
      expander_.Report(p.file, p.path, p.label, problem);
    }
  }
  // Runs after the loop above, so Check sees fields with their references filled in.
  for (auto& b : built_) {
    Component* c = b.component.Get();
    if (!c) continue;
    for (auto& f : b.type->fields()) {
      if (b.failed.contains(f->name())) continue;
      std::string problem = f->Check(b.type->Owner(*c));
      if (problem.empty()) continue;
      // A field no file mentions still gets checked; its problem is blamed on the file that added
      // the component.
      auto file = b.fieldFiles.find(f->name());
      expander_.Report(file == b.fieldFiles.end() ? b.file : file->second, b.path, b.type->name() + "." + f->name(),
                       problem);
    }
  }
}

std::vector<GameObject*> SceneLoader::Roots() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_)
    if (GameObject* g = r->created.Get()) out.push_back(g);
  return out;
}

}  // namespace fr
