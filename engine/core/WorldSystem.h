#pragma once
// A platform system the world drives at fixed points of its frame (input, physics, rendering).
namespace fr {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Step 1 of the frame, before any physics step or update.
  virtual void OnInput(World&) {}
  // Inside each fixed step, after the components' OnPhysicsStep.
  virtual void OnFixedStep(World&) {}
  // Step 6 of the frame, after late updates.
  virtual void OnRender(World&) {}
  // Right after a scene's objects were created and enabled.
  virtual void OnSceneLoaded(World&) {}
};

}  // namespace fr
