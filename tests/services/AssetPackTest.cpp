// The content pack file format and the local asset-pack delivery service: packs read with their
// progress off the main thread, truncated or damaged files refused, and the test switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/services/AssetPackDelivery.h"
#include "engine/services/AssetPackFile.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr::test {
namespace {

const std::vector<std::pair<std::string, std::string>> kAssets = {
    {"Mode 2 Bundle", R"({"name": "Mode 2 Bundle", "children": []})"},
    {"Mode 3 Bundle", std::string(5000, 'x')},
    {"Empty", ""},
};

TEST(AssetPackFileTest, EncodedAssetsReadBackByName) {
  std::string error;
  const std::string bytes = AssetPackFile::Encode(kAssets);
  std::optional<AssetPack> pack = AssetPackFile::Decode(bytes, "deliverable_bundle", error);
  ASSERT_TRUE(pack) << error;
  EXPECT_EQ(pack->name(), "deliverable_bundle");
  for (const auto& [name, body] : kAssets) {
    ASSERT_NE(pack->Asset(name), nullptr) << name;
    EXPECT_EQ(*pack->Asset(name), body);
  }
  EXPECT_EQ(pack->Asset("Mode 4 Bundle"), nullptr);
  EXPECT_EQ(AssetPackFile::Crc32("123456789"), 0xCBF43926u);  // the standard check value
  EXPECT_TRUE(AssetPackFile::Encode({{"a", "1"}, {"a", "2"}}).empty());
  EXPECT_TRUE(AssetPackFile::Encode({{"", "1"}}).empty());
}

// Every way a file can be cut short or altered is refused, never read as other assets.
TEST(AssetPackFileTest, TruncatedPaddedOrAlteredFilesAreRefusedWithTheReason) {
  const std::string good = AssetPackFile::Encode(kAssets);
  auto flip = [&good](size_t at) {
    std::string b = good;
    b[at] = static_cast<char>(b[at] ^ 0x5a);
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"empty", "", "truncated"},
      {"the header cut", good.substr(0, 20), "truncated"},
      {"the index cut", good.substr(0, 40), "truncated"},
      {"the data cut", good.substr(0, good.size() - 1), "truncated"},
      {"bytes added", good + "!", "size does not match its index"},
      {"another file", std::string("<html>") + std::string(100, ' '), "not a pack file"},
      {"a later version", flip(8), "unsupported version"},
      {"an index byte", flip(30), "index damaged"},
      {"an asset byte", flip(good.size() - 10), "asset Mode 3 Bundle damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(AssetPackFile::Decode(c.bytes, "p", error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // Every cut of the file is refused, not only the ones above.
  for (size_t n = 0; n < good.size(); n += 7) {
    std::string error;
    EXPECT_FALSE(AssetPackFile::Decode(std::string_view(good).substr(0, n), "p", error)) << n;
  }
}

class AssetPackDeliveryTest : public ::testing::Test {
 protected:
  AssetPackDeliveryTest() {
    folder_ = sandbox_.root() / "packs";
    std::filesystem::create_directories(folder_);
    sandbox_.settings().Set("asset_packs.folder", folder_.string());
    world_ = sandbox_.MakeWorld();
  }
  void WritePack(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / (name + ".pack"), std::ios::binary) << bytes;
  }
  // Frames until the request ends (each frame polls the worker); the statuses seen on the way.
  std::vector<AssetDeliveryStatus> Follow(AssetPackRequest& request, std::vector<float>* progress = nullptr) {
    std::vector<AssetDeliveryStatus> seen;
    for (int frame = 0; frame < 2000 && !request.isDone(); ++frame) {
      world_->Step(1.0 / 60.0);
      if (seen.empty() || seen.back() != request.status()) seen.push_back(request.status());
      if (progress) progress->push_back(request.downloadProgress());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return seen;
  }

  ServiceFolder sandbox_;
  std::filesystem::path folder_;
  std::unique_ptr<World> world_;
};

TEST_F(AssetPackDeliveryTest, APackIsReadWithGrowingProgressAndLoads) {
  WritePack("deliverable_bundle", AssetPackFile::Encode(kAssets));
  sandbox_.settings().Set("asset_packs.download_seconds", 0.4);
  AssetPackDelivery& delivery = AssetPackDelivery::Of(*world_);
  std::shared_ptr<AssetPackRequest> request = delivery.RetrieveAssetPackAsync("deliverable_bundle");
  EXPECT_EQ(request->status(), AssetDeliveryStatus::Pending);
  EXPECT_FALSE(request->isDone());
  std::vector<float> progress;
  const std::vector<AssetDeliveryStatus> seen = Follow(*request, &progress);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), AssetDeliveryError::NoError);
  EXPECT_EQ(request->status(), AssetDeliveryStatus::Loaded);
  ASSERT_NE(request->pack(), nullptr);
  EXPECT_EQ(*request->pack()->Asset("Mode 3 Bundle"), std::string(5000, 'x'));
  EXPECT_NE(std::find(seen.begin(), seen.end(), AssetDeliveryStatus::Retrieving), seen.end());
  EXPECT_EQ(seen.back(), AssetDeliveryStatus::Loaded);
  // The progress was read as the file was read: it rose through values between 0 and 1, never back.
  int between = 0;
  for (size_t i = 0; i < progress.size(); ++i) {
    between += progress[i] > 0.05f && progress[i] < 0.95f;
    if (i) EXPECT_GE(progress[i], progress[i - 1]);
  }
  EXPECT_GE(between, 3);
  EXPECT_EQ(delivery.Running(), 0u);
}

