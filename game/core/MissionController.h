#pragma once
// The mission controller of the running mission, reached by the world objects that serve both
// kinds of mission. The fire mission controller and the robot mission controller implement this
// interface and register themselves; Current() prefers the fire controller, then the robot one.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {
class Image;
class Slider;
}  // namespace fr

namespace game {

class MissionController {
 public:
  // Which slot a controller registers into.
  enum class Kind { Fire, Robot };

  // The fire display both controllers carry: background, extinguishing slider, strength bar and
  // the effect shown while water hits a fire. Any part may be missing (nullptr).
  struct FireDisplay {
    fr::GameObject* background = nullptr;
    fr::Slider* slider = nullptr;
    fr::Image* bar = nullptr;
    fr::GameObject* hitEffect = nullptr;
  };

  virtual ~MissionController() = default;

  // Ends the mission with success; only the first end of a mission acts.
  virtual void LevelComplete() = 0;
  // Ends the mission with failure; only the first end of a mission acts.
  virtual void GameOver() = 0;
  // Shows a fire's extinguishing progress (`fraction` is the fire's remaining share).
  virtual void FillFireSlider(float fraction) = 0;
  // The parts of the fire display.
  virtual FireDisplay FireDisplayParts() const = 0;
  // The mission's drone, or nullptr.
  virtual fr::GameObject* MissionDrone() const = 0;

  // Adds multiplier × the level's coins to "Coins", shows that amount and opens the level-complete panel.
  virtual void GiveLevelCompleteReward(int multiplier) = 0;
  // Pays the extra level time of a rewarded advert through the running level's timer.
  virtual void GiveRewardTime() = 0;

  // Makes `controller` the registered controller of its kind (a later registration replaces it).
  template <class T>
  static void Register(Kind kind, T* controller) {
    static_assert(std::is_base_of_v<fr::Component, T> && std::is_base_of_v<MissionController, T>);
    Slot(kind) = fr::Ref<fr::Component>(static_cast<fr::Component*>(controller));
  }
  // Clears the slot of its kind only while it still holds `controller`.
  static void Unregister(Kind kind, const fr::Component* controller);
  // The live fire controller if there is one, else the live robot controller, else nullptr.
  static MissionController* Current();
  // The live controller registered under `kind`, or nullptr.
  static MissionController* Of(Kind kind);
  // Forgets both registrations.
  static void ResetRegistry();

 private:
  static fr::Ref<fr::Component>& Slot(Kind kind);
};

}  // namespace game
