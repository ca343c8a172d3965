#pragma once
// A traffic light for one approach of a crossroad. Its colour is a pure function of game time:
// green, then yellow, then red, repeating; `offset` shifts where the cycle stands at time 0, so
// the lights of one crossroad are set against each other by their offsets (for two approaches:
// the second one's offset is the first's green + yellow, and red = green + yellow on both).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

enum class LightColor { Green, Yellow, Red };

class CrossroadLight : public Component {
 public:
  // Designer fields (seconds); negative durations count as 0.
  float greenDuration = 10.0f;
  float yellowDuration = 2.0f;
  float redDuration = 12.0f;
  float offset = 0.0f;  // seconds into the cycle at game time 0
  // Lamp objects shown while their colour is on (optional; set before the first frame).
  Ref<GameObject> greenLamp, yellowLamp, redLamp;

  // The colour at a game time; a cycle of total length 0 is always green.
  LightColor ColorAt(double gameTime) const;
  // The colour now.
  LightColor color() const;
  // Seconds until the colour changes after `gameTime` (0 for a light that never changes).
  double TimeToChange(double gameTime) const;

  // Shows the lamps of the current colour; updates each frame only when lamps are set.
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowLamps(LightColor c);
  int shown_ = -1;  // colour the lamps show, -1 before the first update
};

}  // namespace fr
