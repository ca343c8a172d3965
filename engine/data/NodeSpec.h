#pragma once
// NodeSpec: one object of a scene or prefab file after parsing and prefab expansion, before it is
// built. Field values stay JSON until the component exists; each remembers the file it was
// written in and the id scope its references are read in.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fr {

struct FieldSpec {
  std::string name;
  nlohmann::json value;
  int scope = 0;
  std::string file;
};

struct ComponentSpec {
  std::string type;
  std::optional<bool> enabled;
  std::vector<FieldSpec> fields;
  std::string file;
  // Sets or replaces a field value.
  void SetField(FieldSpec field) {
    for (auto& f : fields)
      if (f.name == field.name) {
        f = std::move(field);
        return;
      }
    fields.push_back(std::move(field));
  }
};

struct TransformSpec {
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> euler;  // set when the rotation was written as euler degrees
  std::optional<glm::vec3> scale;
};

struct NodeSpec {
  std::string name = "GameObject";
  std::string writtenName = "GameObject";  // the name in its own file, before any override
  std::string tag = "Untagged";
  bool active = true;
  TransformSpec transform;
  std::vector<ComponentSpec> components;
  std::vector<std::unique_ptr<NodeSpec>> children;
  NodeSpec* parent = nullptr;
  std::string file;     // where the node itself was written
  std::string sceneId;  // its id in the file's own scope (kept as the object's stable id)
  // Prefab instances: the outermost instance whose prefab content this node is, and its path there.
  NodeSpec* instanceRoot = nullptr;
  std::string instancePath;
  std::string prefab;                          // on an instance root: the prefab as written
  std::map<std::string, NodeSpec*> instanceNodes;  // on an instance root: its content by path
  Ref<GameObject> created;
};

// The ids one file (scene or prefab instance) can name.
struct IdScope {
  std::unordered_map<std::string, NodeSpec*> ids;
  std::unordered_map<std::string, Ref<GameObject>> existing;  // objects already in the scene
  std::vector<NodeSpec*> roots;                                // what "/Name/..." starts from
};

}  // namespace fr
