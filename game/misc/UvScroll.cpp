/*
 * Derives the texture offset directly from game time instead of accumulating it, so no scroll
 * state is kept between frames.
 */
#include "game/misc/UvScroll.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

void UvScroll::OnCreate() { WantUpdate(); }

void UvScroll::OnStart() {
  rend = gameObject().GetComponent<fr::MeshRenderer>();
  if (!rend) {
    fr::Log::Error("UvScroll on " + gameObject().name + " has no Renderer!!!");
    WantUpdate(false);
  }
}

void UvScroll::OnUpdate() {
  if (!rend) return;
  const float t = static_cast<float>(world().time().time);
  // At t = 3 s and a speed of 0.5 the offset is -1.5.
  rend->material()->SetMainTextureOffset(glm::vec2(-t * scrollSpeed_u, -t * scrollSpeed_v));
}

}  // namespace game
