#pragma once
// How a registered scene is built: in steps (so an asynchronous load can report progress),
// then finished (references resolved) before any of its components is created.
#include <functional>
#include <memory>
#include <string>

namespace fr {

class World;

class SceneBuild {
 public:
  virtual ~SceneBuild() = default;
  // Builds part of the scene (objects created now wait, without hooks, until activation);
  // true once every object exists.
  virtual bool Step(World& world) = 0;
  // Fraction of the build done, 0..1.
  virtual float Progress() const = 0;
  // Called once, after the last Step and before activation.
  virtual void Finish(World&) {}
};

// Makes a fresh build each time the scene is loaded.
using SceneSource = std::function<std::unique_ptr<SceneBuild>()>;

// A build from a plain function that creates the whole scene in one step.
SceneSource SceneFromFunction(std::function<void(World&)> build);

// Progress of LoadSceneAsync: 0..0.9 while loading, 0.9 while waiting for activation, 1 when done.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  // While false the loaded scene waits at 0.9 instead of replacing the current one.
  bool allowSceneActivation = true;
  std::string sceneName;
};

}  // namespace fr
