#pragma once
// A platform system the world drives at fixed points of its frame (input, physics, rendering).
namespace fr {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // At the start of each frame, before any physics step or update.
  virtual void OnInput(World&) {}
  // Inside each fixed step, after the components' OnPhysicsStep.
  virtual void OnFixedStep(World&) {}
  // Near the end of each frame, after late updates and before deferred destroys.
  virtual void OnRender(World&) {}
  // Right after a scene's objects were created and enabled.
  virtual void OnSceneLoaded(World&) {}
};

}  // namespace fr
