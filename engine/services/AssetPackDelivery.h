#pragma once
// The asset-pack delivery service, local: a pack "<name>" is the file "<name>.pack" (see
// AssetPackFile) in the folder of the setting "asset_packs.folder" (default: the packs the build
// made; a relative folder is taken from the content root). A retrieval runs on its own thread: it reads the file in small pieces (progress is the
// share of bytes read so far), then checks the index and checksums and loads the pack. The main
// thread sees the worker's state once per frame, when the world runs its input step, so the game
// polls a request and never waits for it. "asset_packs.download_seconds" (default 0) makes a
// retrieval take at least that long, spread over its pieces, so progress can be watched.
// A missing pack file ends as PACK_UNAVAILABLE, a truncated or damaged one as PACK_CORRUPT (the
// reason logged once); test switches make requests fail, or leave them for a test to drive.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/services/AssetPackRequest.h"

namespace fr {

class Settings;

class AssetPackDelivery final : public WorldSystem {
 public:
  explicit AssetPackDelivery(World& world) : world_(world) {}
  // Stops and joins every worker still running.
  ~AssetPackDelivery() override;
  AssetPackDelivery(const AssetPackDelivery&) = delete;
  AssetPackDelivery& operator=(const AssetPackDelivery&) = delete;

  // The world's delivery service, added on first use.
  static AssetPackDelivery& Of(World& world);
  // The folder packs are read from under these settings.
  static std::filesystem::path PackFolder(const Settings& settings);

  // A new request for the pack, started at once (Pending until the next poll).
  std::shared_ptr<AssetPackRequest> RetrieveAssetPackAsync(const std::string& packName);
  // Test switch: later requests end at the next poll with this error (NoError restores reading).
  void SetFailure(AssetDeliveryError error) { failure_ = error; }
  // Later requests read their pack inside RetrieveAssetPackAsync on the calling thread (without
  // the download_seconds pacing), so a run on virtual time sees them end at the same frame every
  // time; their state still arrives at the next poll.
  void SetRunInline(bool on) { inline_ = on; }
  // Test switch: later requests are not driven by the service; the test reports on them.
  void SetManual(bool manual) { manual_ = manual; }
  // Requests made in this world.
  int requestCount() const { return requestCount_; }
  // Workers still running.
  std::size_t Running() const { return jobs_.size(); }

  // Copies each worker's state into its request; a finished worker is joined.
  void OnInput(World& world) override;

  struct Job;

 private:
  World& world_;
  std::vector<std::shared_ptr<Job>> jobs_;
  AssetDeliveryError failure_ = AssetDeliveryError::NoError;
  bool manual_ = false;
  bool inline_ = false;
  int requestCount_ = 0;
};

}  // namespace fr
