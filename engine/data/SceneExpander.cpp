/*
 * Turns scene JSON into a tree of NodeSpec, putting the content of a prefab file in place of each
 * instance and laying the instance's own values and overrides on top. ExpandText parses,
 * ExpandDocument finds the root nodes, and ExpandNode works through Expand and Finish tasks on a
 * stack. Those calls share the id scopes, the prefab cache, the list of prefabs being expanded,
 * the base depth and the object count. A faulty piece is reported and skipped while the rest is
 * still built, but going over the object limit drops the whole result.
 */
#include "engine/data/SceneExpander.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonText.h"

namespace fr {
namespace {

// "Type[2]" -> ("Type", 2); "Type" -> ("Type", 0).
void SplitIndexed(const std::string& key, std::string& name, int& index) {
  // Set first, so a key with a malformed suffix falls through as a plain name: Light[x] gives the
  // name Light[x] and index 0.
  name = key;
  index = 0;
  if (key.empty() || key.back() != ']') return;
  size_t open = key.rfind('[');
  if (open == std::string::npos) return;
  const char* first = key.data() + open + 1;
  const char* last = key.data() + key.size() - 1;
  int parsed = 0;
  auto res = std::from_chars(first, last, parsed);
  // Refuses empty brackets, trailing characters such as [2x], numbers too large for int, and
  // negative ones.
  if (first == last || res.ec != std::errc() || res.ptr != last || parsed < 0) return;
  name = key.substr(0, open);
  index = parsed;
}

bool ReadVec3(const nlohmann::json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if (!codec::ReadFloat(j[i], out[static_cast<glm::length_t>(i)])) return false;
  return true;
}

// Parts missing from `from` keep their value. The rotation and its euler angles move as a pair:
// when `from` holds a quaternion without angles, the old angles must go, or they would describe a
// different rotation.
void MergeTransform(TransformSpec& into, const TransformSpec& from) {
  if (from.position) into.position = from.position;
  if (from.rotation) {
    into.rotation = from.rotation;
    into.euler = from.euler;
  }
  if (from.scale) into.scale = from.scale;
}

}  // namespace

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "/" + b;
}

// Gives the nodes below root a path relative to it and fills the map that override keys are looked
// up in. Root itself has the empty path. The map holds raw pointers, which stay valid when the
// tree is handed on because nodes are owned through unique_ptr. Nodes added afterwards are not in
// the map until an enclosing instance is indexed.
void IndexInstance(NodeSpec& root) {
  root.instanceNodes.clear();
  root.instanceRoot = &root;
  root.instancePath.clear();
  root.instanceNodes[""] = &root;
  std::vector<NodeSpec*> stack{&root};
  while (!stack.empty()) {
    NodeSpec* n = stack.back();
    stack.pop_back();
    std::map<std::string, int> seen;
    for (auto& c : n->children) {
      // Counts same-named siblings under one parent: three children called Wheel become Wheel,
      // Wheel[1] and Wheel[2]. The first has no suffix, and the count starts afresh for the next
      // parent.
      int k = seen[c->name]++;
      std::string seg = k == 0 ? c->name : c->name + "[" + std::to_string(k) + "]";
      c->instanceRoot = &root;
      c->instancePath = JoinPath(n->instancePath, seg);
      // A nested instance has already had its own overrides applied, so it gives up its separate
      // identity here, and its nodes are addressed through the outer root.
      c->prefab.clear();
      c->instanceNodes.clear();
      root.instanceNodes[c->instancePath] = c.get();
      stack.push_back(c.get());
    }
  }
}

SceneExpander::SceneExpander(std::filesystem::path contentRoot, bool quiet)
    : contentRoot_(std::move(contentRoot)), quiet_(quiet) {
  // Scope 0 belongs to the scene itself and has to exist before any id is registered. Prefab
  // instances append their scopes after it.
  scopes.emplace_back();
}

void SceneExpander::Report(const std::string& file, const std::string& path, const std::string& what,
                           const std::string& problem) const {
  if (quiet_) return;
  std::string line = "Scene file " + file + ": ";
  if (!path.empty()) line += path + ": ";
  if (!what.empty()) line += what + ": ";
  Log::Error(line + problem);
}

std::filesystem::path SceneExpander::PrefabFile(const std::string& prefab) const {
  std::filesystem::path p(prefab);
  return p.is_absolute() ? p : contentRoot_ / p;
}

