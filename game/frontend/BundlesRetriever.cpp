/*
 * Runs the pack download as one coroutine, LoadAssetBundle, which starts with the component and
 * can be started again through DownloadReources after a failure. The coroutine keeps its state in
 * BundleRequest, DownloadStarted and Constants::AssetBundleLoaded, and reports progress through
 * ShowBundleStatus and SetProgress. On success it stores the pack in AssetBundle and then runs the
 * waiting AfterDownloadTask. GetAsset works from that stored pack, so it returns nullptr until the
 * download has finished.
 */
#include "game/frontend/BundlesRetriever.h"

#include <cmath>
#include <future>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Settings.h"
#include "engine/device/Device.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWalkable.h"
#include "engine/services/AssetPackDelivery.h"
#include "game/core/Constants.h"

namespace game {
namespace {

// Written to the preferences once the pack has loaded. LoadAssetBundle tests for exact equality,
// so with a different number here a device holding this one would go through the connection check
// again.
constexpr int kDeliveredMark = 13;
constexpr const char* kNoConnection =
    "HAVING ISSUE IN ESTABLISHING A CONNECTION WITH SERVER. CHECK YOUR WIFI OR DATA CONNECTION & TRY AGAIN. "
    "MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES";

}  // namespace

void BundlesRetriever::ResetStatics() {
  Instance.Reset();
  DownloadStarted = false;
}

void BundlesRetriever::OnStart() {
  if (Instance && Instance.Get() != this) {
    // The first retriever stays. Returning here keeps the duplicate from replacing Instance or
    // starting a second download.
    world().Destroy(&gameObject());
    return;
  }
  world().DontDestroyOnLoad(&gameObject());
  Instance = this;
  StartSequence(LoadAssetBundle());
}

void BundlesRetriever::OnDestroy() {
  // A duplicate destroyed in OnStart also ends here; the comparison keeps it from clearing the
  // Instance of the surviving retriever.
  if (Instance.Get() == this) Instance.Reset();
}

fr::Sequence BundlesRetriever::LoadAssetBundle() {
  // Set before the first wait, since DownloadStarted is still false while the connection is being
  // checked and DownloadReources tests both.
  looping_ = true;
  fr::AssetPackDelivery& delivery = fr::AssetPackDelivery::Of(world());
  // A stored mark skips just the connection check; the pack is still requested below, because
  // AssetBundle starts out empty in each run.
  if (fr::PreferenceStore::Of(world()).GetInt(Constants::BundleDownloadStatusKey, 0) != kDeliveredMark) {
    // Not on this device yet: wait for a connection, asking again every 2 s. The check runs
    // off the main thread, so a slow network never holds a frame.
    for (;;) {
      // The lambdas of these waits capture only `this`: what they read lives in members, since
      // the compiler's coroutine frames do not keep a lambda's captured objects safely.
      reachability_ = fr::Device::CheckInternetReachable(fr::Settings::Of(world()));
      // Waiting for zero seconds polls the future without blocking, so the get below is called
      // when the answer is already there.
      co_await fr::WaitUntil(
          [this] { return reachability_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
      if (reachability_.get()) break;
      if (ErrorText) ErrorText->SetText(kNoConnection);
      co_await fr::WaitRealtime(2.0);
    }
  }
  DownloadStarted = true;
  BundleRequest = delivery.RetrieveAssetPackAsync(Constants::AssetBundleName);
  for (;;) {
    // The local copy keeps the request alive for this pass even if BundleRequest is reset. It is
    // taken afresh on each pass, so a reset ends the loop.
    const std::shared_ptr<fr::AssetPackRequest> request = BundleRequest;
    if (!request) break;  // forgotten meanwhile: nothing more to follow
    // Failure is tested before success because isDone is true for both. Clearing DownloadStarted
    // and BundleRequest, with looping_ falling after the break, lets DownloadReources try again.
    if (request->isDone() && request->error() != fr::AssetDeliveryError::NoError) {
      if (ErrorText)
        ErrorText->SetText(std::string(fr::AssetDeliveryErrorName(request->error())) +
                           ". RESOLVE THE ERROR OR PLAY OTHER AVAILABLE MODES.");
      ShowError();
      Constants::AssetBundleLoaded = false;
      DownloadStarted = false;
      BundleRequest.reset();
      break;
    }
    if (request->isDone()) {
      AssetBundle = request->pack();
      Constants::AssetBundleLoaded = true;
      // Written on success alone, so a device whose first attempt failed still checks the
      // connection on the next one.
      fr::PreferenceStore::Of(world()).SetInt(Constants::BundleDownloadStatusKey, kDeliveredMark);
      ShowBundleStatus(fr::AssetDeliveryStatus::Loaded);
      SetProgress(1.0f);
      if (AfterDownloadTask) {
        // The member is emptied before the call, so the task runs once and may set a new
        // AfterDownloadTask without having it wiped afterwards.
        std::function<void()> task = std::exchange(AfterDownloadTask, nullptr);
        task();
        if (ErrorObject) ErrorObject->SetActive(false);
      } else {
        fr::Log::Error("After Download Task Is Null");
      }
      break;
    }
    if (request->status() == fr::AssetDeliveryStatus::WaitingForWifi) {
      // The null test comes first because BundleRequest can be reset during the wait, and the next
      // poll would then dereference an empty pointer.
      co_await fr::WaitUntil([this] {
        return !BundleRequest || BundleRequest->status() != fr::AssetDeliveryStatus::WaitingForWifi;
      });
      continue;  // the request may have ended meanwhile
    }
    ShowBundleStatus(request->status());
    SetProgress(request->downloadProgress());
    // Gives the frame back; without this suspension the loop would spin on the main thread while
    // the download runs.
    co_await fr::NextFrame();
  }
  looping_ = false;
}

void BundlesRetriever::SetProgress(float progress) {
  if (DownloadProgressBar) DownloadProgressBar->SetFillAmount(progress);
  // The small addition before the floor absorbs float rounding: a product of 44.99999 shows 45 and
  // not 44, while 45.9 still shows 45.
  if (DownloadProgressText)
    DownloadProgressText->SetText(std::to_string(static_cast<int>(std::floor(progress * 100.0f + 1e-4f))) + "%");
}

void BundlesRetriever::DownloadReources(std::function<void()> DownloadCompleteTask) {
  // DownloadStarted covers a running or finished request, looping_ the connection wait before it.
  // If either is set, the passed task is not kept and the button stays as it is.
  if (DownloadStarted || looping_) return;
  StartSequence(LoadAssetBundle());
  if (DownloadButton) DownloadButton->SetActive(false);
  AfterDownloadTask = std::move(DownloadCompleteTask);
}

void BundlesRetriever::DownloadReources() { DownloadReources(nullptr); }

void BundlesRetriever::ShowError() {
  if (ErrorObject) ErrorObject->SetActive(true);
}

void BundlesRetriever::ClosePanel(fr::Ref<fr::GameObject> Panel) {
  // This drops the callback, not the download: the coroutine goes on and still stores the pack
  // when it arrives.
  AfterDownloadTask = nullptr;
  if (Panel) Panel->SetActive(false);
}

void BundlesRetriever::ShowBundleStatus(fr::AssetDeliveryStatus Status) {
  using S = fr::AssetDeliveryStatus;
  std::string sentence;
  switch (Status) {
    case S::Pending:
      sentence = "ADDITIONAL TRACKS ARE PENDING TO BE DOWNLOADED. MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES.";
      break;
    case S::Retrieving:
      sentence = "ADDITIONAL TRACKS ARE BEING RETRIEVED. MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES.";
      break;
    case S::Available:
      sentence =
          "ADDITIONAL TRACKS ARE AVAILABLE. PLEASE WAIT WHILE THE RESOURCES LOADING IS INITIATED. MEANWHILE YOU CAN "
          "PLAY OTHER AVAILABLE MODES.";
      break;
    case S::Loading:
      sentence =
          "PLEASE WAIT WHILE THE ADDITIONAL TRACKS ARE BEING LOADED. MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES.";
      break;
    case S::Loaded: sentence = "ADDITIONAL TRACKS SUCCESSFULLY LOADED. YOU CAN CONTINUE TO THE CURRENT MODE NOW."; break;
    case S::Failed: {
      // The request can already be gone when this status is shown, so the error falls back to
      // NoError instead of reading through an empty pointer.
      const fr::AssetDeliveryError error = BundleRequest ? BundleRequest->error() : fr::AssetDeliveryError::NoError;
      sentence = std::string("FAILED TO DOWNLOAD ADDITIONAL TRACKS DUE TO ") + fr::AssetDeliveryErrorName(error) +
                 ". RESTART THE GAME AND TRY AGAIN.";
      break;
    }
    case S::WaitingForWifi:
      sentence =
          "HAVING ISSUE IN ESTABLISHING A CONNECTION WITH SERVER. CHECK YOUR WIFI OR DATA CONNECTION & TRY AGAIN.";
      break;
    // Returns before the SetText below, which would otherwise replace the current sentence with an
    // empty one.
    default: return;
  }
  if (ErrorText) ErrorText->SetText(sentence);
}

fr::GameObject* BundlesRetriever::GetAsset(int AssetIndex, glm::vec3 Position, glm::quat Rotation) {
  if (AssetIndex < 0 || AssetIndex >= static_cast<int>(Constants::PrefabsNames.size())) {
    fr::Log::Error("BundlesRetriever: no pack asset at index " + std::to_string(AssetIndex));
    return nullptr;
  }
  const std::string name = Constants::PrefabsNames[static_cast<size_t>(AssetIndex)];
  // A null pointer stands for two cases, no pack loaded or a pack without this name; the log line
  // below tells them apart by testing AssetBundle again.
  const std::string* bytes = AssetBundle ? AssetBundle->Asset(name) : nullptr;
  if (!bytes) {
    fr::Log::Error(AssetBundle ? "BundlesRetriever: the pack holds no " + name
                               : "BundlesRetriever: the mode content pack is not loaded; " + name + " cannot be made");
    return nullptr;
  }
  nlohmann::json node;
  std::string error;
  // Text that parses but is not a JSON object leaves the error string empty, so the log then uses
  // its own wording.
  if (!fr::ParseJsonText(*bytes, node, error) || !node.is_object()) {
    fr::Log::Error("BundlesRetriever: " + name + ": " + (error.empty() ? "not a prefab node" : error));
    return nullptr;
  }
  // The scene loader takes a whole scene, so the single prefab node is wrapped as the one entry of
  // an "objects" array, and the first root that comes back is the copy.
  const std::vector<fr::GameObject*> roots =
      fr::SceneFile::Load(world(), nlohmann::json{{"objects", nlohmann::json::array({std::move(node)})}},
                          std::string(Constants::AssetBundleName) + "/" + name);
  if (roots.empty()) return nullptr;
  fr::GameObject* copy = roots.front();
  // The pose is set before the navigation rebuild below, so the mesh is built from the final place
  // and not from the one stored in the prefab.
  copy->transform().SetPosition(Position);
  copy->transform().SetRotation(Rotation);
  // Ground or obstacles made after the scene loaded join the navigation mesh now.
  if (copy->GetComponentInChildren<fr::NavWalkable>(true)) fr::NavMeshSystem::Of(world()).Rebuild();
  return copy;
}

}  // namespace game
