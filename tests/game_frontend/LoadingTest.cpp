// The loading scene, the splash ticker, the memory filter and the start-up object.
#include <gtest/gtest.h>

#include <string>

#include "FrontendTestSupport.h"
#include "engine/core/SceneBuild.h"
#include "engine/ui/Slider.h"
#include "game/core/Constants.h"
#include "game/frontend/DummySplashLoading.h"
#include "game/frontend/Loading.h"
#include "game/frontend/LowMemory.h"
#include "game/frontend/MemoryBasedObject.h"

namespace game::test {
namespace {

// Checks the objects that work around start-up and scene changes. Progress is divided by 0.9 and
// held between 0 and 1 before it becomes a percentage, so 0.45 reads 50%, and an exact half goes
// to the even number. The loading scene waits half a second, then loads the scene named in
// Constants::SceneToLoad, or the main menu when that one is unknown. The ticker, the memory filter
// and the start-up object are each tested without it, in a world stepped by Frame() and Run().
TEST(LoadingTextTest, ProgressIsShownOverNinetyPercentRoundedHalfToEven) {
  struct Case {
    float progress;
    const char* text;
    float value;
  };
  const Case cases[] = {
      {0.0f, "0%", 0.0f},       {0.45f, "50%", 0.5f},  {0.1125f, "12%", 0.125f},  // 12.5 goes to 12
      {0.3375f, "38%", 0.375f},  // 37.5 goes to 38
      {0.5625f, "62%", 0.625f},  // 62.5 goes to 62
      {0.9f, "100%", 1.0f},     {1.0f, "100%", 1.0f}, {-0.2f, "0%", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    const float value = Loading::ShownValue(c.progress);
    // Division by 0.9 is inexact in float, so the value is compared with a tolerance. The table's
    // 0.125, 0.375 and 0.625 are exact in binary, which is why they can test the ties at 12.5,
    // 37.5 and 62.5.
    EXPECT_NEAR(value, c.value, 1e-6f);
    // The exact halves of the table, computed from the clamped value as the screen does.
    EXPECT_EQ(Loading::PercentText(c.value), c.text);
  }
}

class LoadingSceneTest : public FrontendTest {
 protected:
  // A loading scene with its text and slider, and a target scene that marks itself.
  void SetUp() override {
    world().RegisterScene(Constants::LoadingScene, fr::SceneFromFunction([this](fr::World& w) {
                            fr::GameObject* o = w.CreateObject("Loading");
                            loading_ = o->AddComponent<Loading>();
                            loading_->LoadingText = w.CreateObject("Percent")->AddComponent<fr::Text>();
                            loading_->LoadingSlider = w.CreateObject("Slider")->AddComponent<fr::Slider>();
                          }));
    for (const char* name : {"Target", Constants::MainMenuScene})
      world().RegisterScene(name, fr::SceneFromFunction([name](fr::World& w) { w.CreateObject(std::string("In ") + name); }));
  }
  // Set each time the loading scene is built and valid just until the next scene replaces it, so
  // read it before the target has loaded.
  Loading* loading_ = nullptr;
};

TEST_F(LoadingSceneTest, WaitsHalfASecondWithAnEmptyBarThenLoadsTheNamedScene) {
  Constants::SceneToLoad = "Target";
  world().LoadScene(Constants::LoadingScene);
  Frame();
  ASSERT_EQ(world().activeSceneName(), Constants::LoadingScene);
  // With the frame above this makes about 0.47 s, short of the half second; the 0.2 s run below
  // carries it past.
  Run(0.45);
  EXPECT_EQ(world().activeSceneName(), Constants::LoadingScene);
  EXPECT_FLOAT_EQ(loading_->LoadingSlider->value(), 0.0f);
  Run(0.2);
  EXPECT_EQ(world().activeSceneName(), "Target");
  EXPECT_NE(world().Find("In Target"), nullptr);
}

TEST_F(LoadingSceneTest, AnUnknownTargetIsLoggedAndTheMenuFollowsInsteadOfAStuckScreen) {
  fr::LogCapture log;
  Constants::SceneToLoad = "Nowhere";
  world().LoadScene(Constants::LoadingScene);
  Run(1.0);
  EXPECT_EQ(world().activeSceneName(), Constants::MainMenuScene);
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Scene Nowhere is not registered!"));
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Loading: scene Nowhere cannot be loaded; opening Main Menu instead"));
}

TEST_F(FrontendTest, TheTickerShowsEachTextInTurnAndKeepsTheLast) {
  struct Case {
    std::vector<std::string> texts;
    std::vector<std::pair<double, const char*>> seen;  // time since start, text on screen
  };
  const Case cases[] = {
      {{"only"}, {{0.0, "only"}, {1.5, "only"}, {5.0, "only"}}},
      {{"a", "b", "c"}, {{0.0, "a"}, {1.0, "b"}, {2.0, "c"}, {3.0, "c"}, {9.0, "c"}}},
  };
  for (const Case& c : cases) {
    fr::GameObject* o = world().CreateObject("Ticker");
    auto* ticker = o->AddComponent<DummySplashLoading>();
    ticker->LoadingText = MakeText("Text");
    ticker->RepeatRate = 1.0f;
    ticker->Texts = c.texts;
    Frame();  // its first frame shows text 0
    double now = 0.0;
    for (const auto& [at, text] : c.seen) {
      // Each sample falls 0.05 s after a change is due, so frame rounding does not decide the
      // result. From the sample at 0.05 s to the one at 1.05 s, for example, the run is 1.0 s.
      Run(at - now + 0.05);
      now = at + 0.05;
      SCOPED_TRACE(at);
      EXPECT_EQ(ticker->LoadingText->text(), text);
    }
    world().Destroy(o);
    Frame();
  }
}

TEST_F(FrontendTest, MachinesWithTooLittleMemoryLoseTheHeavyObjects) {
  struct Case {
    int memoryMB;
    bool kept;
  };
  // MinimumRAM counts in units of 1000 MB and must be exceeded: with 3.0, a machine of 3000 MB
  // loses the object and one of 3001 MB keeps it, which a limit of 3 * 1024 = 3072 MB would not
  // allow.
  for (Case c : {Case{3000, false}, Case{3001, true}, Case{2048, false}, Case{16000, true}}) {
    SCOPED_TRACE(c.memoryMB);
    fr::Device::SetMemoryMB(c.memoryMB);
    fr::GameObject* heavy = world().CreateObject("Heavy");
    fr::GameObject* other = world().CreateObject("Other");
    auto* filter = world().CreateObject("Filter")->AddComponent<MemoryBasedObject>();
    filter->MinimumRAM = 3.0f;
    filter->ObjectsToHandle = {heavy};
    fr::Ref<fr::GameObject> heavyRef(heavy), otherRef(other);
    Frame();
    Frame();
    EXPECT_EQ(static_cast<bool>(heavyRef), c.kept);
    EXPECT_TRUE(otherRef);
    world().Destroy(&filter->gameObject());
    if (otherRef) world().Destroy(other);
    if (heavyRef) world().Destroy(heavy);
    Frame();
  }
}

TEST_F(FrontendTest, TheStartUpObjectLastsTheRunAndSetsFrameRateAndOnScreenControls) {
  fr::Device::SetRefreshRate(75);
  // Switched off beforehand, so that finding the controls on later shows that the start-up object
  // did it.
  fr::VehicleSettings::Of(world()).SetOnScreenControls(false);
  world().RegisterScene("Next", fr::SceneFromFunction([](fr::World&) {}));
  fr::Ref<fr::GameObject> holder(world().CreateObject("LowMemory"));
  holder->AddComponent<LowMemory>();
  Frame();
  EXPECT_EQ(fr::Device::TargetFrameRate(), 75);
  EXPECT_TRUE(fr::VehicleSettings::Of(world()).onScreenControls());
  world().LoadScene("Next");
  Frame();
  Frame();
  EXPECT_TRUE(holder);
}

}  // namespace
}  // namespace game::test
