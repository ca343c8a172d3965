#pragma once
// SceneFileBuild: a SceneBuild that reads a scene file (or JSON document) in its first step and
// then builds a bounded number of objects per step; references are resolved in Finish, before
// any hook of the scene runs.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneBuild.h"
#include "engine/data/SceneLoadOptions.h"

namespace fr {

class SceneLoader;

class SceneFileBuild final : public SceneBuild {
 public:
  // Reads `file` when the build starts (relative paths from the content root).
  SceneFileBuild(std::string file, SceneLoadOptions options);
  // Builds from a document; `name` stands for the file in messages.
  SceneFileBuild(std::shared_ptr<const nlohmann::json> doc, std::string name, SceneLoadOptions options);
  ~SceneFileBuild() override;

  bool Step(World& world) override;
  float Progress() const override;
  void Finish(World& world) override;

 private:
  std::string file_;
  std::shared_ptr<const nlohmann::json> doc_;
  SceneLoadOptions options_;
  std::unique_ptr<SceneLoader> loader_;
};

}  // namespace fr
