/*
 * Loads pack files off the main thread and passes the results to requests the game polls.
 * RetrieveAssetPackAsync makes a request and a Job, and RunJob fills the Job on its own thread, or
 * on the caller's in inline mode. OnInput then copies each Job's state into its request and
 * retires finished Jobs. Workers touch no request, so only the Job needs a lock.
 */
#include "engine/services/AssetPackDelivery.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Settings.h"
#include "engine/services/AssetPackFile.h"
#include "engine/services/ServiceSettings.h"

#ifndef FIRERIG_PACK_DIR
#define FIRERIG_PACK_DIR "packs"
#endif

namespace fr {

// What a worker thread shares with the main thread; every field but `stop` under `lock`.
struct AssetPackDelivery::Job {
  // Used by the main thread only; holding it keeps the retrieval going when the caller drops its
  // pointer.
  std::shared_ptr<AssetPackRequest> request;
  std::thread thread;
  std::atomic<bool> stop{false};
  std::mutex lock;
  AssetDeliveryStatus status = AssetDeliveryStatus::Pending;
  float progress = 0.0f;
  bool done = false;
  AssetDeliveryError error = AssetDeliveryError::NoError;
  std::string problem;  // logged by the main thread when the job ends with an error
  std::shared_ptr<const AssetPack> pack;

  void Set(AssetDeliveryStatus s, float p) {
    std::lock_guard<std::mutex> hold(lock);
    status = s;
    progress = p;
  }
  // done changes together with the result under one lock, so a poll that sees done also finds
  // error, problem and pack filled in.
  void End(AssetDeliveryError e, std::string why, std::shared_ptr<const AssetPack> loaded = nullptr) {
    std::lock_guard<std::mutex> hold(lock);
    done = true;
    error = e;
    problem = std::move(why);
    pack = std::move(loaded);
  }
};

namespace {

// Reads, checks and loads one pack file; runs on the job's own thread and touches only the job.
void RunJob(AssetPackDelivery::Job& job, std::filesystem::path file, std::string packName, double minSeconds) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return job.End(AssetDeliveryError::PackUnavailable, "no pack file " + file.string());
  if (!S_ISREG(info.st_mode))
    return job.End(AssetDeliveryError::PackUnavailable, file.string() + " is not a regular file");
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Checked before the reserve below, so an oversized file costs no memory.
  if (size > AssetPackFile::kMaxBytes)
    return job.End(AssetDeliveryError::PackCorrupt, file.string() + " is larger than " +
                                                        std::to_string(AssetPackFile::kMaxBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) return job.End(AssetDeliveryError::InternalError, file.string() + " cannot be read");
  job.Set(AssetDeliveryStatus::Retrieving, 0.0f);
  // About a hundred pieces, so that progress moves in small steps whatever the size.
  const std::uint64_t piece = std::clamp<std::uint64_t>(size / 100, 1, 1 << 20);
  const auto start = std::chrono::steady_clock::now();
  std::string bytes;
  bytes.reserve(size);
  // For 5,000 bytes a piece is 50 bytes, giving 100 reads; above 100 MiB the 1 MiB cap gives more,
  // 256 at the largest size.
  std::string chunk(piece, '\0');
  while (bytes.size() < size) {
    if (job.stop) return job.End(AssetDeliveryError::InternalError, "stopped");
    // The last read is cut to what remains, so a file that grew meanwhile is read only up to the
    // size first seen.
    in.read(chunk.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(piece, size - bytes.size())));
    const std::streamsize got = in.gcount();
    if (got <= 0) break;  // the file shrank while it was read: the check below refuses it
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
    // With minSeconds 10 and 25 of 100 bytes read, share is 0.25 and the piece is due 2.5 s after
    // start. Measuring from start means reading time counts towards the pacing instead of adding
    // to it.
    const double share = static_cast<double>(bytes.size()) / static_cast<double>(size);
    job.Set(AssetDeliveryStatus::Retrieving, static_cast<float>(share));
    // A slow download is stretched in short naps, so that a stop is seen at once.
    const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(minSeconds * share));
    while (!job.stop && std::chrono::steady_clock::now() < due) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  job.Set(AssetDeliveryStatus::Available, 1.0f);
  // Follows Available at once, so a poll may never see that state.
  job.Set(AssetDeliveryStatus::Loading, 1.0f);
  std::string why;
  std::optional<AssetPack> pack = AssetPackFile::Decode(bytes, packName, why);
  if (!pack) return job.End(AssetDeliveryError::PackCorrupt, file.string() + ": " + why);
  job.End(AssetDeliveryError::NoError, "", std::make_shared<const AssetPack>(std::move(*pack)));
}

}  // namespace

