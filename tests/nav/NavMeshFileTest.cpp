// Baked navigation meshes on disk: a later run reads the mesh instead of running Recast, and a
// file that cannot be used (cut short, damaged, another version, other geometry) is reported
// and baked again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/nav/NavTestScene.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

// A world with the usual ground and wall whose navigation system bakes into `cache`.
struct CachedScene {
  explicit CachedScene(const fs::path& cache) : nav(NavMeshSystem::Of(world)) {
    navtest::AddGround(world);
    navtest::AddWall(world);
    nav.SetDiskCache(cache);
  }
  World world;
  NavMeshSystem& nav;
};

class NavMeshFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    cache = fs::temp_directory_path() /
            ("firerig-navcache-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::remove_all(cache);
  }
  void TearDown() override { fs::remove_all(cache); }
  // The one baked file in the cache folder.
  fs::path BakedFile() const {
    for (const auto& e : fs::directory_iterator(cache)) return e.path();
    return {};
  }
  fs::path cache;
};

TEST_F(NavMeshFileTest, ALaterRunReadsTheBakedMeshWithoutRecast) {
  CachedScene first(cache);
  ASSERT_EQ(first.nav.Rebuild(), NavBuildOutcome::Built);
  const auto path = first.nav.FindPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_FALSE(path.empty());
  ASSERT_EQ(BakedFile(), NavMeshFile::PathFor(cache, first.nav.meshHash()));

  CachedScene second(cache);
  EXPECT_EQ(second.nav.Rebuild(), NavBuildOutcome::Loaded);
  EXPECT_EQ(second.nav.buildCount(), 0);
  EXPECT_EQ(second.nav.polygonCount(), first.nav.polygonCount());
  EXPECT_EQ(second.nav.FindPath({-5, 0, 0}, {5, 0, 0}), path);

  // Other build settings are another mesh, baked into a file of its own.
  CachedScene finer(cache);
  NavMeshSettings s = finer.nav.settings();
  s.cellSize = 0.2f;
  finer.nav.SetSettings(s);
  EXPECT_EQ(finer.nav.Rebuild(), NavBuildOutcome::Built);
  EXPECT_TRUE(fs::exists(NavMeshFile::PathFor(cache, finer.nav.meshHash())));
}

TEST_F(NavMeshFileTest, AFileThatCannotBeUsedIsReportedAndBakedAgain) {
  struct Case {
    const char* name;
    std::function<void(std::vector<char>&)> spoil;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }, "is damaged (checksum)"},
      {"one byte flipped", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x5a; }, "is damaged (checksum)"},
      {"empty", [](std::vector<char>& b) { b.clear(); }, "is cut short"},
      {"not ours", [](std::vector<char>& b) { b.assign(64, 'x'); }, "is not a navigation mesh file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(cache);
    CachedScene first(cache);
    ASSERT_EQ(first.nav.Rebuild(), NavBuildOutcome::Built);
    const fs::path file = BakedFile();
    std::vector<char> bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    c.spoil(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    LogCapture log;
    CachedScene second(cache);
    EXPECT_EQ(second.nav.Rebuild(), NavBuildOutcome::Built);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Navigation mesh cache " + file.string() + " " + c.why + "; building it again"));
    EXPECT_FALSE(second.nav.FindPath({-5, 0, 0}, {5, 0, 0}).empty());
    // The file was baked again and serves the next run.
    CachedScene third(cache);
    EXPECT_EQ(third.nav.Rebuild(), NavBuildOutcome::Loaded);
  }
}

TEST_F(NavMeshFileTest, AFileOfAnotherHashOrVersionIsRefused) {
  CachedScene first(cache);
  ASSERT_EQ(first.nav.Rebuild(), NavBuildOutcome::Built);
  const uint64_t hash = first.nav.meshHash();
  NavBakedMesh out;
  std::string why;
  // Stale: a file left under this hash's name by other geometry.
  EXPECT_FALSE(NavMeshFile::Load(BakedFile(), hash + 1, out, why));
  EXPECT_EQ(why, "was baked from other geometry or settings");
  // Another format version (the version follows the 8-byte tag); the checksum is made to match.
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(BakedFile(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bytes[8] = 99;
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i + 8 < bytes.size(); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  std::memcpy(bytes.data() + bytes.size() - 8, &h, 8);
  std::ofstream(BakedFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_FALSE(NavMeshFile::Load(BakedFile(), hash, out, why));
  EXPECT_EQ(why, "has another format version");
  EXPECT_FALSE(NavMeshFile::Load(cache / "missing.bin", hash, out, why));
  EXPECT_EQ(why, "cannot be read");
}

}  // namespace
}  // namespace fr
