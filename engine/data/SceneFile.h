#pragma once
// SceneFile: JSON scene files. A scene is {"objects": [node, ...]}; a node is
//   {"id": "truck", "name": "Truck", "tag": "Player", "active": false,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (euler degrees), "scale": [x, y, z]},
//    "components": [{"type": "Hose", "enabled": false, "<field>": value, ...}],
//    "children": [node, ...]}
// or a prefab instance
//   {"prefab": "prefabs/Truck.json", "id": ..., "name": ..., "tag": ..., "active": ..., "transform": ...,
//    "overrides": {"<path in prefab>": {"name", "tag", "active", "transform",
//                                        "components": {"Type" or "Type[k]": {fields}}, "children": [...]}}}
// ("" addresses the prefab root; paths use the prefab's own names, "Wheel[1]" for the second
// "Wheel"). Only fields that differ from a default-constructed component are written.
// References: "#id", "#id/Child/Path", "/Root/Child" (names as they are after overrides). Inside a
// prefab, ids and "/Root/..." paths name that instance's own objects ("Root" may be the root's
// name in the prefab file); a component reference names its object and means its first component
// of that type. Events: [{"target": "#gm", "call": "Op", "component": "Type", "arg": 3}], an object
// argument as {"ref": "#id"}. Problems never stop a load: each is one error line
//   "Scene file <file>: <object path>: <Component>.<field>: <problem>"
// and the item is skipped.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneBuild.h"
#include "engine/data/SceneLoadOptions.h"

namespace fr {

class GameObject;
class Settings;
class World;

class SceneFile {
 public:
  // The "contentRoot" setting when set, else the source tree's content/ folder.
  static std::filesystem::path ContentRoot(const Settings& settings);
  // ContentRoot of the world's settings.
  static std::filesystem::path ContentRoot(const World& world);
  // Empty when the content root is a folder; otherwise why not ("content folder F does not
  // exist" / "... is not a folder").
  static std::string CheckContentRoot(const Settings& settings);
  // Absolute paths stay; relative ones are taken from the content root of the options.
  static std::filesystem::path ResolvePath(const std::string& file, const SceneLoadOptions& options = {});

  // A source for World::RegisterScene that reads the file at each load.
  static SceneSource Source(std::string file, SceneLoadOptions options = {});
  // A source that builds the document at each load; `name` stands for the file in messages.
  static SceneSource SourceFromJson(nlohmann::json doc, std::string name = "<json>", SceneLoadOptions options = {});

  // Builds the document now into the active scene (under `parent` when given); every reference is
  // resolved before the hooks run, which happens before this returns. Ids of objects already in
  // the world can be referenced. Returns the new roots.
  static std::vector<GameObject*> Load(World& world, const nlohmann::json& doc, const std::string& name = "<json>",
                                       GameObject* parent = nullptr, const SceneLoadOptions& options = {});
  // As Load, from JSON text (a malformed text is one error line and loads nothing).
  static std::vector<GameObject*> LoadText(World& world, const std::string& text, const std::string& name = "<json>",
                                           GameObject* parent = nullptr, const SceneLoadOptions& options = {});
  // As Load, from a file.
  static std::vector<GameObject*> LoadFile(World& world, const std::string& file, GameObject* parent = nullptr,
                                           const SceneLoadOptions& options = {});

  // The active scene (persistent objects left out) in the file format: stable ids kept, ids made
  // for objects that have none, prefab instances written as instances with their overrides.
  static nlohmann::json Save(const World& world, const SceneLoadOptions& options = {});
  // One object and everything below it, as a node.
  static nlohmann::json SaveObject(const GameObject& object, const SceneLoadOptions& options = {});
  // Writes Save() to the file (folders created); false (logged) when it cannot be written.
  static bool SaveFile(const World& world, const std::filesystem::path& file, const SceneLoadOptions& options = {});
};

// A scene source reading `file` (see SceneFile::Source), for World::RegisterScene.
SceneSource LoadSceneFile(std::string file, SceneLoadOptions options = {});

}  // namespace fr
