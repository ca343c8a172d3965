// PreferenceStore speed against plain baselines:
//  reads  vs std::unordered_map<std::string, int>::find             (target: at most 3x)
//  reads as game code makes them, PreferenceStore::Of(world).GetInt, vs the same find (at most 3x)
//  writes vs a bare prepared sqlite3 upsert of the same row, same journal settings (at most 1.3x)
// The ratios are printed after the table.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// The saved-progress keys a running game holds, so lookups hit a realistically sized table.
const std::vector<std::string> kKeys = {
    "Coins", "Selected Character", "Purchased Character", "Purchased Character0",
    "Purchased Character1", "Purchased Character2", "Purchased Character3", "Purchased Character4",
    "Purchased Character5", "Purchased Character6", "Purchased Character7", "Sounds", "Music",
    "Mode1Levels", "Mode2Levels", "Mode3Levels", "Mode2UnlockBoundary", "Mode3UnlockBoundary",
    "Selected Mode", "1Selected Level", "2Selected Level", "3Selected Level",
    "Surprise Level Index", "Can Show DR", "LastReward", "CanShowPurchaseTutorial",
    "CanShowReviewPanel", "UserConsent", "DroneTutorial", "LadderTutorial",
    "Reward Minutes Multiplier", "Current Reward Index", "Can Check Reward", "Bundle Dowloaded",
    "KEL4_DirectGP"};
// This key sits at index 6 of kKeys, so the map and both stores hold it with the value 6 and the
// read benchmarks time a hit. A key outside kKeys would time the miss path instead.
const std::string kReadKey = "Purchased Character3";
// Also one of kKeys, so its row exists before the timed writes begin. They take the update path of
// the upsert and the table keeps its size.
const std::string kWriteKey = "Coins";

// mkdtemp overwrites the X characters in place, which is why it gets the string's own writable
// buffer. The static runs this once, so later calls return the same folder until main removes it.
fs::path BenchDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "fr_bench_prefs_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

// Shared by BM_StoreGetInt and BM_StoreSetInt, built by whichever runs first, and never deleted.
// The writes only change kWriteKey, so the value behind kReadKey stays the same in either order.
fr::PreferenceStore& Store() {
  static fr::PreferenceStore* store = [] {
    auto* s = new fr::PreferenceStore(BenchDir() / "store" / "prefs.db");
    if (!s->IsOpen()) std::abort();
    for (std::size_t i = 0; i < kKeys.size(); ++i) s->SetInt(kKeys[i], static_cast<int>(i));
    return s;
  }();
  return *store;
}

void BM_MapFind(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (std::size_t i = 0; i < kKeys.size(); ++i) map[kKeys[i]] = static_cast<int>(i);
  for (auto _ : state) {
    auto it = map.find(kReadKey);
    // Falls back to 0 on a miss, matching the default the store benchmarks pass to GetInt.
    int v = it == map.end() ? 0 : it->second;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_MapFind);

void BM_StoreGetInt(benchmark::State& state) {
  fr::PreferenceStore& store = Store();
  for (auto _ : state) {
    int v = store.GetInt(kReadKey, 0);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_StoreGetInt);

// Uses a database file apart from Store()'s. Of(world) is called inside the timed loop on purpose,
// so the step from world to store counts towards the measured read.
void BM_WorldStoreGetInt(benchmark::State& state) {
  auto app = std::make_shared<fr::AppContext>();
  fr::PreferenceStore& store = fr::PreferenceStore::OpenIn(*app, BenchDir() / "world" / "prefs.db");
  for (std::size_t i = 0; i < kKeys.size(); ++i) store.SetInt(kKeys[i], static_cast<int>(i));
  fr::World world(app);
  for (auto _ : state) {
    int v = fr::PreferenceStore::Of(world).GetInt(kReadKey, 0);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_WorldStoreGetInt);

// SQLite has three codes that are not errors here: OK for plain calls, DONE for a finished
// statement and ROW for a result row. Anything else ends the run, since timings after a failed
// call would mean nothing.
void Check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::abort();
  }
}

// The same file layout, flags, pragmas and statement as the store, with nothing around it.
void BM_SqliteUpsert(benchmark::State& state) {
  const fs::path file = BenchDir() / "bare" / "prefs.db";
  fs::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  Check(sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
        db);
  Check(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), db);
  Check(sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr), db);
  Check(sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT "
                     "NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr),
        db);
  sqlite3_stmt* stmt = nullptr;
  Check(sqlite3_prepare_v3(db,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT "
                           "(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr),
        db);
  // Fill the table with the same rows as the store, so both upserts search a table of equal size.
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the string must
    // outlive its use by the statement. kKeys lives as long as the process.
    sqlite3_bind_text(stmt, 1, kKeys[i].c_str(), static_cast<int>(kKeys[i].size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 3, static_cast<int>(i));
    Check(sqlite3_step(stmt), db);
    // A stepped statement has to be reset before it accepts new bindings.
    sqlite3_reset(stmt);
  }
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, kWriteKey.c_str(), static_cast<int>(kWriteKey.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
    // The value grows each time, so every iteration stores something different from the row's
    // current content.
    sqlite3_bind_int(stmt, 3, ++value);
    Check(sqlite3_step(stmt), db);
    sqlite3_reset(stmt);
  }
  // Finalize comes first because sqlite3_close refuses to close a connection that still has
  // prepared statements.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}
// Wall time includes waiting for the disk, which CPU time would leave out. It also adds
// "/real_time" to the reported name, and main looks the result up under that name.
BENCHMARK(BM_SqliteUpsert)->UseRealTime();

void BM_StoreSetInt(benchmark::State& state) {
  fr::PreferenceStore& store = Store();
  int value = 0;
  for (auto _ : state) {
    if (!store.SetInt(kWriteKey, ++value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_StoreSetInt)->UseRealTime();

// Prints the table as usual and remembers each benchmark's time for the ratio summary.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Only plain, error-free runs are kept, so aggregate rows such as the mean don't enter the map.
  // With repetitions the last run overwrites the earlier ones.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  // Prints nothing if either benchmark has no stored time, for example when a filter left it out.
  // With 30 ns against a base of 12 ns and a target of 3.0 it prints 2.50x and ok.
  void PrintRatio(const char* what, const std::string& mine, const std::string& base,
                  double target) const {
    auto a = times_.find(mine), b = times_.find(base);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    const double ratio = a->second / b->second;
    std::printf("%-6s %s / %s = %.2fx (target <= %.1fx) %s\n", what, mine.c_str(), base.c_str(),
                ratio, target, ratio <= target ? "ok" : "OVER TARGET");
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

// Initialize takes out the flags it knows, and anything left over ends the program with 1. A ratio
// over its target is only printed; the exit code stays 0.
int main(int argc, char** argv) {
  fr::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.PrintRatio("read", "BM_StoreGetInt", "BM_MapFind", 3.0);
  reporter.PrintRatio("world read", "BM_WorldStoreGetInt", "BM_MapFind", 3.0);
  reporter.PrintRatio("write", "BM_StoreSetInt/real_time", "BM_SqliteUpsert/real_time", 1.3);
  benchmark::Shutdown();
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing after the results are printed.
  fs::remove_all(BenchDir(), ec);
  return 0;
}
