// The splash: the first-run date, the consent asked once and honoured later, the start-up
// sequence's timing and its choice of the next scene.
#include <gtest/gtest.h>

#include "FrontendTestSupport.h"
#include "engine/core/SceneBuild.h"
#include "engine/services/AdMediation.h"
#include "engine/services/ProgressionAnalytics.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/frontend/SplashScreen.h"

namespace game::test {
namespace {

// The splash reads the saved consent during the frame that MakeSplash runs, so a test stores its
// preferences before calling it. What happens later is driven by Run, in seconds of the world's
// clock.
class SplashScreenTest : public FrontendTest {
 protected:
  SplashScreenTest() {
    fr::AdMediation::Of(world()).SetFill(false);  // no app-open advert stops the clock
    // An empty loading scene is enough: the tests only compare the active scene's name, which
    // stays "" until the splash hands over.
    world().RegisterScene(Constants::LoadingScene, fr::SceneFromFunction([](fr::World&) {}));
  }
  // The persistent holders the splash talks to (each optional) and the splash itself.
  SplashScreen* MakeSplash(bool wrapper = true) {
    // The holders are created ahead of the splash, so that they are in the world by the time its
    // first frame looks for them.
    world().CreateObject("RemoteValues")->AddComponent<RemoteValues>();
    world().CreateObject("Facade")->AddComponent<MasterAdsWrapper>();
    if (wrapper) world().CreateObject("Ads")->AddComponent<MaxAdsManagerWrapper>();
    fr::GameObject* o = world().CreateObject("Splash");
    auto* splash = o->AddComponent<SplashScreen>();
    // Both panels have to be assigned before Frame(), because that frame already decides which of
    // them is shown.
    splash->UserConsentPanel = world().CreateObject("Consent");
    splash->SplashPanel = world().CreateObject("Picture");
    // The picture starts hidden, so finding it visible proves that the splash switched it on.
    splash->SplashPanel->SetActive(false);
    Frame();
    return splash;
  }
  // An empty reference counts as not shown.
  bool Shows(const fr::Ref<fr::GameObject>& panel) { return panel && panel->activeSelf(); }
};

TEST_F(SplashScreenTest, WithoutASavedAnswerThePanelAsksAndNothingStartsUntilTheAnswer) {
  SplashScreen* splash = MakeSplash();
  EXPECT_TRUE(Shows(splash->UserConsentPanel));
  EXPECT_FALSE(Shows(splash->SplashPanel));
  // Thirty seconds is twice the length of the whole sequence, so one running unseen behind the
  // question would have changed the scene by now.
  Run(30.0);
  EXPECT_FALSE(splash->loadStarted());
  EXPECT_EQ(world().activeSceneName(), "");
  // Merely asking must not store a default, or the next run would take it for an answer.
  EXPECT_FALSE(prefs().HasKey(Constants::UserConsentKey));
}

TEST_F(SplashScreenTest, TheAnswerIsSavedHandedToTheMediationAndStartsTheSequenceOnce) {
  struct Case {
    const char* name;
    bool ok;
  };
  for (Case c : {Case{"Ok", true}, Case{"No", false}}) {
    SCOPED_TRACE(c.name);
    // The previous round saved its answer; without this deletion the second splash would not ask.
    prefs().DeleteKey(Constants::UserConsentKey);
    SplashScreen* splash = MakeSplash();
    c.ok ? splash->Ok() : splash->No();
    c.ok ? splash->No() : splash->Ok();  // a second answer in the same run changes nothing
    // The fallback -1 tells a missing key from a saved refusal, which is 0.
    EXPECT_EQ(prefs().GetInt(Constants::UserConsentKey, -1), c.ok ? 1 : 0);
    EXPECT_EQ(fr::AdMediation::Of(world()).HasUserConsent(), c.ok);
    EXPECT_FALSE(Shows(splash->UserConsentPanel));
    EXPECT_TRUE(Shows(splash->SplashPanel));
    EXPECT_TRUE(splash->loadStarted());
    // The old splash is removed and a frame run before the next round, so that two of them never
    // share the world.
    world().Destroy(&splash->gameObject());
    Frame();
  }
}

// Only the integers 0 and 1 count as answers. A 7 or a string brings the question back, rather
// than being read as consent.
TEST_F(SplashScreenTest, ASavedAnswerIsUsedWithoutAskingAndBadSavedValuesAskAgain) {
  struct Case {
    const char* name;
    std::function<void(fr::PreferenceStore&)> save;
    bool asks;
    bool consent;
  };
  const Case cases[] = {
      {"refused", [](auto& p) { p.SetInt(Constants::UserConsentKey, 0); }, false, false},
      {"given", [](auto& p) { p.SetInt(Constants::UserConsentKey, 1); }, false, true},
      {"out of range", [](auto& p) { p.SetInt(Constants::UserConsentKey, 7); }, true, false},
      {"wrong type", [](auto& p) { p.SetString(Constants::UserConsentKey, "yes"); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.save(prefs());
    SplashScreen* splash = MakeSplash();
    EXPECT_EQ(Shows(splash->UserConsentPanel), c.asks);
    EXPECT_EQ(splash->loadStarted(), !c.asks);
    // The mediation's consent is compared only where a saved answer was used; when the panel asks,
    // there is no answer yet to compare with.
    if (!c.asks) EXPECT_EQ(fr::AdMediation::Of(world()).HasUserConsent(), c.consent);
    world().Destroy(&splash->gameObject());
    Frame();
  }
}

TEST_F(SplashScreenTest, TheFirstRunDateIsWrittenOnceAndTheScreenStaysAwake) {
  MakeSplash();
  EXPECT_EQ(prefs().GetString(Constants::D0AdDateKey), "2030-06-15");
  EXPECT_EQ(fr::Device::SleepTimeout(), fr::Device::kNeverSleep);
  // A different date is planted so that a rewrite would show: a second splash that wrote again
  // would bring back 2030-06-15.
  prefs().SetString(Constants::D0AdDateKey, "2029-01-01");
  MakeSplash();
  EXPECT_EQ(prefs().GetString(Constants::D0AdDateKey), "2029-01-01");
}

TEST_F(SplashScreenTest, TheSequenceHandsOverFifteenSecondsOfGameTimeAfterTheAnswer) {
  prefs().SetInt(Constants::UserConsentKey, 1);
  MakeSplash();
  // The checks at 1.9 and 2.1 seconds enclose the moment analytics starts, two seconds into the
  // sequence.
  Run(1.9);
  EXPECT_FALSE(fr::ProgressionAnalytics::Of(world()).IsInitialized());
  Run(0.2);
  EXPECT_TRUE(fr::ProgressionAnalytics::Of(world()).IsInitialized());
  // A paused game (time scale 0) holds the sequence.
  world().time().timeScale = 0.0f;
  // Twenty frozen seconds would outlast the remaining sequence if it ran on real time.
  Run(20.0);
  world().time().timeScale = 1.0f;
  // Game time so far is 1.9 + 0.2 = 2.1 s, the frozen stretch adding nothing. These 12.8 s lead to
  // 14.9 s, just short of the change, and the next 0.2 s to 15.1 s.
  Run(12.8);
  EXPECT_EQ(world().activeSceneName(), "");
  Run(0.2);
  EXPECT_EQ(world().activeSceneName(), Constants::LoadingScene);
  EXPECT_EQ(Constants::SceneToLoad, Constants::MainMenuScene);
}

TEST_F(SplashScreenTest, TheFirstDirectRunGoesToCareerLevelOneAndLaterOnesToTheMenu) {
  struct Case {
    const char* name;
    bool remote;
    int done;
    const char* expected;
  };
  const Case cases[] = {
      {"switch on, first run", true, 0, "Gameplay1"},
      {"switch on, direct run done", true, 1, "Main Menu"},
      {"switch off", false, 0, "Main Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first-load switch is changed in a copy of the default table; the other remote
    // values keep their defaults.
    auto defaults = RemoteValues::DefaultTable();
    for (auto& [key, value] : defaults)
      if (key == RemoteValues::FirstLoadKey) value = c.remote;
    sandbox_.config->SetDefaults(defaults);
    // The same key serves twice: in the remote table it is the switch, in the preferences it
    // records that the direct run has been done.
    prefs().SetInt(RemoteValues::FirstLoadKey, c.done);
    prefs().SetInt(Constants::UserConsentKey, 1);
    // The target is static and outlives a round, so it is overwritten to keep an earlier result
    // from passing for this one.
    Constants::SceneToLoad = "unset";
    fr::Ref<SplashScreen> splash(MakeSplash());  // the scene change may destroy it
    Run(15.1);
    EXPECT_EQ(Constants::SceneToLoad, c.expected);
    // Mode 1 and level 0 are expected in all three cases, also when the menu comes next. Levels
    // count from zero, so 0 is career level one.
    EXPECT_EQ(Constants::CurrentMode, 1);
    EXPECT_EQ(Constants::CurrentLevel, 0);
    if (splash) world().Destroy(&splash->gameObject());
    Frame();
  }
}

TEST_F(SplashScreenTest, MissingHoldersAreLoggedAndTheStartUpGoesOn) {
  fr::LogCapture log;
  prefs().SetInt(Constants::UserConsentKey, 1);
  MakeSplash(/*wrapper=*/false);
  Run(15.1);
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "AdsManagerWrapper Not Initialized"), 2);  // initialise, app-open
  // Losing the advert holder costs two log lines but must not keep the player on the splash.
  EXPECT_EQ(world().activeSceneName(), Constants::LoadingScene);
}

TEST_F(SplashScreenTest, OkSendsTheAcceptanceEventThreeSecondsLater) {
  world().CreateObject("Analytics")->AddComponent<FireBaseInitialization>();
  SplashScreen* splash = MakeSplash();
  Run(1.0);  // analytics answers its dependency check
  ASSERT_TRUE(FireBaseInitialization::firebaseInitialized);
  splash->Ok();
  // The delay counts from the answer, not from the start of the splash: nothing after 2.9 s, one
  // event by 3.1 s.
  Run(2.9);
  EXPECT_EQ(Events("PrivacyPolicyAccepted"), 0);
  Run(0.2);
  EXPECT_EQ(Events("PrivacyPolicyAccepted"), 1);
}

}  // namespace
}  // namespace game::test