AssetPackDelivery::~AssetPackDelivery() {
  // All workers are told to stop before the first join, so they wind down together instead of one
  // after another.
  for (auto& job : jobs_) job->stop = true;
  for (auto& job : jobs_)
    if (job->thread.joinable()) job->thread.join();
}

AssetPackDelivery& AssetPackDelivery::Of(World& world) {
  if (auto* d = world.GetSystem<AssetPackDelivery>()) return *d;
  return world.AddSystem<AssetPackDelivery>(world);
}

std::filesystem::path AssetPackDelivery::PackFolder(const Settings& settings) {
  const std::filesystem::path folder = ServiceSettings::Text(settings, "asset_packs.folder", FIRERIG_PACK_DIR);
  return folder.is_absolute() ? folder : SceneFile::ContentRoot(settings) / folder;
}

std::shared_ptr<AssetPackRequest> AssetPackDelivery::RetrieveAssetPackAsync(const std::string& packName) {
  ++requestCount_;
  auto request = std::make_shared<AssetPackRequest>(packName);
  // No Job is made, so OnInput leaves this request alone; manual mode also wins over failure_.
  if (manual_) return request;
  auto job = std::make_shared<Job>();
  job->request = request;
  if (failure_ != AssetDeliveryError::NoError) {
    // Ended already, without a thread; the next OnInput finishes it like any other.
    job->End(failure_, "the service was told to fail");
  } else {
    const Settings& settings = Settings::Of(world_);
    // Only a plain file name is looked up, never a path made of the request.
    if (packName.empty() || packName.find_first_of("/\\") != std::string::npos || packName[0] == '.') {
      job->End(AssetDeliveryError::PackUnavailable, "no pack may be named \"" + packName + "\"");
    } else {
      const std::filesystem::path file = PackFolder(settings) / (packName + ".pack");
      const double seconds = ServiceSettings::Seconds(settings, "asset_packs.download_seconds", 0.0);
      // A Job cannot be copied, hence std::ref below; it lives on the heap, so growth of jobs_
      // does not move it under its worker. Pacing is capped at an hour.
      if (inline_)
        RunJob(*job, file, packName, 0.0);
      else
        job->thread = std::thread(RunJob, std::ref(*job), file, packName, std::min(seconds, 3600.0));
    }
  }
  jobs_.push_back(std::move(job));
  return request;
}

void AssetPackDelivery::OnInput(World&) {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    Job& job = **it;
    bool done = false;
    {
      std::lock_guard<std::mutex> hold(job.lock);
      done = job.done;
      if (!done) job.request->Report(job.status, job.progress);
    }
    if (!done) {
      ++it;
      continue;
    }
    // Ending the Job is the worker's last step, so this join is short; after it the fields can be
    // read without the lock.
    if (job.thread.joinable()) job.thread.join();
    if (job.error != AssetDeliveryError::NoError)
      Log::Error("Asset pack " + job.request->packName() + ": " + AssetDeliveryErrorName(job.error) + " (" +
                 job.problem + ")");
    job.request->Finish(job.error, job.pack);
    // Only after the join, as this may destroy the Job the thread was using.
    it = jobs_.erase(it);
  }
}

}  // namespace fr
