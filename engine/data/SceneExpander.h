#pragma once
// SceneExpander: parses scene and prefab JSON into NodeSpec trees, expanding prefab instances
// (ids inside an instance are local to it; overrides address its objects by path) and reporting
// every problem as one line "Scene file <file>: <object path>: <what>: <problem>".
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/NodeSpec.h"

namespace fr {

class SceneExpander {
 public:
  // Most objects one load may expand to, prefab contents included; a larger scene is refused
  // whole with one error line and builds nothing.
  static constexpr size_t MaxObjects = 100000;
  // Deepest nesting of objects and prefab instances in one load; a deeper object is reported
  // and skipped with everything below it, so expansion never recurses further than this.
  static constexpr int MaxDepth = 100;

  // Prefabs are read relative to contentRoot; quiet expanders log nothing.
  SceneExpander(std::filesystem::path contentRoot, bool quiet);

  // Reads {"objects": [...]} (a single node object or an array of nodes is also accepted) into
  // roots of scope 0; `basePath` prefixes object paths in messages.
  void ExpandDocument(const nlohmann::json& doc, const std::string& file, const std::string& basePath,
                      std::vector<std::unique_ptr<NodeSpec>>& roots);
  // As ExpandDocument, from JSON text (comments allowed); false (reported) when it does not parse.
  bool ExpandText(const std::string& text, const std::string& file, std::vector<std::unique_ptr<NodeSpec>>& roots);
  // One node (plain or prefab instance) in `scope`; nullptr when it must be skipped. Works through
  // an explicit stack, in time linear in what it builds, however deep the tree.
  std::unique_ptr<NodeSpec> ExpandNode(const nlohmann::json& node, const std::string& file, int scope,
                                       const std::string& parentPath);

  // Scope 0 is the file's own; each prefab instance adds one.
  std::vector<IdScope> scopes;

  // Reports one problem; `path` and `what` may be empty.
  void Report(const std::string& file, const std::string& path, const std::string& what,
              const std::string& problem) const;
  // The prefab file's JSON, read once per expander; nullptr (reported) when unreadable.
  const nlohmann::json* LoadPrefab(const std::string& prefab, const std::string& file, const std::string& path);
  std::filesystem::path PrefabFile(const std::string& prefab) const;

 private:
  // One step of ExpandNode's work: build a node (its children become tasks above it), or finish a
  // prefab instance once its content is built.
  struct Task {
    enum Kind { Expand, Finish } kind;
    const nlohmann::json* node;
    std::string file;
    int scope;
    std::string parentPath;
    int depth;                    // nesting of the node to build (MaxDepth refuses it)
    NodeSpec* parent;             // built node goes below it, else into *slot
    std::unique_ptr<NodeSpec>* slot;
    NodeSpec** created;           // told the built node, when set
    int instanceScope;            // Finish: the instance's scope and its root once built
    std::shared_ptr<NodeSpec*> instanceRoot;
  };
  void RunExpand(Task& task, std::vector<Task>& tasks);
  void StartInstance(Task& task, std::vector<Task>& tasks);
  void FinishInstance(Task& task);
  static void Attach(Task& task, std::unique_ptr<NodeSpec> n);
  // A plain node without its children; `children` is set to their array when there is one.
  std::unique_ptr<NodeSpec> ExpandPlain(const nlohmann::json& node, const std::string& file, int scope,
                                        const std::string& path, const nlohmann::json*& children);
  void ApplyOverride(NodeSpec& target, const std::string& key, const nlohmann::json& entry,
                     const std::string& file, int scope, const std::string& instancePath);
  void RegisterId(const nlohmann::json& id, NodeSpec* node, const std::string& file, int scope,
                  const std::string& path);
  bool ReadTransform(const nlohmann::json& j, TransformSpec& t, const std::string& file, const std::string& path);
  void ReadComponents(const nlohmann::json& j, NodeSpec& n, const std::string& file, int scope,
                      const std::string& path);

  std::filesystem::path contentRoot_;
  bool quiet_;
  std::map<std::string, std::optional<nlohmann::json>> prefabCache_;
  std::vector<std::string> prefabStack_;
  size_t objectCount_ = 0;
  int depth_ = 0;  // nesting ExpandNode starts from (override children of an instance)
  bool tooMany_ = false;
  bool tooDeepReported_ = false;
};

// Computes instanceRoot / instancePath / instanceNodes for the content of an instance root.
void IndexInstance(NodeSpec& root);
// "a/b" joined, skipping empty parts.
std::string JoinPath(const std::string& a, const std::string& b);

}  // namespace fr
