#pragma once
// The drone's camera. When it is selected (each time it becomes active and enabled) it asks its
// target resolver for the drone to follow — the component's own resolver, else the world's
// default one the game installs (DroneTargets; it names the drone of the running mission) — and keeps
// `target` when neither names one. It hands the drone to the free-look camera on its object (or
// `freeLook`), and asks again at each late update while the drone is missing. Without a free-look
// camera it places itself `distance` behind and `height` above the drone, looking at it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class FreeLookCamera;

class DroneCamera : public Component {
 public:
  // Names the drone to follow, or nullptr.
  using TargetResolver = std::function<GameObject*(World&)>;

  // After the free-look rigs.
  static constexpr int ExecutionOrder = 60;

  // --- designer fields ---
  Ref<GameObject> target;
  Ref<FreeLookCamera> freeLook;  // empty: the FreeLookCamera on this object, if any
  float distance = 6.0f;
  float height = 2.5f;
  TargetResolver targetResolver;

  // Installs the world's default resolver (DroneTargets::Of(world)); an empty function removes it.
  static void SetDefaultTargetResolver(World& world, TargetResolver resolver);

  // Asks the resolvers now and hands the result on; returns the drone followed (or nullptr).
  GameObject* ResolveTarget();

  void OnCreate() override { WantLateUpdate(); }
  void OnEnable() override { ResolveTarget(); }
  void OnLateUpdate() override;

 private:
  FreeLookCamera* Rig() const;
};

}  // namespace fr
