/*
 * Spreads one SceneLoader over the steps of an asynchronous load, from either a file or a shared
 * document.
 */
#include "engine/data/SceneFileBuild.h"

#include "engine/data/SceneLoader.h"

namespace fr {

SceneFileBuild::SceneFileBuild(std::string file, SceneLoadOptions options)
    : file_(std::move(file)), options_(std::move(options)) {}

SceneFileBuild::SceneFileBuild(std::shared_ptr<const nlohmann::json> doc, std::string name, SceneLoadOptions options)
    : file_(std::move(name)), doc_(std::move(doc)), options_(std::move(options)) {}

SceneFileBuild::~SceneFileBuild() = default;

bool SceneFileBuild::Step(World& world) {
  // The world is first known here, so reading and expanding happen in this step, before its first
  // objects are built.
  if (!loader_) {
    loader_ = std::make_unique<SceneLoader>(world, options_);
    if (doc_)
      loader_->PrepareDocument(*doc_, file_, nullptr, false);
    else
      loader_->PrepareFile(file_);
  }
  return loader_->Build(options_.objectsPerStep);
}

float SceneFileBuild::Progress() const { return loader_ ? loader_->Progress() : 0.0f; }

void SceneFileBuild::Finish(World&) {
  // Without a single Step there is no loader and nothing to resolve.
  if (loader_) loader_->Resolve();
}

}  // namespace fr
