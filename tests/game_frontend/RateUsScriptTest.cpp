// The rate-us prompt: who sees it and how often, the stars, the review request and its failure.
#include <gtest/gtest.h>

#include "FrontendTestSupport.h"
#include "engine/services/InAppReview.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/frontend/RateUsScript.h"

namespace game::test {
namespace {

constexpr const char* kNoController = "Neither GameManager.Instance Nor RoboModeManager.Instance is Initialized!!!!";

class RateUsScriptTest : public FrontendTest {
 protected:
  RateUsScriptTest() {
    world().CreateObject("RemoteValues")->AddComponent<RemoteValues>();
    panel_ = world().CreateObject("RateUsPanel");
    panel_->SetActive(false);
    script_ = panel_->AddComponent<RateUsScript>();
    for (int i = 0; i < 5; ++i) {
      fr::GameObject* star = world().CreateObject("Star", panel_);
      star->SetActive(false);
      script_->star.push_back(star);
    }
    Frame();
  }
  // Opens the panel as a mission controller does after a completed level; true when it stays up.
  // Unless kept, a shown panel is closed again.
  bool Open(int currentLevel, bool keep = false) {
    Constants::CurrentLevel = currentLevel;
    panel_->SetActive(true);
    Frame();
    const bool shown = panel_->activeSelf();
    if (!keep) panel_->SetActive(false);
    return shown;
  }
  int FilledStars() {
    int n = 0;
    for (auto& s : script_->star) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  fr::GameObject* panel_ = nullptr;
  RateUsScript* script_ = nullptr;
};

TEST_F(RateUsScriptTest, ThePanelShowsFromTheReviewLevelOnTheFirstFourthAndSeventhOccasion) {
  fr::LogCapture log;
  EXPECT_FALSE(Open(1));  // below the remote review level 2
  EXPECT_EQ(RateUsScript::PanelShowCount, 0);
  const bool expected[] = {true, false, false, true, false, false, true};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(Open(2 + i % 3), expected[i]);
  }
  // Every pass-over went on to the next screen (here: no controller, logged).
  EXPECT_EQ(log.Count(fr::LogLevel::Error, kNoController), 5);
}

TEST_F(RateUsScriptTest, AHighRatingRequestsTheReviewAndEndsThePromptForGood) {
  ASSERT_TRUE(Open(2, true));
  script_->FillStar(3);
  EXPECT_EQ(FilledStars(), 4);
  EXPECT_EQ(prefs().GetInt(Constants::CanShowReviewPanel), 1);
  Run(0.1);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_EQ(fr::InAppReview::Of(world()).launches(), 1);
  Run(0.15);
  EXPECT_FALSE(panel_->activeSelf());  // closed 0.2 s later
  RateUsScript::PanelShowCount = 0;     // as after a restart
  EXPECT_FALSE(Open(5));
}

TEST_F(RateUsScriptTest, ALowRatingClosesThePanelAndKeepsThePromptAlive) {
  ASSERT_TRUE(Open(2, true));
  script_->CloseRateUs(1);
  EXPECT_EQ(FilledStars(), 2);
  Run(0.25);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(prefs().GetInt(Constants::CanShowReviewPanel), 0);
  EXPECT_EQ(fr::InAppReview::Of(world()).launches(), 0);
  RateUsScript::PanelShowCount = 0;
  EXPECT_TRUE(Open(2));
}

TEST_F(RateUsScriptTest, AFailedReviewRequestIsLoggedAndThePanelClosesAsUsual) {
  fr::LogCapture log;
  fr::InAppReview::Of(world()).SetRequestError(-2);
  ASSERT_TRUE(Open(3, true));
  script_->FillStar(4);
  Run(0.25);
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "In-app review request failed with error -2"));
  EXPECT_EQ(fr::InAppReview::Of(world()).launches(), 0);
  EXPECT_EQ(prefs().GetInt(Constants::CanShowReviewPanel), 1);
  EXPECT_FALSE(panel_->activeSelf());
}

}  // namespace
}  // namespace game::test
