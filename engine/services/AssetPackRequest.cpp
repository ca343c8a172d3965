/*
 * Holds the state changes of a request: Report moves it along and Finish ends it, once. After
 * done_ is set both do nothing, so a late report cannot alter the outcome.
 */
#include "engine/services/AssetPackRequest.h"

#include <algorithm>
#include <cmath>

namespace fr {

const char* AssetDeliveryErrorName(AssetDeliveryError error) {
  switch (error) {
    case AssetDeliveryError::NoError: return "NO_ERROR";
    case AssetDeliveryError::NetworkError: return "NETWORK_ERROR";
    case AssetDeliveryError::PackUnavailable: return "PACK_UNAVAILABLE";
    case AssetDeliveryError::PackCorrupt: return "PACK_CORRUPT";
    case AssetDeliveryError::InternalError: return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

void AssetPackRequest::Report(AssetDeliveryStatus status, float progress) {
  if (done_) return;
  status_ = status;
  // clamp would let NaN through, so it becomes 0, and so does infinity.
  progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
}

void AssetPackRequest::Finish(AssetDeliveryError error, std::shared_ptr<const AssetPack> pack) {
  if (done_) return;
  done_ = true;
  if (error == AssetDeliveryError::NoError && pack) {
    pack_ = std::move(pack);
    status_ = AssetDeliveryStatus::Loaded;
    progress_ = 1.0f;
    return;
  }
  // progress_ is left at the last reported share, showing how far a failed retrieval got.
  error_ = error == AssetDeliveryError::NoError ? AssetDeliveryError::InternalError : error;
  status_ = AssetDeliveryStatus::Failed;
}

}  // namespace fr
