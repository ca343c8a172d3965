#include "game/world/CashPickup.h"

#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"

namespace game {
namespace {

// The first trigger collider of the object, or nullptr.
fr::Collider* OwnTrigger(const fr::GameObject& object) {
  for (fr::Collider* c : object.GetComponents<fr::Collider>())
    if (c->isTrigger) return c;
  return nullptr;
}

}  // namespace

void CashPickup::OnTriggerEnter(fr::Collider& other) {
  if (!other.CompareTag(Constants::PlayerTag)) return;
  // The pickup's own trigger, found once when the scene set none.
  if (!Collider) Collider = OwnTrigger(gameObject());
  // The coins are saved at once.
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  const int coins = prefs.AddInt(Constants::CoinsKey, CashAmount);
  // The balance and the coin effect.
  if (GameManager* gm = GameManager::Instance.Get()) {
    gm->SetCoinsText(coins);
    if (fr::ParticleSystem* fx = gm->CoinsCollectionFX.Get()) {
      fx->transform().SetPosition(transform().position());
      fx->Play();
    } else {
      fr::Log::Error("Coins Collection FX Not Assigned In GameManger.");
    }
  }
  // The collection sound.
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayCashCollectionSound();
  // Hidden and not collectable until it comes back.
  if (fr::GameObject* cash = CashObject.Get()) cash->SetActive(false);
  if (fr::Collider* trigger = Collider.Get()) trigger->SetEnabled(false);
  Invoke([this] { Respawn(); }, RespawnDelay);
}

void CashPickup::Respawn() {
  if (fr::GameObject* cash = CashObject.Get()) cash->SetActive(true);
  if (fr::Collider* trigger = Collider.Get()) trigger->SetEnabled(true);
}

}  // namespace game
