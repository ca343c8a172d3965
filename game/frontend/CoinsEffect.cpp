/*
 * Pays coins as a shower of sprites that carry equal chunks of the amount. AnimateCoins gets the
 * chunk and the number of sprites from ChunkFor and ChunkCount, then gives each sprite a two-part
 * tween: a burst outwards and a flight to the point from DestinationInLayer. The stored balance
 * grows in Arrive as sprites land, not when the animation starts.
 */
#include "game/frontend/CoinsEffect.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/SaturatingAdd.h"
#include "game/frontend/ShowPlayerPrefValues.h"

namespace game {

void CoinsEffect::OnCreate() {
  // The newest effect replaces an older one. Instance then points to the new one, so the
  // comparison in OnDestroy keeps the older effect from clearing it.
  if (CoinsEffect* older = Instance.Get(); older && older != this) world().Destroy(&older->gameObject());
  Instance = this;
  world().DontDestroyOnLoad(&gameObject());
}

void CoinsEffect::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

// Larger amounts use larger chunks to hold down the number of sprites: 500 gives 50 sprites of 10,
// and 10000 gives 100 sprites of 100. Zero or less gives 0, which ChunkCount must test before
// dividing.
int CoinsEffect::ChunkFor(int amount) {
  if (amount <= 0) return 0;
  if (amount <= 100) return 1;
  if (amount <= 1000) return 10;
  if (amount <= 10000) return 100;
  if (amount <= 1000000) return 1000;
  return 100000;
}

int CoinsEffect::ChunkCount(int amount) {
  const int chunk = ChunkFor(amount);
  return chunk == 0 ? 0 : amount / chunk;
}

glm::vec2 CoinsEffect::DestinationInLayer(fr::GameObject& layer) const {
  fr::UiSystem& ui = fr::UiSystem::Of(world());
  fr::GameObject* target = CoinsDestination.Get();
  // Without an assigned destination, the first label that shows the coin balance serves as the
  // target.
  if (!target) {
    for (ShowPlayerPrefValues* label : world().FindObjectsOfType<ShowPlayerPrefValues>())
      if (label->PlayerPrefKey == Constants::CoinsKey) {
        target = &label->gameObject();
        break;
      }
  }
  const fr::UiRect area = ui.ScreenRect(layer);
  const fr::UiPlacement placed = ui.PlacementOf(layer);
  // Falls back to 1 without a valid placement, which also rules out a division by zero below.
  const float scale = placed.valid && placed.scaleFactor > 0.0f ? placed.scaleFactor : 1.0f;
  const glm::vec2 centre = (area.min + area.max) * 0.5f;
  // With no target the coins fly to the layer's top right corner, as the smallest y is the top of
  // the screen. For a centre of (960, 540) and scale 2, a target at (1560, 240) becomes (300,
  // 150).
  const glm::vec2 screen = target ? (ui.ScreenRect(*target).min + ui.ScreenRect(*target).max) * 0.5f
                                  : glm::vec2(area.max.x, area.min.y);
  // Screen pixels (y down) to the layer's units about its centre (y up).
  return {(screen.x - centre.x) / scale, (centre.y - screen.y) / scale};
}

void CoinsEffect::AnimateCoins(int PurchaseAmount) {
  const int chunk = ChunkFor(PurchaseAmount);
  const int count = ChunkCount(PurchaseAmount);
  if (count == 0) return;
  fr::GameObject* layer = CoinsLayer ? CoinsLayer.Get() : &gameObject();
  if (!CoinTemplate) {
    // Without a picture the coins are still paid, each as if it had arrived.
    fr::Log::Error("CoinsEffect: no coin template; paying without the fly-in");
    for (int i = 0; i < count; ++i) Arrive(nullptr, chunk);
    return;
  }
  const fr::RectTransform* own = gameObject().GetComponent<fr::RectTransform>();
  const glm::vec2 start = own ? own->LocalPosition() : glm::vec2(0.0f);
  const glm::vec2 end = DestinationInLayer(*layer);
  fr::Random& random = world().random();
  // The tweens can outlive this effect, so their callbacks hold Refs and test them before use.
  fr::Ref<CoinsEffect> self(this);
  for (int i = 0; i < count; ++i) {
    fr::GameObject* coin = fr::Instantiate(*CoinTemplate, layer);
    if (!coin) continue;
    coin->SetActive(true);
    fr::RectTransform* rect = coin->GetComponent<fr::RectTransform>();
    if (!rect) rect = coin->AddComponent<fr::RectTransform>();
    rect->SetLocalPosition(start);
    const glm::vec3 burst(start.x + random.Range(-500.0f, 500.0f), start.y + random.Range(-400.0f, 400.0f), 0.0f);
    const double out = random.Range(0.3f, 0.6f), in = random.Range(0.25f, 0.5f);
    fr::Ref<fr::RectTransform> moved(rect);
    auto place = [moved](const glm::vec3& p) {
      if (fr::RectTransform* r = moved.Get()) r->SetLocalPosition(glm::vec2(p));
    };
    fr::Ref<fr::GameObject> sprite(coin);
    ++inFlight_;
    // Unscaled time keeps the coins flying while timeScale is 0. Arrive is called when both parts
    // have ended.
    fr::TweenSequence(world())
        .Append(fr::Tweens::Value(world(), glm::vec3(start, 0.0f), burst, out, place).SetEase(fr::Ease::OutBack))
        .Append(fr::Tweens::Value(world(), burst, glm::vec3(end, 0.0f), in, place))
        .SetUnscaled()
        .SetTarget(coin)
        .OnComplete([self, sprite, chunk] {
          if (CoinsEffect* effect = self.Get()) effect->Arrive(sprite.Get(), chunk);
        });
  }
}

void CoinsEffect::Arrive(fr::GameObject* coin, int chunk) {
  // A payment without a sprite was never counted in inFlight_, so the counter is left alone for
  // it.
  if (coin) {
    inFlight_ = inFlight_ > 0 ? inFlight_ - 1 : 0;
    world().Destroy(coin);
  }
  if (SoundManager* sound = SoundManager::Instance.Get()) StartSequence(sound->PlayCoinsSound());
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // The balance is read afresh for each arrival, so coins spent or earned while sprites are in the
  // air are not overwritten.
  Reward = SaturatingAdd(prefs.GetInt(Constants::CoinsKey, 0), chunk);
  prefs.SetInt(Constants::CoinsKey, Reward);
}

}  // namespace game
