#pragma once
// The in-app review service, simulated offline. A request answers in a later frame with an error
// code (0 = a review flow is ready; the test switch SetRequestError makes it fail). Launching the
// flow logs "In-app review: review dialog shown" and, where a window asks for it
// (SetShowsDialog), keeps a dialog up until CloseDialog; headless runs close it at once.
#include <functional>

#include "engine/core/WorldSystem.h"
#include "engine/services/ServiceQueue.h"

namespace fr {

class InAppReview final : public WorldSystem {
 public:
  explicit InAppReview(World& world) : world_(world) {}
  // The world's review service, added on first use.
  static InAppReview& Of(World& world);

  // `done` runs in a later frame with 0 (ready) or the error code set by SetRequestError.
  void RequestReviewFlow(std::function<void(int errorCode)> done);
  // Shows the review dialog (counted in launches()).
  void LaunchReviewFlow();
  // Test switch: the next requests answer with `code` (0 restores success).
  void SetRequestError(int code) { requestError_ = code; }
  // The window keeps the dialog up until the player closes it.
  void SetShowsDialog(bool on) { showsDialog_ = on; }

  // True while the dialog is up.
  bool dialogShown() const { return dialogShown_; }
  // Takes the dialog down.
  void CloseDialog() { dialogShown_ = false; }
  // Review flows launched in this world.
  int launches() const { return launches_; }

  void OnInput(World& world) override { queue_.Run(world); }

 private:
  World& world_;
  ServiceQueue queue_;
  int requestError_ = 0;
  bool showsDialog_ = false;
  bool dialogShown_ = false;
  int launches_ = 0;
};

}  // namespace fr
