/*
 * Reads the remote switches once at start and writes the outcome into the world's render settings
 * and the sun light. When light is not allowed, the shadow switch is not consulted.
 */
#include "game/misc/ShadowHandler.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/core/RemoteValues.h"

namespace game {

void ShadowHandler::OnStart() { HandleShadows(); }

void ShadowHandler::HandleShadows() {
  RemoteValues* remote = RemoteValues::Instance.Get();
  if (!remote) {
    fr::Log::Error("RemoteValues Instance is Not Initialized!!!!");
    return;
  }
  fr::RenderSettings& lighting = fr::RenderSettings::Of(world());
  if (remote->CanUseLight()) {
    lighting.ambientMode = fr::RenderSettings::AmbientMode::Skybox;
    // The ambient mode is already set here, so a missing light costs only the shadow setting.
    if (DirectionalLight)
      DirectionalLight->shadows = remote->CanShowShadows() ? fr::Light::Shadows::Soft : fr::Light::Shadows::None;
    else
      fr::Log::Error("ShadowHandler DirectionalLight Not Assigned!!!");
    return;
  }
  lighting.ambientMode = fr::RenderSettings::AmbientMode::Flat;
  lighting.ambientLight = glm::vec4(1.0f);
  // A missing light is passed over without an error in this branch.
  if (DirectionalLight) DirectionalLight->gameObject().SetActive(false);
}

}  // namespace game
