/*
 * Gates the prompt on activation and leads its ways out to NoThanks, which hides the panel and
 * lets play go on. OnEnable calls NoThanks directly when the prompt is not due, while the star
 * handlers reach it through the delayed Close. The static PanelShowCount is shared by all
 * instances, so the count carries over from one mission's panel to the next.
 */
#include "game/frontend/RateUsScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/InAppReview.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"

namespace game {

void RateUsScript::OnEnable() {
  // Without remote values the threshold is 2. ScreenLinks::PlayCareerLevel stores Level - 1 in
  // CurrentLevel, so that means career level 3 when it is started there.
  const int reviewLevel = RemoteValues::Instance ? RemoteValues::Instance->GetReviewLevelNumber() : 2;
  const bool eligible = Constants::CurrentLevel >= reviewLevel &&
                        fr::PreferenceStore::Of(world()).GetInt(Constants::CanShowReviewPanel, 0) == 0;
  if (!eligible) {
    NoThanks();
    return;
  }
  // The count runs 0, 1, 2, 0: at 0 the panel stays open, at 1 and 2 it closes again at once.
  // Activations that are not eligible leave it unchanged.
  if (PanelShowCount == 0) {
    PanelShowCount = 1;
    return;
  }
  PanelShowCount = (PanelShowCount + 1) % 3;
  NoThanks();
}

void RateUsScript::FillStars(int last) {
  // An empty star list gives -1, so the loop does not run; a `last` beyond the list is cut to its
  // final star.
  const int n = std::min(last, static_cast<int>(star.size()) - 1);
  for (int i = 0; i <= n; ++i)
    if (star[i]) star[i]->SetActive(true);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
}

void RateUsScript::FillStar(int no) {
  FillStars(no);
  RateUsNativePanel();
}

void RateUsScript::CloseRateUs(int stars) {
  FillStars(stars);
  Close();
}

void RateUsScript::Close() {
  // The delay leaves the filled stars visible for a moment before the panel goes.
  Invoke([this] { NoThanks(); }, 0.2);
}

void RateUsScript::NoThanks() {
  fr::GameObject* panel = rateUs ? rateUs.Get() : &gameObject();
  if (GameManager* manager = GameManager::Instance.Get()) {
    panel->SetActive(false);
    manager->ShowSurpriseLevelScreen();
    return;
  }
  panel->SetActive(false);
  fr::Log::Error("Neither GameManager.Instance Nor RoboModeManager.Instance is Initialized!!!!");
}

void RateUsScript::RateUsNativePanel() {
  fr::InAppReview& review = fr::InAppReview::Of(world());
  fr::World* w = &world();
  // The callback may run after the panel has closed, so it captures the world and uses no member
  // of the script.
  review.RequestReviewFlow([w](int error) {
    if (error == 0)
      fr::InAppReview::Of(*w).LaunchReviewFlow();
    else
      fr::Log::Error("In-app review request failed with error " + std::to_string(error));
  });
  // Set without waiting for the result, so a failed request also ends later prompts.
  fr::PreferenceStore::Of(world()).SetInt(Constants::CanShowReviewPanel, 1);
  Close();
}

}  // namespace game
