#pragma once
// TruckAttachments: what the fire mission controller takes from and asks of the fire truck's
// attachments (TruckAdOns): the ladder camera, the water-cannon jet and the hose, the reset of the
// ladder controls and the siren lights. Tests stand in for the attachments through it.
namespace fr {
class GameObject;
}

namespace game {

class TruckAttachments {
 public:
  virtual ~TruckAttachments() = default;

  // The camera looking along the ladder, or nullptr.
  virtual fr::GameObject* LadderCamera() const = 0;
  // The water-cannon jet, or nullptr.
  virtual fr::GameObject* WaterJet() const = 0;
  // The truck's hose (a simulated rope), or nullptr.
  virtual fr::GameObject* Hose() const = 0;
  // Puts the ladder controls back to their start values.
  virtual void ResetControls() = 0;
  // Switches the siren lights on or off.
  virtual void PlaySirenLights(bool enabled) = 0;
};

}  // namespace game
