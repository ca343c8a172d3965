#pragma once
// LevelLook: the time of day of a scene or of one level. When it becomes active (a scene's look
// object at load, a level's object when the level is chosen; the later one wins) it sets the
// world's sky, fog and ambient light and the sun's colour and strength for day or evening, and
// lights every StreetLamp of the scene in the evening (they are dark by day).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace game {

class LevelLook : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // Evening: a warm low sun, a dusk sky, darker ambient light and lit street lamps.
  bool evening = false;
  // Haze towards the horizon.
  bool fog = true;
  // Per metre (see RenderSettings::fogDensity).
  float fogDensity = 0.0045f;
  // The scene's sun (its colour and intensity are set; empty: the sun is left as it is).
  fr::Ref<fr::Light> Sun;

  // Applies the look.
  void OnEnable() override;
  // Applies the look again, now that every lamp of the scene exists.
  void OnStart() override;
  // Sets the world's look and the lamps for day or evening.
  void Apply();

 private:
  bool started_ = false;
};

}  // namespace game
