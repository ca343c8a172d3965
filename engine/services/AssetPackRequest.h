#pragma once
// One retrieval of a content pack from the asset-pack delivery service, read on the main thread.
// Its values change only between frames (when the service polls its worker), so everything read
// during one frame agrees.
#include <memory>
#include <string>

#include "engine/services/AssetPack.h"

namespace fr {

// Where a retrieval stands.
enum class AssetDeliveryStatus {
  Unknown,
  Pending,         // queued, nothing read yet
  Retrieving,      // the pack's bytes are coming in (downloadProgress grows)
  Available,       // every byte is in; loading starts next
  Loading,         // the index and checksums are being checked
  Loaded,          // the pack can be used
  Failed,          // it ended with an error
  WaitingForWifi,  // held back until a Wi-Fi connection is there
};

// Why a retrieval failed.
enum class AssetDeliveryError {
  NoError,
  NetworkError,     // the pack could not be fetched
  PackUnavailable,  // there is no pack of that name
  PackCorrupt,      // the pack's bytes are truncated or damaged
  InternalError,    // the service could not read what it holds
};

// The service's own name of an error ("NO_ERROR", "NETWORK_ERROR", "PACK_UNAVAILABLE",
// "PACK_CORRUPT", "INTERNAL_ERROR").
const char* AssetDeliveryErrorName(AssetDeliveryError error);

class AssetPackRequest {
 public:
  // A request for `packName`, pending.
  explicit AssetPackRequest(std::string packName) : packName_(std::move(packName)) {}

  const std::string& packName() const { return packName_; }
  // True once it ended, with or without an error.
  bool isDone() const { return done_; }
  // NoError unless it ended with an error.
  AssetDeliveryError error() const { return error_; }
  AssetDeliveryStatus status() const { return status_; }
  // Share of the pack's bytes read, 0 to 1.
  float downloadProgress() const { return progress_; }
  // The loaded pack once it ended without an error; nullptr before and after an error.
  std::shared_ptr<const AssetPack> pack() const { return pack_; }

  // What the service (or a test standing in for it) reports: a status and a progress (clamped
  // to 0..1). Ignored once the request is done.
  void Report(AssetDeliveryStatus status, float progress);
  // Ends the request: with NoError and a pack it is Loaded at progress 1; otherwise Failed with
  // that error (NoError without a pack counts as InternalError). Ignored once done.
  void Finish(AssetDeliveryError error, std::shared_ptr<const AssetPack> pack);

 private:
  std::string packName_;
  bool done_ = false;
  AssetDeliveryError error_ = AssetDeliveryError::NoError;
  AssetDeliveryStatus status_ = AssetDeliveryStatus::Pending;
  float progress_ = 0.0f;
  std::shared_ptr<const AssetPack> pack_;
};

}  // namespace fr
