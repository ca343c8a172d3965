// The coin fly-in: chunks and counts, payment coin by coin while paused, one effect for the run,
// and the balance label.
#include <gtest/gtest.h>

#include "FrontendTestSupport.h"
#include "engine/core/SceneBuild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constants.h"
#include "game/frontend/CoinsEffect.h"
#include "game/frontend/ShowPlayerPrefValues.h"

namespace game::test {
namespace {

TEST(CoinsEffectChunkTest, AmountsFlyInChunksAndTheRemainderIsNotPaid) {
  struct Case {
    int amount, chunk, coins;
  };
  // The chunk grows with the amount: 1 up to 100, 10 up to 1000, 100 up to 10000, 1000 up to a
  // million, and 100000 above that. Each limit still belongs to the smaller chunk. The count is
  // the amount divided by the chunk, rounded down, so 155 gives 15 coins of 10 and leaves 5
  // unpaid. Zero and negative amounts give no chunk and no coins.
  const Case cases[] = {
      {0, 0, 0},         {-5, 0, 0},          {1, 1, 1},           {100, 1, 100},         {101, 10, 10},
      {155, 10, 15},     {1000, 10, 100},     {1001, 100, 10},     {2550, 100, 25},       {10000, 100, 100},
      {10001, 1000, 10}, {1000000, 1000, 1000}, {1000001, 100000, 10}, {2147483647, 100000, 21474},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(CoinsEffect::ChunkFor(c.amount), c.chunk);
    EXPECT_EQ(CoinsEffect::ChunkCount(c.amount), c.coins);
  }
}

class CoinsEffectTest : public FrontendTest {
 protected:
  // A full-screen canvas with the effect and its inactive coin picture, and a coin counter.
  CoinsEffect* MakeEffect() {
    fr::GameObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<fr::Canvas>();
    fr::GameObject* layer = world().CreateObject("Coins", canvas);
    layer->AddComponent<fr::RectTransform>();
    auto* effect = layer->AddComponent<CoinsEffect>();
    fr::GameObject* coin = world().CreateObject("Coin", layer);
    coin->AddComponent<fr::RectTransform>()->SetSizeDelta({30, 30});
    coin->AddComponent<fr::Image>();
    // The template stays hidden; the coins that fly are further objects, which is why one picture
    // is left at the end of the payment test.
    coin->SetActive(false);
    effect->CoinTemplate = coin;
    fr::GameObject* counter = world().CreateObject("Counter", canvas);
    auto* r = counter->AddComponent<fr::RectTransform>();
    r->SetAnchors({1, 1}, {1, 1});
    r->SetSizeDelta({100, 40});
    effect->CoinsDestination = counter;
    Frame();
    return effect;
  }
};

TEST_F(CoinsEffectTest, CoinsPayTheirChunksOneByOneAsTheyArriveEvenWhilePaused) {
  CoinsEffect* effect = MakeEffect();
  prefs().SetInt(Constants::CoinsKey, 50);
  // Stops scaled time, so the coins can arrive only if their flight runs on unscaled time.
  world().time().timeScale = 0.0f;
  effect->AnimateCoins(155);
  EXPECT_EQ(effect->inFlight(), 15);
  std::vector<int> seen;
  for (int i = 0; i < 90; ++i) {
    Frame();
    const int coins = prefs().GetInt(Constants::CoinsKey);
    // Records the balance when it changes, which turns 90 frames into a short list of steps.
    if (seen.empty() || seen.back() != coins) seen.push_back(coins);
  }
  // 50 to begin with plus 15 coins of 10.
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 200);  // 150 of 155 paid
  EXPECT_EQ(effect->Reward, 200);
  EXPECT_EQ(effect->inFlight(), 0);
  EXPECT_GT(seen.size(), 3u);  // the balance rose in steps, not at once
  // Several coins may land in one frame, so a step can be any multiple of 10.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ((seen[i] - seen[0]) % 10, 0);
  // The argument true includes inactive objects, so the one image found is the hidden template.
  EXPECT_EQ(world().FindObjectsOfType<fr::Image>(true).size(), 1u);  // every flown coin is gone
}

TEST_F(CoinsEffectTest, NothingOrLessPaysNothing) {
  CoinsEffect* effect = MakeEffect();
  prefs().SetInt(Constants::CoinsKey, 70);
  effect->AnimateCoins(0);
  effect->AnimateCoins(-300);
  Run(2.0);
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 70);
  EXPECT_EQ(effect->inFlight(), 0);
}

TEST_F(CoinsEffectTest, PaymentsSaturateAtTheLargestBalance) {
  CoinsEffect* effect = MakeEffect();
  // Twenty coins of 1 are due, but three already reach the limit; the other 17 must leave the
  // balance there and not overflow it.
  prefs().SetInt(Constants::CoinsKey, INT_MAX - 3);
  effect->AnimateCoins(20);
  Run(2.0);
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), INT_MAX);
}

TEST_F(CoinsEffectTest, TheNewestEffectWinsAndLivesAcrossSceneLoads) {
  world().RegisterScene("Next", fr::SceneFromFunction([](fr::World&) {}));
  CoinsEffect* older = MakeEffect();
  // The reference turns false once its object is destroyed, whereas the plain pointer could no
  // longer be used to find that out.
  fr::Ref<CoinsEffect> olderRef(older);
  CoinsEffect* newer = MakeEffect();
  Frame();
  EXPECT_FALSE(olderRef);
  EXPECT_EQ(CoinsEffect::Instance.Get(), newer);
  // The next scene is empty, so an effect found afterwards must have been carried over from before
  // the load.
  world().LoadScene("Next");
  Frame();
  Frame();
  EXPECT_EQ(CoinsEffect::Instance.Get(), newer);
}

TEST_F(FrontendTest, TheBalanceLabelFollowsTheSavedValueWithinHalfASecond) {
  prefs().SetInt(Constants::CoinsKey, 12);
  fr::GameObject* o = world().CreateObject("Label");
  auto* text = o->AddComponent<fr::Text>();
  o->AddComponent<ShowPlayerPrefValues>();
  Frame();
  EXPECT_EQ(text->text(), "12");
  prefs().SetInt(Constants::CoinsKey, 9000);
  // Just over the half second within which the label reads the saved value again.
  Run(0.51);
  EXPECT_EQ(text->text(), "9000");
}

}  // namespace
}  // namespace game::test