// Returns the parsed prefab, or null when it can't be used. A cached nullopt marks a file that was
// read but is bad, so its fault is reported once and later instances fail quietly. Tasks keep
// pointers into the returned JSON while further prefabs are loaded, so cache entries must keep
// their address.
const nlohmann::json* SceneExpander::LoadPrefab(const std::string& prefab, const std::string& file,
                                                const std::string& path) {
  auto it = prefabCache_.find(prefab);
  if (it == prefabCache_.end()) {
    std::string text, error;
    nlohmann::json j;
    if (!ReadTextFile(PrefabFile(prefab), text, error)) {
      Report(file, path, "", "prefab " + prefab + " " + error);
      return nullptr;  // not cached: each instance of a missing prefab is reported
    }
    if (!ParseJsonText(text, j, error)) {
      Report(prefab, "", "", error);
      prefabCache_[prefab] = std::nullopt;
      return nullptr;
    }
    if (!j.is_object()) {
      Report(prefab, "", "", "expected an object node, got " + BriefJson(j));
      prefabCache_[prefab] = std::nullopt;
      return nullptr;
    }
    it = prefabCache_.emplace(prefab, std::move(j)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// Accepts an object with an "objects" array, a bare array of nodes, or a single node object. The
// new nodes are appended to `roots`, and scope 0 notes them through raw pointers.
void SceneExpander::ExpandDocument(const nlohmann::json& doc, const std::string& file, const std::string& basePath,
                                   std::vector<std::unique_ptr<NodeSpec>>& roots) {
  auto expandList = [&](const nlohmann::json& list) {
    for (auto& e : list)
      if (auto n = ExpandNode(e, file, 0, basePath)) roots.push_back(std::move(n));
  };
  if (doc.is_object() && doc.contains("objects")) {
    for (auto& [key, v] : doc.items()) {
      if (key != "objects") {
        Report(file, "", "", "unknown key \"" + key + "\"");
        continue;
      }
      if (!v.is_array()) {
        Report(file, "", "objects", "expected an array, got " + BriefJson(v));
        continue;
      }
      expandList(v);
    }
  } else if (doc.is_array()) {
    expandList(doc);
  } else if (doc.is_object()) {
    if (auto n = ExpandNode(doc, file, 0, basePath)) roots.push_back(std::move(n));
  } else {
    Report(file, "", "", "expected {\"objects\": [...]}, got " + BriefJson(doc));
  }
  if (tooMany_) {
    Report(file, "", "", "the scene expands to more than " + std::to_string(MaxObjects) +
                             " objects; nothing of it is loaded");
    // The ids point into the nodes being destroyed, so they are cleared with them, and the scopes
    // of prefab instances are dropped. Scope 0 must stay, as other code indexes it directly.
    roots.clear();
    scopes.resize(1);
    scopes[0].ids.clear();
    return;
  }
  for (auto& r : roots) scopes[0].roots.push_back(r.get());
}

bool SceneExpander::ExpandText(const std::string& text, const std::string& file,
                               std::vector<std::unique_ptr<NodeSpec>>& roots) {
  nlohmann::json doc;
  std::string error;
  if (!ParseJsonText(text, doc, error)) {
    Report(file, "", "", error);
    return false;
  }
  ExpandDocument(doc, file, "", roots);
  return true;
}

std::unique_ptr<NodeSpec> SceneExpander::ExpandNode(const nlohmann::json& node, const std::string& file, int scope,
                                                    const std::string& parentPath) {
  // A work stack instead of recursion: a node's children are tasks above it, so a chain of any
  // depth costs no stack, and a prefab instance finishes (index, overrides) after its content.
  std::unique_ptr<NodeSpec> result;
  std::vector<Task> tasks;
  // This first task has no parent, so its node lands in `result`, which stays null if the node is
  // rejected. Depth starts from depth_ because override children come through here again from
  // inside FinishInstance, with a stack of their own.
  tasks.push_back(Task{Task::Expand, &node, file, scope, parentPath, depth_, nullptr, &result, nullptr, 0, nullptr});
  while (!tasks.empty()) {
    // Moved out before it runs: RunExpand pushes onto the same vector, which may reallocate and
    // would invalidate a reference to the element.
    Task task = std::move(tasks.back());
    tasks.pop_back();
    if (task.kind == Task::Expand)
      RunExpand(task, tasks);
    else
      FinishInstance(task);
  }
  return result;
}

// Hands the node to its owner, either the parent's children or the slot of a root. The raw pointer
// for `created` has to be taken before the move; it is how the Finish task of a prefab instance
// finds the node built from the prefab's root.
void SceneExpander::Attach(Task& task, std::unique_ptr<NodeSpec> n) {
  if (task.created) *task.created = n.get();
  if (task.parent) {
    n->parent = task.parent;
    task.parent->children.push_back(std::move(n));
  } else {
    *task.slot = std::move(n);
  }
}

void SceneExpander::RunExpand(Task& task, std::vector<Task>& tasks) {
  // Once the limit is hit, the remaining Expand tasks drain without building. Finish tasks still
  // run, so prefabStack_ is unwound properly.
  if (tooMany_) return;
  if (task.depth >= MaxDepth) {
    if (!tooDeepReported_)
      Report(task.file, task.parentPath, "", "objects nested deeper than " + std::to_string(MaxDepth) +
                                                 " levels; the deeper objects are skipped");
    // Reported once per expander; further nodes beyond the limit are skipped without a message.
    tooDeepReported_ = true;
    return;
  }
  const nlohmann::json& node = *task.node;
  if (!node.is_object()) {
    Report(task.file, task.parentPath, "", "expected an object node, got " + BriefJson(node));
    return;
  }
  // The mere presence of "prefab" makes the node an instance, whose other keys are read by
  // FinishInstance under different rules: it takes "overrides" and reports "components" or
  // "children" as unknown.
  if (node.contains("prefab")) return StartInstance(task, tasks);
  std::string name = "GameObject";
  if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
  const std::string path = JoinPath(task.parentPath, name);
  const nlohmann::json* children = nullptr;
  std::unique_ptr<NodeSpec> n = ExpandPlain(node, task.file, task.scope, path, children);
  if (!n) return;
  // Taken before ownership moves away, since the child tasks need it as their parent.
  NodeSpec* built = n.get();
  Attach(task, std::move(n));
  if (!children) return;
  // Pushed last to first, so they are built in order, each with its whole subtree before the next.
  for (auto it = children->rbegin(); it != children->rend(); ++it)
    tasks.push_back(
        Task{Task::Expand, &*it, task.file, task.scope, path, task.depth + 1, built, nullptr, nullptr, 0, nullptr});
}

// Adds an id to the table of one scope. Ids inside a prefab go to the scope of that instance, so
// placing the same prefab twice causes no clash. On a duplicate the first holder keeps the id and
// the later node remains, without one.
void SceneExpander::RegisterId(const nlohmann::json& id, NodeSpec* node, const std::string& file, int scope,
                               const std::string& path) {
  // The type test must come first, because get<std::string> throws on other JSON types.
  if (!id.is_string() || id.get<std::string>().empty() || id.get<std::string>().find('/') != std::string::npos) {
    Report(file, path, "id", "expected a name without \"/\", got " + BriefJson(id));
    return;
  }
  std::string text = id.get<std::string>();
  IdScope& s = scopes[static_cast<size_t>(scope)];
  if (s.ids.contains(text) || s.existing.contains(text)) {
    Report(file, path, "id", "id \"" + text + "\" is already used");
    return;
  }
  s.ids[text] = node;
  if (scope == 0) node->sceneId = text;
}

// Reads the parts independently: a bad one makes the result false, but those that parsed are still
// stored in `t`.
bool SceneExpander::ReadTransform(const nlohmann::json& j, TransformSpec& t, const std::string& file,
                                  const std::string& path) {
  if (!j.is_object()) {
    Report(file, path, "transform", "expected an object, got " + BriefJson(j));
    return false;
  }
  bool ok = true;
  for (auto& [key, v] : j.items()) {
    if (key == "position" || key == "scale") {
      glm::vec3 value;
      if (!ReadVec3(v, value)) {
        Report(file, path, "transform." + key, "expected vec3, got " + BriefJson(v));
        ok = false;
        continue;
      }
      (key == "position" ? t.position : t.scale) = value;
    } else if (key == "rotation") {
      glm::quat q;
      if (!codec::ReadRotation(v, q)) {
        Report(file, path, "transform.rotation", "expected [x, y, z] degrees or [x, y, z, w], got " + BriefJson(v));
        ok = false;
        continue;
      }
      t.rotation = q;
      // Angles are kept just for the three-number form: [0, 90, 0] sets both rotation and euler,
      // while [0, 0, 0, 1] sets the rotation and leaves euler empty.
      t.euler.reset();
      if (v.size() == 3) {
        glm::vec3 e;
        ReadVec3(v, e);
        t.euler = e;
      }
    } else {
      Report(file, path, "transform." + key, "unknown key");
      ok = false;
    }
  }
  return ok;
}

// Collects components in file order without checking that their types or fields exist. The index
// in a message is the position in the JSON array, so skipped entries still count. An absent
// "enabled" leaves the spec's value at its default.
void SceneExpander::ReadComponents(const nlohmann::json& j, NodeSpec& n, const std::string& file, int scope,
                                   const std::string& path) {
  if (!j.is_array()) {
    Report(file, path, "components", "expected an array, got " + BriefJson(j));
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& c = j[i];
    std::string what = "components[" + std::to_string(i) + "]";
    if (!c.is_object()) {
      Report(file, path, what, "expected an object, got " + BriefJson(c));
      continue;
    }
    auto type = c.find("type");
    if (type == c.end() || !type->is_string() || type->get<std::string>().empty()) {
      Report(file, path, what, "missing \"type\"");
      continue;
    }
    ComponentSpec cs;
    cs.type = type->get<std::string>();
    cs.file = file;
    for (auto& [key, v] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (v.is_boolean())
          cs.enabled = v.get<bool>();
        else
          Report(file, path, cs.type + ".enabled", "expected bool, got " + BriefJson(v));
        continue;
      }
      // The scope and file travel with the value, because an override from another file can later
      // put a field with a different scope into the same component.
      cs.fields.push_back(FieldSpec{key, v, scope, file});
    }
    n.components.push_back(std::move(cs));
  }
}

// Builds one node without its children, which are passed back through `children`. That pointer is
// written only when a valid array is found, so the caller must start it at null.
std::unique_ptr<NodeSpec> SceneExpander::ExpandPlain(const nlohmann::json& node, const std::string& file, int scope,
                                                     const std::string& path, const nlohmann::json*& children) {
  // The count runs on across roots and prefab content, so a prefab of 5 nodes placed 3 times adds
  // 15. The instance itself adds nothing beyond its content.
  if (++objectCount_ > MaxObjects) {
    tooMany_ = true;
    return nullptr;
  }
  auto n = std::make_unique<NodeSpec>();
  n->file = file;
  for (auto& [key, v] : node.items()) {
    if (key == "id") {
      RegisterId(v, n.get(), file, scope, path);
    } else if (key == "name" || key == "tag") {
      if (!v.is_string()) {
        Report(file, path, key, "expected string, got " + BriefJson(v));
        continue;
      }
      (key == "name" ? n->name : n->tag) = v.get<std::string>();
      // Keeps the name given in this file, even if an instance or an override later changes
      // `name`.
      if (key == "name") n->writtenName = n->name;
    } else if (key == "active") {
      if (!v.is_boolean()) {
        Report(file, path, key, "expected bool, got " + BriefJson(v));
        continue;
      }
      n->active = v.get<bool>();
    } else if (key == "transform") {
      ReadTransform(v, n->transform, file, path);
    } else if (key == "components") {
      ReadComponents(v, *n, file, scope, path);
    } else if (key == "children") {
      if (!v.is_array()) {
        Report(file, path, "children", "expected an array, got " + BriefJson(v));
        continue;
      }
      children = &v;  // expanded by the caller's work stack
    } else {
      Report(file, path, "", "unknown key \"" + key + "\"");
    }
  }
  return n;
}

// Checks the reference, opens a new id scope and schedules the prefab's content followed by the
// instance's finish. If it returns early, nothing has been pushed, so there is no FinishInstance
// to balance.
void SceneExpander::StartInstance(Task& task, std::vector<Task>& tasks) {
  const nlohmann::json& node = *task.node;
  const std::string& file = task.file;
  const nlohmann::json& p = node["prefab"];
  std::string shownName = "prefab instance";
  if (auto it = node.find("name"); it != node.end() && it->is_string()) shownName = it->get<std::string>();
  std::string path = JoinPath(task.parentPath, shownName);
  if (!p.is_string() || p.get<std::string>().empty()) {
    Report(file, path, "prefab", "expected a file name, got " + BriefJson(p));
    return;
  }
  std::string prefab = p.get<std::string>();
  // prefabStack_ holds the prefabs that enclose this node. If A contains B and B contains A, the
  // stack is A, B when the inner A is met, and it is refused. Two instances of A side by side are
  // fine, as the first is popped before the second starts.
  if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
    Report(file, path, "", "prefab " + prefab + " includes itself");
    return;
  }
  const nlohmann::json* pj = LoadPrefab(prefab, file, path);
  if (!pj) return;
  const int s = static_cast<int>(scopes.size());
  scopes.emplace_back();
  prefabStack_.push_back(prefab);
  // The finish runs once the prefab's content is built: it sits below the content's tasks.
  auto root = std::make_shared<NodeSpec*>(nullptr);
  Task finish = task;
  finish.kind = Task::Finish;
  finish.instanceScope = s;
  finish.instanceRoot = root;
  tasks.push_back(std::move(finish));
  // The content inherits the instance's parent, slot and path, so the prefab's root is attached
  // exactly where the instance was written. It has its own scope and file name, and the extra
  // level of depth makes nested prefabs count towards MaxDepth.
  tasks.push_back(Task{Task::Expand, pj, prefab, s, task.parentPath, task.depth + 1, task.parent, task.slot, nullptr, 0,
                       nullptr});
  // A raw pointer is enough here: the Finish task below shares ownership of the cell and outlives
  // the content task.
  tasks.back().created = root.get();
}

// Runs when the prefab's content is complete, and applies what the placing file says about it. The
// order matters: the nodes are indexed first, then the instance's own keys are applied, then the
// overrides.
void SceneExpander::FinishInstance(Task& task) {
  prefabStack_.pop_back();
  NodeSpec* rootNode = *task.instanceRoot;
  // A prefab whose root is itself an instance: the outer instance finishes on the same node.
  if (task.created) *task.created = rootNode;
  // The prefab's root was rejected, for instance as too deep or over the object limit. The pop
  // above still had to happen to match StartInstance.
  if (!rootNode) return;
  const nlohmann::json& node = *task.node;
  const std::string& file = task.file;
  const int scope = task.scope;
  const std::string& parentPath = task.parentPath;
  const int s = task.instanceScope;
  const std::string prefab = node["prefab"].get<std::string>();
  std::string shownName = "prefab instance";
  if (auto it = node.find("name"); it != node.end() && it->is_string()) shownName = it->get<std::string>();
  std::string path = JoinPath(parentPath, shownName);
  // Override children nest one level below the instance, as its content does.
  const int outerDepth = depth_;
  // ExpandNode reads depth_ when ApplyOverride adds children, so it is raised for the duration and
  // restored at the end.
  depth_ = task.depth + 1;
  NodeSpec* root = rootNode;
  scopes[static_cast<size_t>(s)].roots = {root};
  root->prefab = prefab;
  IndexInstance(*root);

  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string())
      root->name = it->get<std::string>();
    else
      Report(file, path, "name", "expected string, got " + BriefJson(*it));
  }
  // Rebuilt because the root may have just been renamed; without a "name" in the instance, this
  // shows the prefab's own name instead of the placeholder.
  path = JoinPath(parentPath, root->name);
  const nlohmann::json* overrides = nullptr;
  for (auto& [key, v] : node.items()) {
    if (key == "prefab" || key == "name") continue;
    if (key == "id") {
      // Registered in the scope of the file that places the instance, not in the prefab's scope,
      // so that file can give the instance an id of its own.
      RegisterId(v, root, file, scope, path);
    } else if (key == "tag") {
      if (v.is_string())
        root->tag = v.get<std::string>();
      else
        Report(file, path, key, "expected string, got " + BriefJson(v));
    } else if (key == "active") {
      if (v.is_boolean())
        root->active = v.get<bool>();
      else
        Report(file, path, key, "expected bool, got " + BriefJson(v));
    } else if (key == "transform") {
      TransformSpec t;
      ReadTransform(v, t, file, path);
      MergeTransform(root->transform, t);
    } else if (key == "overrides") {
      // Held back until the other keys are done, whatever order they come in. An override with the
      // empty key addresses the root too, so its "tag" wins over the instance's own "tag".
      overrides = &v;
    } else {
      Report(file, path, "", "unknown key \"" + key + "\"");
    }
  }
  if (overrides) {
    if (!overrides->is_object()) {
      Report(file, path, "overrides", "expected an object, got " + BriefJson(*overrides));
    } else {
      for (auto& [key, entry] : overrides->items()) {
        // Keys are the paths made by IndexInstance, such as Body/Wheel[1]. They use the names from
        // before this instance's overrides, so renaming a node here doesn't change its key.
        auto target = root->instanceNodes.find(key);
        if (target == root->instanceNodes.end()) {
          Report(file, path, "overrides." + key, "no such object in prefab " + prefab);
          continue;
        }
        ApplyOverride(*target->second, key, entry, file, scope, path);
      }
    }
  }
  depth_ = outerDepth;
}

