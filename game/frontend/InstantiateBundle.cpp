#include "game/frontend/InstantiateBundle.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/frontend/BundlesRetriever.h"

namespace game {

void InstantiateBundle::OnStart() {
  BundlesRetriever* retriever = BundlesRetriever::Instance.Get();
  if (!retriever) {
    fr::Log::Error("BundlesRetriever.Instance Is Not Initialized!!!");
    return;
  }
  // A scene opened before the pack arrived (a direct start in the scene) waits for the request
  // that is under way instead of going without its content.
  if (!retriever->AssetBundle && retriever->BundleRequest) {
    StartSequence(AwaitPack());
    return;
  }
  Place();
}

fr::Sequence InstantiateBundle::AwaitPack() {
  co_await fr::WaitUntil([] {
    BundlesRetriever* r = BundlesRetriever::Instance.Get();
    return !r || r->AssetBundle || !r->BundleRequest;
  });
  Place();
}

void InstantiateBundle::Place() {
  BundlesRetriever* retriever = BundlesRetriever::Instance.Get();
  if (!retriever) {
    fr::Log::Error("BundlesRetriever.Instance Is Not Initialized!!!");
    return;
  }
  const fr::Transform& t = gameObject().transform();
  fr::GameObject* made = retriever->GetAsset(static_cast<int>(Object), t.position(), t.rotation());
  if (!made) return;
  Model = made;
  made->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace game
