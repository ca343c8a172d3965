/*
 * Accumulates a scroll offset over physics steps and writes it to the material. OnStart has to
 * seed the offset from the material first, or the texture would jump.
 */
#include "game/misc/TextureAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

void TextureAnimation::OnCreate() { WantPhysicsStep(); }

void TextureAnimation::OnStart() {
  if (!MaterialToAnimate) {
    fr::Log::Error("TextureAnimation MaterialToAnimate Not Assigned on " + gameObject().name + "!!!");
    // Withdraws the request made in OnCreate.
    WantPhysicsStep(false);
    return;
  }
  const glm::vec2 offset = MaterialToAnimate->GetTextureOffset(fr::Material::kMainTex);
  CurX = offset.x;
  CurY = offset.y;
}

void TextureAnimation::OnPhysicsStep() {
  if (!MaterialToAnimate) return;
  const float step = static_cast<float>(world().time().fixedDeltaTime);
  // With a step of 0.02 s and a speed of 0.1 the offset grows by 0.002 per step.
  CurX += step * SpeedX;
  CurY += step * SpeedY;
  MaterialToAnimate->SetTextureOffset(fr::Material::kMainTex, glm::vec2(CurX, CurY));
}

}  // namespace game