// Changes one node of the instance. Values that are absent keep what the prefab gave, and a bad
// entry is reported without stopping the others.
void SceneExpander::ApplyOverride(NodeSpec& target, const std::string& key, const nlohmann::json& entry,
                                  const std::string& file, int scope, const std::string& instancePath) {
  const std::string what = key.empty() ? "overrides.<root>" : "overrides." + key;
  const std::string path = JoinPath(instancePath, key);
  if (!entry.is_object()) {
    Report(file, instancePath, what, "expected an object, got " + BriefJson(entry));
    return;
  }
  for (auto& [k, v] : entry.items()) {
    if (k == "name" || k == "tag") {
      if (v.is_string())
        (k == "name" ? target.name : target.tag) = v.get<std::string>();
      else
        Report(file, path, k, "expected string, got " + BriefJson(v));
    } else if (k == "active") {
      if (v.is_boolean())
        target.active = v.get<bool>();
      else
        Report(file, path, k, "expected bool, got " + BriefJson(v));
    } else if (k == "transform") {
      TransformSpec t;
      ReadTransform(v, t, file, path);
      MergeTransform(target.transform, t);
    } else if (k == "components") {
      if (!v.is_object()) {
        Report(file, path, "components", "expected an object of component overrides, got " + BriefJson(v));
        continue;
      }
      for (auto& [ckey, fields] : v.items()) {
        std::string type;
        int index = 0;
        SplitIndexed(ckey, type, index);
        if (!fields.is_object()) {
          Report(file, path, ckey, "expected an object of fields, got " + BriefJson(fields));
          continue;
        }
        int count = 0;
        ComponentSpec* cs = nullptr;
        // The count goes up for each component of the type, even past the wanted one, so it ends
        // as their total when none matched.
        for (auto& c : target.components)
          if (c.type == type && count++ == index) cs = &c;
        if (!cs) {
          // An index equal to the total appends a new component; anything higher would leave a
          // gap. With two Light components, Light[1] changes the second, Light[2] adds a third and
          // Light[3] is reported.
          if (index != count) {
            Report(file, path, ckey, "no component " + ckey + " to override");
            continue;
          }
          target.components.push_back(ComponentSpec{type, std::nullopt, {}, file});
          cs = &target.components.back();
        }
        for (auto& [fk, fv] : fields.items()) {
          if (fk == "enabled") {
            if (fv.is_boolean())
              cs->enabled = fv.get<bool>();
            else
              Report(file, path, type + ".enabled", "expected bool, got " + BriefJson(fv));
            continue;
          }
          // Uses the scope of the overriding file rather than the prefab's, since that is where
          // the value was written.
          cs->SetField(FieldSpec{fk, fv, scope, file});
        }
      }
    } else if (k == "children") {
      if (!v.is_array()) {
        Report(file, path, "children", "expected an array, got " + BriefJson(v));
        continue;
      }
      // Added children are expanded in the overriding file's scope, so their ids belong to that
      // file. The index was built earlier, so other override keys of this instance can't address
      // them.
      for (auto& c : v)
        if (auto child = ExpandNode(c, file, scope, path)) {
          child->parent = &target;
          target.children.push_back(std::move(child));
        }
    } else {
      Report(file, path, what + "." + k, "unknown key");
    }
  }
}

}  // namespace fr
