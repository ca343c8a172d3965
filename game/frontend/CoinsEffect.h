#pragma once
// The coin fly-in that pays coin rewards: coin sprites burst out from the effect's position and
// then fly into the coin counter, in unscaled time (they fly while the game is paused); each coin
// adds its chunk to "Coins" when it arrives. One effect for the whole run: the newest one wins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class CoinsEffect : public fr::Component {
 public:
  // The live effect; a newer effect destroys the older one's object.
  static inline fr::Ref<CoinsEffect> Instance;

  // The UI layer the coins fly in (a full-screen rect); the effect's own object when empty.
  fr::Ref<fr::GameObject> CoinsLayer;
  // The coin picture copied for each coin (kept inactive itself).
  fr::Ref<fr::GameObject> CoinTemplate;
  // Where the coins end; when empty, the running screen's "Coins" label, else the layer's
  // top-right corner.
  fr::Ref<fr::GameObject> CoinsDestination;
  // The balance written by the last arriving coin.
  int Reward = 0;

  // Takes Instance (destroying an older effect) and survives scene loads.
  void OnCreate() override;
  // Clears Instance when it is still this effect.
  void OnDestroy() override;

  // Pays `PurchaseAmount` as ChunkCount(amount) coins of ChunkFor(amount) each, all launched in
  // this frame; 0 or less pays nothing. The remainder below one chunk is not paid.
  void AnimateCoins(int PurchaseAmount);

  // Coins each flying sprite carries: 1 up to 100, 10 up to 1000, 100 up to 10000, 1000 up to
  // 1000000, 100000 above; 0 for amounts of 0 or less.
  static int ChunkFor(int amount);
  // Number of sprites: amount / ChunkFor(amount), 0 for amounts of 0 or less.
  static int ChunkCount(int amount);
  // Coins launched and not yet arrived.
  int inFlight() const { return inFlight_; }

 private:
  void Arrive(fr::GameObject* coin, int chunk);
  glm::vec2 DestinationInLayer(fr::GameObject& layer) const;
  int inFlight_ = 0;
};

}  // namespace game
