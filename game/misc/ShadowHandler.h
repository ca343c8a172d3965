#pragma once
// ShadowHandler: the scene's light and shadow set-up by the remote switches, read when the scene
// starts. "KEL4_CanUseLight" on: ambient light from the sky and the sun's shadows soft when
// "KEL4_CanShowShadows" is on, none otherwise. Off (the default): flat white ambient light and
// the sun light's object switched off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace game {

class ShadowHandler : public fr::Component {
 public:
  // The scene's sun light.
  fr::Ref<fr::Light> DirectionalLight;

  // HandleShadows.
  void OnStart() override;
  // Applies the switches; without the remote-configuration holder logs
  // "RemoteValues Instance is Not Initialized!!!!" and leaves the lighting as it is.
  void HandleShadows();
};

}  // namespace game
