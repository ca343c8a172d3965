#pragma once
// The ads facade every screen uses: forwards interstitial and banner requests to the mediation
// wrapper, guards rewarded adverts with an availability test and a no-advert panel, forwards
// analytics events and opens and closes panels with the click sound. One object for the process.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MasterAdsWrapper : public fr::Component {
 public:
  // The facade; set when created (a later duplicate destroys itself).
  static inline fr::Ref<MasterAdsWrapper> Instance;

  // Shown when a rewarded advert is asked for and none is available; closed by its own button.
  fr::Ref<fr::GameObject> NoRewardedNotifierPanel;
  // Backing bar under the top banner; switched by the mediation wrapper's banner calls.
  fr::Ref<fr::GameObject> BannerBar;

  // Keeps the first facade alive across scene loads; a duplicate destroys its object.
  void OnCreate() override;
  // Clears Instance when it is still this facade.
  void OnDestroy() override;

  // An interstitial under the mediation wrapper's delay rules.
  void ShowInterstitial();
  // A rewarded advert when one is available (`_Reward` runs on a later frame, only if the advert
  // paid); otherwise the no-advert panel opens and nothing is paid.
  void ShowRewardedVideo(std::function<void()> _Reward);
  // The top banner at top centre.
  void ShowBanner();
  void HideBanner();
  // The rectangle banner at bottom left.
  void ShowRectBanner();
  void HideRectBanner();
  // Pays the plain level-complete reward on the running mission controller; shows no advert.
  void ShowRewardedInterStitialHandler();
  // No effect: app-open adverts are driven by the mediation wrapper alone.
  void ShowAppOpen();
  // Sends the analytics event `Message` without parameters, only while analytics is initialised.
  void FirebaseLogEvent(const std::string& Message);
  // Button sound, then the panel is activated / deactivated.
  void ShowPanel(fr::Ref<fr::GameObject> panel);
  void HidePanel(fr::Ref<fr::GameObject> panel);
};

}  // namespace game
