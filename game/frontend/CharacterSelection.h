#pragma once
// The controller of "Character Selection" (the garage): one vehicle model shown at a time, paged
// with wrap-around, bought with coins at the economy's prices, selected for the missions, free
// coins and a one-mission free trial through rewarded adverts, and the purchase tutorial that the
// fire missions arm after career levels 4, 7 and 10.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace game {

class CharacterSelection : public fr::Component {
 public:
  // Set at the end of the start-up; cleared when this controller is destroyed.
  static inline fr::Ref<CharacterSelection> Instance;

  // Shown when the balance is below the price.
  fr::Ref<fr::GameObject> LowCoinsPanel;
  // Shown when an unowned vehicle is selected.
  fr::Ref<fr::GameObject> PurchaeCharacterPopUp;
  fr::Ref<fr::GameObject> BuyButton;
  fr::Ref<fr::GameObject> SelectButton;
  fr::Ref<fr::GameObject> FreeTrialButton;
  // Lock overlay of an unowned vehicle.
  fr::Ref<fr::GameObject> CharacterLockObject;
  // Frame of the price text.
  fr::Ref<fr::GameObject> PriceBox;
  // "BUY\n" followed by the shown vehicle's price.
  fr::Ref<fr::Text> CoinsPriceText;
  // Coins paid by the rewarded free-coins advert.
  int RewardCoins = 0;
  // Index of the shown vehicle.
  int CharacterIndex = 0;
  // Celebration after a purchase or a trial.
  fr::Ref<fr::GameObject> ConfettiFX;
  // The showcase, restarted on every display.
  fr::Ref<fr::GameObject> Timeline;
  // One child model per vehicle, in vehicle-index order.
  fr::Ref<fr::GameObject> CharacterModelsParent;
  // One price per vehicle; its length is designer-set, its values are computed at start.
  std::vector<int> CharacterCoinsPrice;
  fr::Ref<fr::GameObject> PreviousCharacterButton;
  fr::Ref<fr::GameObject> NextCharacterButton;
  fr::Ref<fr::GameObject> NextCharacterIndicator;
  // The purchase tutorial's pointer at the buy button.
  fr::Ref<fr::GameObject> BuyButtonIndicator;
  fr::Ref<fr::GameObject> BackButton;
  fr::Ref<fr::GameObject> SettingsButton;
  // Optional shared material of the robot-mode truck; its main texture follows the chosen vehicle.
  std::shared_ptr<fr::Material> RoboTruckMaterial;
  // One texture per vehicle.
  std::vector<std::shared_ptr<const fr::Texture>> TruckTextures;

  // Prices, the "KEL4_Garage" event, the purchase tutorial, the saved vehicle shown, Instance.
  void OnStart() override;
  // Clears Instance when it is this controller.
  void OnDestroy() override;

  // Button sound, the next vehicle (the first after the last).
  void btnNextCharacter();
  // Button sound, the previous vehicle (the last before the first).
  void btnPreviousCharacter();
  // Shows vehicle `CharacterNumber` (no sound).
  void btnShowCharacter(int CharacterNumber);
  // Buys the shown vehicle when the balance covers its price (it is then owned and chosen);
  // otherwise shows LowCoinsPanel and changes nothing.
  void btnPurchaseCharacter();
  // Chooses the shown vehicle when owned and goes on; otherwise shows PurchaeCharacterPopUp.
  void btnSelectCharacter();
  // Leaves forward through "Loading": back into the mode's mission after the purchase tutorial
  // (to "Level Selection" when CurrentLevel is 10), otherwise to "Level Selection".
  void btnNext();
  // Button sound, "Main Menu" directly.
  void btnBack();
  // A rewarded advert that pays RewardCoins; without one the no-advert panel, and an armed
  // purchase tutorial ends so that nobody is stuck.
  void WatchRewardedVideo();
  // Button sound, a rewarded advert through the facade that pays TrialReward; without the facade
  // the error "MasterAdsWrapper Not Initialized" and nothing happens.
  void GetFreeTrial();
  // Button sound, the panel activated / deactivated.
  void ShowPanel(fr::Ref<fr::GameObject> Panel);
  void HidePanel(fr::Ref<fr::GameObject> Panel);

  // CharacterCoinsPrice[i] = Constants::VehiclePrice(i) for every entry.
  void SetPrices();
  // Shows vehicle N (a vehicle the models do not hold logs an error and shows vehicle 0).
  void DisplayCharacters(int CharacterNumber);
  // The owned view (select) or the locked view (lock, buy, price, free trial) of vehicle N.
  void DestroyCharacterLockObjects(int CharacterNumber);
  // When "CanShowPurchaseTutorial" is 1: only the buy button is left to press, and pointed at.
  void ShowPurchaseTutorial();
  // Ends the purchase tutorial: every button back, "CanShowPurchaseTutorial" 0.
  void DisableTutorial();
  // Adds RewardCoins to "Coins" (saturating).
  void GetFreeCoins();
  // The trial's reward: the shown vehicle drives the next mission only ("Selected Character"
  // keeps the owned choice); btnNext 1.25 s of game time after the popup is closed.
  void TrialReward();

  // Number of vehicle models under CharacterModelsParent.
  int CharacterCount() const;
  // The price of vehicle i, or -1 when CharacterCoinsPrice has no entry for it.
  int PriceOf(int i) const;

 private:
  bool Owned(int i) const;
  void ApplyTexture(int i);
};

}  // namespace game
