/*
 * Loads scene JSON into live objects and writes live objects back as JSON. The immediate loads
 * form a chain: LoadFile reads text, LoadText parses it, and Load drives a SceneLoader to its end
 * inside one open build of the world. The sources do nothing yet: they return factories that make
 * a SceneFileBuild when called, which does the same work in steps. Saving hands over to a
 * SceneSaver made for that one call, since its plan and ids belong to a single save.
 */
#include "engine/data/SceneFile.h"

#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneFileBuild.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneSaver.h"
#include "engine/data/Settings.h"

namespace fr {

std::filesystem::path SceneFile::ContentRoot(const World& world) { return ContentRoot(Settings::Of(world.app())); }

std::filesystem::path SceneFile::ContentRoot(const Settings& settings) {
  std::string configured = settings.GetString("contentRoot", "");
  if (!configured.empty()) return configured;
  return std::filesystem::path(FIRERIG_SOURCE_DIR) / "content";
}

std::string SceneFile::CheckContentRoot(const Settings& settings) {
  const std::filesystem::path root = ContentRoot(settings);
  // With an error_code a failed lookup does not throw; it ends up in the status and so in one of
  // the two messages.
  std::error_code ec;
  const auto status = std::filesystem::status(root, ec);
  if (!std::filesystem::exists(status)) return "content folder " + root.string() + " does not exist";
  if (!std::filesystem::is_directory(status)) return "content folder " + root.string() + " is not a folder";
  return {};
}

std::filesystem::path SceneFile::ResolvePath(const std::string& file, const SceneLoadOptions& options) {
  std::filesystem::path p(file);
  if (p.is_absolute()) return p;
  return (options.contentRoot.empty() ? ContentRoot(Settings()) : options.contentRoot) / p;
}

SceneSource SceneFile::Source(std::string file, SceneLoadOptions options) {
  // Captured by value, because the factory outlives this call and may run more than once.
  return [file, options] { return std::make_unique<SceneFileBuild>(file, options); };
}

SceneSource SceneFile::SourceFromJson(nlohmann::json doc, std::string name, SceneLoadOptions options) {
  // Held through a shared pointer to const, so copies of the source and its builds use one
  // document.
  auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
  return [shared, name, options] { return std::make_unique<SceneFileBuild>(shared, name, options); };
}

SceneSource LoadSceneFile(std::string file, SceneLoadOptions options) {
  return SceneFile::Source(std::move(file), std::move(options));
}

std::vector<GameObject*> SceneFile::Load(World& world, const nlohmann::json& doc, const std::string& name,
                                         GameObject* parent, const SceneLoadOptions& options) {
  // Objects made from here until CloseBuild run no hooks, so Resolve must come before CloseBuild.
  world.OpenBuild(world.activeSceneHandle());
  std::vector<GameObject*> roots;
  {
    // The loader lives only in this block: Roots has to be read before it ends, and its specs are
    // gone when CloseBuild runs.
    SceneLoader loader(world, options);
    loader.PrepareDocument(doc, name, parent, true);
    // With no limit on the count the first call already builds everything, so the body stays
    // empty.
    while (!loader.Build(std::numeric_limits<size_t>::max())) {
    }
    loader.Resolve();
    roots = loader.Roots();
  }
  world.CloseBuild();
  return roots;
}

std::vector<GameObject*> SceneFile::LoadText(World& world, const std::string& text, const std::string& name,
                                             GameObject* parent, const SceneLoadOptions& options) {
  nlohmann::json doc;
  std::string error;
  if (!ParseJsonText(text, doc, error)) {
    Log::Error("Scene file " + name + ": " + error);
    return {};
  }
  return Load(world, doc, name, parent, options);
}

std::vector<GameObject*> SceneFile::LoadFile(World& world, const std::string& file, GameObject* parent,
                                             const SceneLoadOptions& options) {
  std::string text, error;
  // The resolved path is only for reading; messages show the file as the caller gave it.
  if (!ReadTextFile(ResolvePath(file, options), text, error)) {
    Log::Error("Scene file " + file + ": " + error);
    return {};
  }
  return LoadText(world, text, file, parent, options);
}

nlohmann::json SceneFile::Save(const World& world, const SceneLoadOptions& options) {
  SceneSaver saver(world, options);
  return saver.SaveScene();
}

nlohmann::json SceneFile::SaveObject(const GameObject& object, const SceneLoadOptions& options) {
  SceneSaver saver(object.world(), options);
  return saver.SaveObject(object);
}

bool SceneFile::SaveFile(const World& world, const std::filesystem::path& file, const SceneLoadOptions& options) {
  // The text is complete before the file is opened for truncation, so an exception while saving
  // leaves the old file as it was.
  std::string text = Save(world, options).dump(2) + "\n";
  // The code is not looked at: if the folder is missing, opening the file below fails and is
  // reported there.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (!out) {
    Log::Error("Scene save: " + file.string() + " cannot be written");
    return false;
  }
  return true;
}

}  // namespace fr
