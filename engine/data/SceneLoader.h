#pragma once
// SceneLoader: builds the objects of an expanded scene or prefab, a few per call, then resolves
// every reference and runs the designer-data checks. Problems are logged as
// "Scene file <file>: <object path>: <Component>.<field>: <problem>" and the item is skipped.
// Objects are made inside the world's open build, so no hook runs before Resolve has finished.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/NodeSpec.h"
#include "engine/data/SceneExpander.h"
#include "engine/data/SceneLoadOptions.h"

namespace fr {

class Component;
class ComponentType;
class World;

class SceneLoader {
 public:
  SceneLoader(World& world, const SceneLoadOptions& options);
  ~SceneLoader();

  // Reads a scene file (relative paths from the content root) and expands it; the file shows in
  // messages as given.
  void PrepareFile(const std::string& file);
  // Expands a scene document; `parent` (may be null) receives the roots; ids of objects already in
  // the world can be referenced when `seeIds` is set.
  void PrepareDocument(const nlohmann::json& doc, const std::string& file, GameObject* parent, bool seeIds);
  // Expands one instance of a prefab file under parent.
  void PreparePrefab(const std::string& prefab, GameObject* parent);

  // Builds up to `count` more objects; true once every object exists.
  bool Build(size_t count);
  // Fraction of the objects built, 0..1 (0 before anything was prepared).
  float Progress() const;
  // Resolves every reference, then checks the designer data. Call once, after the last Build.
  void Resolve();
  // The built root objects, in file order.
  std::vector<GameObject*> Roots() const;

 private:
  struct PendingRef;
  struct Built;
  class FieldContext;
  void BuildNode(NodeSpec& spec);
  GameObject* Lookup(const std::string& text, int scope) const;

  World& world_;
  SceneLoadOptions options_;
  SceneExpander expander_;
  std::vector<std::unique_ptr<NodeSpec>> roots_;
  std::vector<NodeSpec*> order_;  // pre-order
  size_t next_ = 0;
  Ref<GameObject> parent_;
  bool prepared_ = false;
  bool seeIds_ = false;
  std::vector<PendingRef> pending_;
  std::vector<Built> built_;
};

}  // namespace fr
