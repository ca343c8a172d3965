#pragma once
// Places its object (a camera) behind and above a character each late update: `distance` behind
// the look point (the target's position + lookHeight) along the view direction, raised by
// `height`, and turned to look at the look point. The view direction comes from the free-look
// camera when one is set (its look and tilt angles), else from the target's heading. With
// avoidObstacles, a solid collider between the look point and the wanted spot pulls the camera
// in to `obstacleMargin` in front of the hit (the target's own colliders are ignored).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class FreeLookCamera;

class ThirdPersonView : public Component {
 public:
  // After the free-look rigs it reads.
  static constexpr int ExecutionOrder = 60;

  // --- designer fields ---
  Ref<GameObject> target;
  Ref<FreeLookCamera> look;
  float distance = 3.5f;
  float height = 0.4f;
  float lookHeight = 1.5f;
  bool avoidObstacles = true;
  float obstacleMargin = 0.2f;

  // The camera position the last late update chose (after any pull-in).
  glm::vec3 placedPosition() const { return placed_; }
  // Places the camera now (what each late update does); false without a target.
  bool Place();

  void OnCreate() override { WantLateUpdate(); }
  void OnLateUpdate() override { Place(); }

 private:
  glm::vec3 placed_{0.0f};
};

}  // namespace fr
