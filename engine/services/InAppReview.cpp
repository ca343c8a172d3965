/*
 * Answers review requests through a queue that OnInput runs, and keeps the launch count and dialog
 * flag for others to read.
 */
#include "engine/services/InAppReview.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {

InAppReview& InAppReview::Of(World& world) {
  if (auto* r = world.GetSystem<InAppReview>()) return *r;
  return world.AddSystem<InAppReview>(world);
}

void InAppReview::RequestReviewFlow(std::function<void(int errorCode)> done) {
  // Read now, so a later SetRequestError does not change an answer already queued.
  const int code = requestError_;
  queue_.Post(world_, 0.0, [done = std::move(done), code] {
    if (done) done(code);
  });
}

void InAppReview::LaunchReviewFlow() {
  ++launches_;
  Log::Info("In-app review: review dialog shown");
  dialogShown_ = showsDialog_;
}

}  // namespace fr
