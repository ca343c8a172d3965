#pragma once
// The one retriever of the mode content pack for the whole run. It asks the asset-pack delivery
// service for "deliverable_bundle" when it starts (after waiting for a connection unless the pack
// was delivered on this device before), shows the delivery status and download progress on its
// status panel, and afterwards makes the content of modes 2 and 3 from the pack.
#include <functional>
#include <future>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AssetPack.h"
#include "engine/services/AssetPackRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class BundlesRetriever : public fr::Component {
 public:
  // The retriever of this run; set when it starts, cleared when it goes.
  static inline fr::Ref<BundlesRetriever> Instance;
  // True while a request is under way or after one succeeded.
  static inline bool DownloadStarted = false;

  // Runs once when the pack has loaded, then is cleared.
  std::function<void()> AfterDownloadTask;
  // The running request to the delivery service (none between requests).
  std::shared_ptr<fr::AssetPackRequest> BundleRequest;
  // The pack once loaded; stays open for the whole run.
  std::shared_ptr<const fr::AssetPack> AssetBundle;
  // Status and error sentence.
  fr::Ref<fr::Text> ErrorText;
  // The download as a whole percentage ("45%").
  fr::Ref<fr::Text> DownloadProgressText;
  // Filled to the download progress (0 to 1).
  fr::Ref<fr::Image> DownloadProgressBar;
  // The status panel.
  fr::Ref<fr::GameObject> ErrorObject;
  // The panel's download button, hidden once a download is started by it.
  fr::Ref<fr::GameObject> DownloadButton;

  // Survives scene loads, publishes Instance and starts LoadAssetBundle; a second retriever
  // destroys itself.
  void OnStart() override;
  // Clears Instance when it is still this retriever.
  void OnDestroy() override;

  // Requests the pack and follows it once per frame to its end (see the class comment).
  fr::Sequence LoadAssetBundle();
  // Starts a download unless one is under way or done, keeping `DownloadCompleteTask` for its end.
  void DownloadReources(std::function<void()> DownloadCompleteTask);
  // Starts a download unless one is under way or done; hides the download button.
  void DownloadReources();
  // Shows the status panel.
  void ShowError();
  // Forgets the after-download task and hides `Panel`.
  void ClosePanel(fr::Ref<fr::GameObject> Panel);
  // Writes the sentence of `Status` to ErrorText (other statuses leave it unchanged).
  void ShowBundleStatus(fr::AssetDeliveryStatus Status);
  // A copy of the pack's asset at `AssetIndex` of Constants::PrefabsNames, placed at the given
  // pose at the root of the active scene; nullptr (logged) without a loaded pack or that asset.
  fr::GameObject* GetAsset(int AssetIndex, glm::vec3 Position, glm::quat Rotation);

  // Both statics back to the process-start state.
  static void ResetStatics();

 private:
  void SetProgress(float progress);
  // True while LoadAssetBundle runs (also while it waits for a connection, before any request),
  // so that a second download is never started beside it.
  bool looping_ = false;
  // The answer of the running connection check.
  std::shared_future<bool> reachability_;
};

}  // namespace game
