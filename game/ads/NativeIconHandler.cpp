/*
 * Publishes one icon holder through Instance and switches its icons off on request, skipping
 * references whose object is gone.
 */
#include "game/ads/NativeIconHandler.h"

#include "engine/core/GameObject.h"

namespace game {

void NativeIconHandler::OnCreate() { Instance = this; }

void NativeIconHandler::OnDisable() {
  if (Instance.Get() == this) Instance.Reset();
}

void NativeIconHandler::EnableAdIcons(bool /*State*/) {
  for (const fr::Ref<fr::GameObject>& icon : NativeIcons)
    if (fr::GameObject* o = icon.Get()) o->SetActive(false);
}

}  // namespace game