TEST_F(AssetPackDeliveryTest, MissingDamagedOrForbiddenPacksEndWithTheirErrorAndOneLine) {
  const std::string good = AssetPackFile::Encode(kAssets);
  WritePack("cut", good.substr(0, good.size() / 2));
  WritePack("garbage", std::string(300, '\x01'));
  std::filesystem::create_directories(folder_ / "folder.pack");
  struct Case {
    const char* pack;
    AssetDeliveryError error;
    const char* line;
  };
  const Case cases[] = {
      {"missing", AssetDeliveryError::PackUnavailable, "Asset pack missing: PACK_UNAVAILABLE (no pack file "},
      {"cut", AssetDeliveryError::PackCorrupt, "Asset pack cut: PACK_CORRUPT ("},
      {"garbage", AssetDeliveryError::PackCorrupt, "Asset pack garbage: PACK_CORRUPT ("},
      {"folder", AssetDeliveryError::PackUnavailable, "Asset pack folder: PACK_UNAVAILABLE ("},
      {"../packs/cut", AssetDeliveryError::PackUnavailable, "Asset pack ../packs/cut: PACK_UNAVAILABLE (no pack may"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    LogCapture log;
    std::shared_ptr<AssetPackRequest> request = AssetPackDelivery::Of(*world_).RetrieveAssetPackAsync(c.pack);
    Follow(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->status(), AssetDeliveryStatus::Failed);
    EXPECT_EQ(request->pack(), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << errors[0];
  }
}

TEST_F(AssetPackDeliveryTest, TestSwitchesFailRequestsOrLeaveThemToTheTest) {
  WritePack("deliverable_bundle", AssetPackFile::Encode(kAssets));
  AssetPackDelivery& delivery = AssetPackDelivery::Of(*world_);
  delivery.SetFailure(AssetDeliveryError::NetworkError);
  std::shared_ptr<AssetPackRequest> failed = delivery.RetrieveAssetPackAsync("deliverable_bundle");
  Follow(*failed);
  EXPECT_EQ(failed->error(), AssetDeliveryError::NetworkError);
  EXPECT_STREQ(AssetDeliveryErrorName(failed->error()), "NETWORK_ERROR");

  delivery.SetFailure(AssetDeliveryError::NoError);
  delivery.SetManual(true);
  std::shared_ptr<AssetPackRequest> manual = delivery.RetrieveAssetPackAsync("deliverable_bundle");
  for (int i = 0; i < 10; ++i) world_->Step(1.0 / 60.0);
  EXPECT_EQ(manual->status(), AssetDeliveryStatus::Pending);
  manual->Report(AssetDeliveryStatus::Retrieving, 7.0f);
  EXPECT_EQ(manual->downloadProgress(), 1.0f);
  manual->Finish(AssetDeliveryError::NoError, nullptr);  // a success without a pack is no success
  EXPECT_EQ(manual->error(), AssetDeliveryError::InternalError);
  manual->Finish(AssetDeliveryError::NoError, std::make_shared<AssetPack>());
  EXPECT_EQ(manual->status(), AssetDeliveryStatus::Failed);  // a finished request stays as it ended
  EXPECT_EQ(delivery.requestCount(), 2);
}

// A world that goes while an hour-long retrieval runs stops its worker instead of waiting for it
// (a worker that did not stop would hold this test until its time-out).
TEST_F(AssetPackDeliveryTest, AWorldGoingAwayStopsASlowRetrieval) {
  WritePack("deliverable_bundle", AssetPackFile::Encode(kAssets));
  sandbox_.settings().Set("asset_packs.download_seconds", 3600.0);
  std::shared_ptr<AssetPackRequest> request = AssetPackDelivery::Of(*world_).RetrieveAssetPackAsync("deliverable_bundle");
  world_->Step(1.0 / 60.0);
  world_.reset();
  EXPECT_FALSE(request->isDone());
}

}  // namespace
}  // namespace fr::test

namespace fr::test {
namespace {

// Inline retrievals end at the first poll, whatever the machine's speed: runs on virtual time
// see the pack at the same frame every time.
TEST_F(AssetPackDeliveryTest, AnInlineRetrievalEndsAtTheFirstPoll) {
  WritePack("deliverable_bundle", AssetPackFile::Encode(kAssets));
  WritePack("cut", AssetPackFile::Encode(kAssets).substr(0, 50));
  sandbox_.settings().Set("asset_packs.download_seconds", 3600.0);  // pacing does not apply inline
  AssetPackDelivery& delivery = AssetPackDelivery::Of(*world_);
  delivery.SetRunInline(true);
  std::shared_ptr<AssetPackRequest> good = delivery.RetrieveAssetPackAsync("deliverable_bundle");
  std::shared_ptr<AssetPackRequest> cut = delivery.RetrieveAssetPackAsync("cut");
  EXPECT_FALSE(good->isDone());
  world_->Step(1.0 / 60.0);
  EXPECT_EQ(good->status(), AssetDeliveryStatus::Loaded);
  EXPECT_EQ(cut->error(), AssetDeliveryError::PackCorrupt);
  EXPECT_EQ(delivery.Running(), 0u);
}

}  // namespace
}  // namespace fr::test
