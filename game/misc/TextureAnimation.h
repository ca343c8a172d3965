#pragma once
// TextureAnimation: scrolls the main texture of a shared material (every object that uses the
// material scrolls with it) by SpeedX, SpeedY texture widths per second of physics steps,
// continuing from the offset the material has when the component starts.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class TextureAnimation : public fr::Component {
 public:
  // Texture widths per second along x and y.
  float SpeedX = 0.1f;
  float SpeedY = 0.1f;
  // The shared material whose "_MainTex" offset moves.
  std::shared_ptr<fr::Material> MaterialToAnimate;
  // Run-time: the current offset.
  float CurX = 0.0f;
  float CurY = 0.0f;

  void OnCreate() override;
  // Reads the material's main-texture offset into CurX, CurY; without a material logs an error
  // and stays idle.
  void OnStart() override;
  // Advances CurX, CurY by one step and writes them as the "_MainTex" offset.
  void OnPhysicsStep() override;
};

}  // namespace game
