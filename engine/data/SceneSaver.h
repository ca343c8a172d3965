#pragma once
// SceneSaver: writes live objects back in the scene file format. Loaded objects keep their ids;
// objects without one (or with a duplicate) get a new id made from their name, which they keep.
// A prefab instance is written as the instance plus overrides of what differs from the prefab.
// What the format cannot express is a warning "Scene save: <object path>: <problem>".
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/data/NodeSpec.h"
#include "engine/data/SceneLoadOptions.h"

namespace fr {

class Component;
class ComponentType;
class GameObject;
class SceneExpander;
class World;

class SceneSaver {
 public:
  SceneSaver(const World& world, const SceneLoadOptions& options);
  ~SceneSaver();

  // {"objects": [...]} for the active scene's roots (persistent objects left out).
  nlohmann::json SaveScene();
  // One node for the object and its subtree.
  nlohmann::json SaveObject(const GameObject& root);

 private:
  enum class Kind { Plain, Instance, Internal };
  struct Plan {
    Kind kind = Kind::Plain;
    const GameObject* instance = nullptr;  // Internal: the instance root it belongs to
  };
  struct Baseline;
  class Namer;
  class BaselineContext;

  void PlanTree(const GameObject& o, const GameObject* instance);
  void AssignId(const GameObject& o);
  nlohmann::json WriteAny(const GameObject& o);
  nlohmann::json WriteNode(const GameObject& o);
  nlohmann::json WriteInstance(const GameObject& root);
  nlohmann::json WriteTransform(const GameObject& o, const TransformSpec* base) const;
  nlohmann::json WriteComponents(const GameObject& o, const NodeSpec& base, const GameObject& root,
                                 const Baseline& b);
  // The fields of c that differ from base (or, for a field named in baseJson, from that value).
  nlohmann::json FieldsDiff(const Component& c, const ComponentType& type, const Component& base,
                            const std::map<std::string, nlohmann::json>* baseJson = nullptr);
  const Baseline* BaselineOf(const std::string& prefab);
  GameObject* LiveFor(const NodeSpec* node, const GameObject& root) const;
  void Warn(const GameObject& o, const std::string& problem) const;

  const World& world_;
  SceneLoadOptions options_;
  std::unordered_map<const GameObject*, Plan> plan_;
  std::set<std::string> usedIds_;
  std::unordered_map<std::string, const GameObject*> worldIds_;
  std::map<std::string, std::unique_ptr<Baseline>> baselines_;
  std::unordered_map<const GameObject*, std::map<std::string, GameObject*>> liveByPath_;
  std::unique_ptr<Namer> namer_;
  const GameObject* current_ = nullptr;  // object being written, for warnings
  std::string currentField_;
};

}  // namespace fr
