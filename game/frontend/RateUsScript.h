#pragma once
// The rate-us prompt on a mission's rate-us panel. When the panel opens it decides whether the
// player sees it (from the remote review level on, until a review was once requested, and then
// on the 1st, 4th, 7th ... eligible occasion of a run); otherwise, and whenever it closes, play
// goes on with the mission controller's surprise-level screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RateUsScript : public fr::Component {
 public:
  // Eligible activations in this run, modulo 3 (0 when the program starts).
  static inline int PanelShowCount = 0;

  // The panel root hidden by NoThanks; the script's own object when empty.
  fr::Ref<fr::GameObject> rateUs;
  // The filled stars in order.
  std::vector<fr::Ref<fr::GameObject>> star;

  // The eligibility decision above, each time the panel becomes active.
  void OnEnable() override;

  // Fills stars 0..no, button sound, then RateUsNativePanel.
  void FillStar(int no);
  // Fills stars 0..stars, button sound, NoThanks 0.2 s later; the prompt stays alive.
  void CloseRateUs(int stars);
  // Hides the panel, then the mission controller's ShowSurpriseLevelScreen.
  void NoThanks();
  // Requests the in-app review (launched when the request succeeds, else the error code is
  // logged), marks "CanShowReviewPanel" 1 at once and closes the panel 0.2 s later.
  void RateUsNativePanel();

 private:
  void FillStars(int last);
  void Close();
};

}  // namespace game
