#pragma once
// UvScroll: scrolls the main texture of the object's own material with game time: each frame the
// "_MainTex" offset is (−t × scrollSpeed_u, −t × scrollSpeed_v), t the game time in seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class UvScroll : public fr::Component {
 public:
  // Texture widths per second along u and v (the texture moves the other way).
  float scrollSpeed_u = 0.5f;
  float scrollSpeed_v = 0.5f;
  // Run-time: the renderer on the same object (missing: the component stays idle).
  fr::Ref<fr::MeshRenderer> rend;

  void OnCreate() override;
  // Takes the renderer on the same object.
  void OnStart() override;
  // Writes the offset for the current game time into the renderer's own material.
  void OnUpdate() override;
};

}  // namespace game
