#pragma once
// Offers the first vehicle not yet owned for one level in exchange for a rewarded advert.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace game {

class FreeTrialPanel : public fr::Component {
 public:
  // Shows the offered vehicle.
  fr::Ref<fr::Image> TruckImage;
  // Sprite names, one per vehicle in the vehicle list's order.
  std::vector<std::string> TruckSprites;
  // The vehicle offered.
  int TruckIndex = 0;
  // Optional truck body material of the robot modes; gets the offered vehicle's texture.
  std::shared_ptr<fr::Material> RoboTruckMaterial;
  // One texture per vehicle, same order as TruckSprites.
  std::vector<std::shared_ptr<const fr::Texture>> TruckTextures;

  // Offers the first vehicle whose "Purchased Character" key reads 0; keeps the previous offer
  // when every vehicle is owned.
  void OnEnable() override;

  // Button sound, then a rewarded advert through the facade that pays GiveFreeTrial.
  void GetFreeTrial();
  // The next level is driven with TruckIndex (in memory only), the popup announces it and the
  // robot-mode material takes the vehicle's texture.
  void GiveFreeTrial();
};

}  // namespace game
