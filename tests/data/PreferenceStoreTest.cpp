/*
 * Tests fr::PreferenceStore, which holds typed int, float and string values in memory and writes
 * each change to an SQLite file. Every test works in its own temporary folder and proves what was
 * saved by opening the file again, with a second store or with Open on the same one. A write that
 * cannot reach the file returns false but keeps the new value in memory, whereas a non-finite
 * float changes nothing. Damaged files, failing disks, locks, a killed process and a deleted
 * folder are produced for real, and the log lines are compared with the expected text.
 */
#include "engine/data/PreferenceStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"

namespace fs = std::filesystem;
using fr::AppContext;
using fr::LogCapture;
using fr::LogLevel;
using fr::PreferenceStore;
using fr::PrefType;
using fr::World;

namespace {

// Gives each test an empty folder. file_ lies in a subfolder that does not exist yet, so a store
// opened on it has to create both.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "fr_prefs_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "save" / "prefs.db";
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A file that cannot be opened reads as an empty string.
  static std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // the function returns.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  }
  // A fixed seed yields the same bytes on every run, so a failing case can be repeated. Unsigned
  // arithmetic wraps by definition, and the shift takes the better mixed higher bits of each step.
  static std::string Garbage(std::size_t n) {
    std::string bytes(n, '\0');
    unsigned x = 12345;
    for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    return bytes;
  }
  // Runs SQL on the save file through a connection of its own.
  void RawExec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    // SQLite allocates the message, so SQLite has to free it; a null pointer is accepted.
    sqlite3_free(message);
    sqlite3_close(db);
  }

  fs::path dir_;
  fs::path file_;
};

// Compares representations, because == treats -0.0 and 0.0 as equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(PreferenceStoreTest, FreshStoreReadsEveryKeyAsTheCallersDefault) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.IsOpen());
  EXPECT_TRUE(fs::exists(file_)) << "folders and file are created";
  EXPECT_EQ(store.GetInt("Coins", 0), 0);
  EXPECT_EQ(store.GetInt("Sounds", 1), 1);
  EXPECT_EQ(store.GetInt("Mode1Levels", 1), 1);
  EXPECT_EQ(store.GetInt("Coins"), 0) << "default of the default";
  EXPECT_TRUE(SameBits(store.GetFloat("Volume", 0.75f), 0.75f));
  EXPECT_EQ(store.GetString("Next Reward Time", "null"), "null");
  EXPECT_EQ(store.GetString("LastRewardTime"), "");
  // The reads above passed defaults; none of them may have created the key.
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_FALSE(store.Entry("Coins").has_value());
  EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PreferenceStoreTest, KeyReadWithAnotherTypeReadsAsDefault) {
  PreferenceStore store(file_);
  store.SetInt("i", 7);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "text");
  // The first pass reads the values as just set. The Open at its end reloads them from the file,
  // so the second pass repeats the same checks on stored data.
  for (int reopened = 0; reopened < 2; ++reopened) {
    SCOPED_TRACE(reopened ? "after reopen" : "in memory");
    EXPECT_EQ(store.GetInt("i", -1), 7);
    // An int is not converted to float or text; a type mismatch counts as a missing key.
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetString("s", "d"), "text");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));
    ASSERT_TRUE(store.Open(file_));
  }
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheKey) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetInt("k", 5));
  ASSERT_TRUE(store.SetString("k", "five"));
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "five");
  ASSERT_TRUE(store.SetFloat("k", 5.5f));
  EXPECT_EQ(store.GetString("k", "gone"), "gone");
  ASSERT_TRUE(store.Open(file_));
  // A key has one row whatever its type: after int, string and float writes only the float is
  // left.
  ASSERT_EQ(store.Keys().size(), 1u);
  EXPECT_EQ(store.Keys()[0].Type(), PrefType::Float);
  EXPECT_EQ(store.GetFloat("k"), 5.5f);
  EXPECT_EQ(store.GetInt("k", -1), -1);
}

TEST_F(PreferenceStoreTest, EveryValueSurvivesReopenExactly) {
  // The empty string is a valid key, and keys that differ only in a suffix must stay apart.
  const std::vector<std::pair<std::string, int>> ints = {
      {"Coins", 1234}, {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0},
      {"Purchased Character", 1}, {"Purchased Character0", 0}, {"2Selected Level", 3}, {"", 42}};
  // Values that a detour through short decimal text or a lossy conversion would change: a
  // repeating fraction, the smallest denormal, the largest float and negative zero.
  const std::vector<std::pair<std::string, float>> floats = {
      {"third", 1.0f / 3.0f}, {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", FLT_MAX}, {"negzero", -0.0f}, {"whole", 3.0f}, {"neg", -1e-20f}};
  // "nul" is built with an explicit length, since the literal alone would end at the zero byte;
  // the store likewise has to save and load strings by length.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"LastRewardTime", "2024-03-01T10:15+01:00"}, {"Next Reward Time", "null"},
      {"empty", ""}, {"unicode", "F\xC3\xBCr \xE2\x9C\x93"},
      {"nul", std::string("a\0b", 3)}, {"key with\ttab", "line1\nline2"}};
  {
    PreferenceStore store(file_);
    for (const auto& [k, v] : ints) ASSERT_TRUE(store.SetInt(k, v)) << k;
    for (const auto& [k, v] : floats) ASSERT_TRUE(store.SetFloat(k, v)) << k;
    for (const auto& [k, v] : strings) ASSERT_TRUE(store.SetString(k, v)) << k;
  }
  PreferenceStore store(file_);
  // The fallbacks -7 and "?" occur in none of the lists, so a lost key cannot pass as a stored
  // one.
  for (const auto& [k, v] : ints) EXPECT_EQ(store.GetInt(k, -7), v) << k;
  for (const auto& [k, v] : floats) EXPECT_TRUE(SameBits(store.GetFloat(k, -7.0f), v)) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(store.GetString(k, "?"), v) << k;

  const auto keys = store.Keys();
  ASSERT_EQ(keys.size(), ints.size() + floats.size() + strings.size());
  // Strictly less proves both that Keys is sorted and that no key appears twice.
  for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1].key, keys[i].key);
  const auto coins = store.Entry("Coins");
  ASSERT_TRUE(coins.has_value());
  EXPECT_EQ(coins->Type(), PrefType::Int);
  EXPECT_EQ(std::get<int>(coins->value), 1234);
}

TEST_F(PreferenceStoreTest, DeletesPersist) {
  {
    PreferenceStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never written"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
  }
  {
    PreferenceStore store(file_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.SetInt("after", 1)) << "store stays usable after DeleteAll";
  }
  PreferenceStore store(file_);
  ASSERT_EQ(store.Keys().size(), 1u);
  EXPECT_EQ(store.Keys()[0].key, "after");
}

// One way to damage a save. With fromValidSave, length bytes from offset at are overwritten;
// otherwise the file is nothing but length bytes of garbage and at is not used.
struct Corruption {
  const char* name;
  bool fromValidSave;          // start from a real save file, then damage it
  std::string::size_type at;   // where the garbage goes
  std::size_t length;
};

class CorruptSaveTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<Corruption> {};

TEST_P(CorruptSaveTest, IsMovedAsideAndProgressStartsFresh) {
  const Corruption& c = GetParam();
  std::string bytes;
  if (c.fromValidSave) {
    {
      PreferenceStore store(file_);
      // 300 rows make the file long enough for the largest damage, which ends at byte 12,288; the
      // size check below guards that. The inner scope closes the store before its file is read and
      // altered.
      for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    bytes = ReadBytes(file_);
    ASSERT_GE(bytes.size(), c.at + c.length);
    bytes.replace(c.at, c.length, Garbage(c.length));
  } else {
    bytes = Garbage(c.length);
  }
  WriteBytes(file_, bytes);
  // SQLite finds this side file by the database's name, so it has to move along with the damaged
  // save; left behind, it would sit beside the fresh database.
  WriteBytes(file_.string() + "-wal", "stale side file");
  // Number 1 is taken, so the new file must become number 2 and the older one must stay as it is.
  WriteBytes(file_.string() + ".corrupt-1", "an earlier damaged save");

  LogCapture cap;
  PreferenceStore store(file_);
  const fs::path moved = file_.string() + ".corrupt-2";
  EXPECT_TRUE(cap.Has(LogLevel::Error, "PreferenceStore: save file " + file_.string() +
                                           " is corrupt; moved to " + moved.string()))
      << ::testing::PrintToString(cap.Texts(LogLevel::Error));
  ASSERT_TRUE(store.IsOpen());
  EXPECT_EQ(ReadBytes(moved), bytes) << "the damaged file is kept untouched";
  EXPECT_EQ(ReadBytes(moved.string() + "-wal"), "stale side file");
  EXPECT_EQ(ReadBytes(file_.string() + ".corrupt-1"), "an earlier damaged save");
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(store.GetInt("Coins", 0), 0);

  EXPECT_TRUE(store.SetInt("Coins", 50));
  // The replacement has to be a sound database: reopening it finds the new value and logs no
  // error.
  LogCapture reopenCap;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("Coins"), 50);
  EXPECT_TRUE(reopenCap.Texts(LogLevel::Error).empty());
}

// The four kinds need different detection. DamagedHeader destroys the 100 bytes by which SQLite
// recognises its files, while DamagedPages leaves the first 4096 bytes intact, so the file still
// looks like a database and the fault lies deeper.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CorruptSaveTest,
    ::testing::Values(Corruption{"GarbageFile", false, 0, 10000},
                      Corruption{"ShortGarbage", false, 0, 100},
                      Corruption{"DamagedHeader", true, 0, 100},
                      Corruption{"DamagedPages", true, 4096, 8192}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, UnreadableRowsAreReportedAndLeftInTheFile) {
  {
    PreferenceStore store(file_);
    store.SetInt("good", 1);
  }
  // The rows are well-formed SQL but not valid preferences: 5000000000 is above the int maximum of
  // 2147483647, 1e300 is above the float maximum of about 3.4e38, and the others have the wrong
  // storage type or an unknown type name.
  RawExec(
      "INSERT INTO prefs VALUES ('wide', 'int', 5000000000);"
      "INSERT INTO prefs VALUES ('textint', 'int', 'seven');"
      "INSERT INTO prefs VALUES ('nanf', 'float', 'NaN');"
      "INSERT INTO prefs VALUES ('bigf', 'float', 1e300);"
      "INSERT INTO prefs VALUES ('blob', 'string', x'00ff');"
      "INSERT INTO prefs VALUES ('flag', 'bool', 1);");
  LogCapture cap;
  PreferenceStore store(file_);
  ASSERT_TRUE(store.IsOpen());
  EXPECT_EQ(store.GetInt("good"), 1);
  const std::string in = " in " + file_.string() + ": ";
  const std::vector<std::string> expected = {
      "PreferenceStore: ignored key wide" + in + "stored value is not a 32-bit int",
      "PreferenceStore: ignored key textint" + in + "stored value is not a 32-bit int",
      "PreferenceStore: ignored key nanf" + in + "stored value is not a finite float",
      "PreferenceStore: ignored key bigf" + in + "stored value is not a finite float",
      "PreferenceStore: ignored key blob" + in + "stored value is not a string",
      "PreferenceStore: ignored key flag" + in + "unknown type bool"};
  const auto errors = cap.Texts(LogLevel::Error);
  // Compared as multisets, so the order in which the rows are read does not matter.
  EXPECT_EQ(std::multiset<std::string>(errors.begin(), errors.end()),
            std::multiset<std::string>(expected.begin(), expected.end()));
  EXPECT_EQ(store.Keys().size(), 1u);
  // Nothing is lost: a rewrite replaces the row, the others remain for a later version to read.
  EXPECT_TRUE(store.SetInt("wide", 3));
  store.Close();
  LogCapture again;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("wide"), 3);
  // Six rows were bad and "wide" has been rewritten, so five are reported again, which also proves
  // that they are still in the file.
  EXPECT_EQ(again.Texts(LogLevel::Error).size(), expected.size() - 1);
}

TEST_F(PreferenceStoreTest, SaveFileThatCannotBeOpenedKeepsProgressInMemory) {
  fs::create_directories(file_);  // a folder where the file should be
  LogCapture cap;
  PreferenceStore store(file_);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(cap.Has(LogLevel::Error, "PreferenceStore: could not open save file " +
                                           file_.string() +
                                           ": unable to open database file; progress is kept in "
                                           "memory only"))
      << ::testing::PrintToString(cap.Texts(LogLevel::Error));
  EXPECT_TRUE(fs::is_directory(file_)) << "nothing is moved or removed";
  // False means "not saved" and not "ignored": the next line reads the new value from memory.
  EXPECT_FALSE(store.SetInt("Coins", 10));
  EXPECT_EQ(store.GetInt("Coins"), 10);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u) << "memory-only writes log nothing more";
}

// Ways a write can really fail while the store is open (tests run as root, so no chmod).
enum class WriteFailure { DiskFull, LockedByAnotherProgram };

class FailedWriteTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<WriteFailure> {
 protected:
  // Makes writes fail until the returned guard is released.
  void BeginFailure() {
    if (GetParam() == WriteFailure::DiskFull) {
      // A file-size limit of one byte makes every file append fail with EFBIG, even for root.
      ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit_), 0);
      // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write
      // returns an error that SQLite can report.
      oldHandler_ = signal(SIGXFSZ, SIG_IGN);
      rlimit tiny = savedLimit_;
      // Only the soft limit is lowered; with the hard limit unchanged, the old value can be put
      // back later.
      tiny.rlim_cur = 1;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
      expectedMessage_ = "disk I/O error";
    } else {
      ASSERT_EQ(sqlite3_open(file_.c_str(), &locker_), SQLITE_OK);
      // BEGIN IMMEDIATE takes the write lock at once without changing any data, so the store's own
      // writes find the database locked.
      ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
      expectedMessage_ = "database is locked";
    }
  }
  void EndFailure() {
    if (GetParam() == WriteFailure::DiskFull) {
      setrlimit(RLIMIT_FSIZE, &savedLimit_);
      signal(SIGXFSZ, oldHandler_);
    } else if (locker_) {
      sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(locker_);
      // Set to null so that the call from TearDown does not roll back and close the connection a
      // second time.
      locker_ = nullptr;
    }
  }
  void TearDown() override {
    // Lifts the failure even if an assertion ends the body after BeginFailure. The size limit
    // holds for the whole process and would otherwise reach later tests.
    EndFailure();
    PreferenceStoreTest::TearDown();
  }

  rlimit savedLimit_{};
  sighandler_t oldHandler_ = SIG_DFL;
  sqlite3* locker_ = nullptr;
  std::string expectedMessage_;
};

TEST_P(FailedWriteTest, LogsAndKeepsTheNewValueInMemory) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetInt("Coins", 5));
  ASSERT_TRUE(store.SetString("LastRewardTime", "before"));
  ASSERT_TRUE(store.SetInt("LadderTutorial", 1));

  LogCapture cap;
  BeginFailure();
  // The results are only stored here and checked after EndFailure, because the size limit would
  // also hit test output that goes to a file.
  const bool coins = store.SetInt("Coins", 9);
  const bool volume = store.SetFloat("Volume", 0.5f);
  const bool time = store.SetString("LastRewardTime", "after");
  const bool deleted = store.DeleteKey("LadderTutorial");
  EndFailure();

  EXPECT_FALSE(coins);
  EXPECT_FALSE(volume);
  EXPECT_FALSE(time);
  EXPECT_FALSE(deleted);
  const std::vector<std::string> expected = {
      "PreferenceStore: could not save key Coins: " + expectedMessage_,
      "PreferenceStore: could not save key Volume: " + expectedMessage_,
      "PreferenceStore: could not save key LastRewardTime: " + expectedMessage_,
      "PreferenceStore: could not delete key LadderTutorial: " + expectedMessage_};
  // One line for each failed call, in call order; the delete has its own wording.
  EXPECT_EQ(cap.Texts(LogLevel::Error), expected);
  // The game goes on with the new values for the rest of the run.
  EXPECT_EQ(store.GetInt("Coins"), 9);
  EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(store.GetString("LastRewardTime"), "after");
  // The delete counts in memory although the row is still in the file, as the reopened store shows
  // below.
  EXPECT_FALSE(store.HasKey("LadderTutorial"));

  // Once the cause is gone, writes reach the file again.
  EXPECT_TRUE(store.SetInt("Mode1Levels", 4));
  store.Close();
  // A later successful write saves only its own key. The failed ones are not caught up: the file
  // still has 5 for Coins, no Volume, and the LadderTutorial that was deleted in memory.
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Coins"), 5) << "the failed write never reached the file";
  EXPECT_EQ(reopened.GetString("LastRewardTime"), "before");
  EXPECT_FALSE(reopened.HasKey("Volume"));
  EXPECT_EQ(reopened.GetInt("LadderTutorial"), 1);
  EXPECT_EQ(reopened.GetInt("Mode1Levels"), 4);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedWriteTest,
                         ::testing::Values(WriteFailure::DiskFull,
                                           WriteFailure::LockedByAnotherProgram),
                         [](const auto& info) {
                           return info.param == WriteFailure::DiskFull ? "DiskFull"
                                                                       : "LockedByAnotherProgram";
                         });

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefused) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetFloat("Volume", 1.5f));
  // Loading rejects non-finite floats as well, so a stored one could not be read back. Refusal
  // therefore comes before memory is touched: an existing key keeps 1.5 and a new key is not
  // created.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    LogCapture cap;
    EXPECT_FALSE(store.SetFloat("Volume", bad));
    EXPECT_FALSE(store.SetFloat("Fresh", bad));
    EXPECT_EQ(cap.Texts(LogLevel::Error),
              (std::vector<std::string>{"PreferenceStore: refused non-finite float for key Volume",
                                        "PreferenceStore: refused non-finite float for key Fresh"}));
    EXPECT_EQ(store.GetFloat("Volume"), 1.5f);
    EXPECT_FALSE(store.HasKey("Fresh"));
  }
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetFloat("Volume"), 1.5f);
  EXPECT_FALSE(store.HasKey("Fresh"));
}

TEST_F(PreferenceStoreTest, SigkillDuringWriteStormLosesNoCommittedWrite) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child only writes; the parent keeps the reading end.
    close(fds[0]);
    fr::Log::SetConsole(false);
    PreferenceStore store(file_);
    for (int i = 0;; ++i) {
      // Three separate writes for each round, and && stops at the first failure. The index goes
      // into the pipe only after all three, so a reported number vouches for all of its keys.
      const bool ok = store.SetInt("storm" + std::to_string(i), i) &&
                      store.SetString("last", std::to_string(i)) &&
                      store.SetFloat("half", static_cast<float>(i) / 2.0f);
      // Reported only after every call returned committed.
      if (!ok || write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  // If the parent kept its copy of the writing end, the pipe would never report its end and the
  // draining loop after the kill would wait forever.
  close(fds[1]);
  std::vector<int> reported;
  int index = 0;
  // 400 reports ensure that the kill lands while the child is writing steadily and not while it is
  // still opening the store.
  while (reported.size() < 400 && read(fds[0], &index, sizeof index) == sizeof index)
    reported.push_back(index);
  // The child loops without end, so only the signal stops it. Reports already in the pipe survive
  // it and are collected next, since they too promise committed writes.
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  while (read(fds[0], &index, sizeof index) == sizeof index) reported.push_back(index);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A failed write makes the child exit with status 3, which must not be mistaken for the intended
  // kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer must die mid-storm, status " << status;
  ASSERT_GE(reported.size(), 400u);

  LogCapture cap;
  PreferenceStore store(file_);
  ASSERT_TRUE(store.IsOpen());
  // Recovering from the interrupted write is normal work for SQLite and must not be logged as
  // corruption.
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  for (int i : reported) ASSERT_EQ(store.GetInt("storm" + std::to_string(i), -1), i) << i;
  const int last = std::stoi(store.GetString("last", "-1"));
  // May be greater than the last report, because the kill can fall between a commit and the pipe
  // write that follows it; less would mean a lost write.
  EXPECT_GE(last, reported.back());
  EXPECT_GE(store.GetFloat("half", -1.0f), static_cast<float>(reported.back()) / 2.0f);
}

TEST_F(PreferenceStoreTest, TheContextStoreOpensOnTheDataDirAndFollowsOpenIn) {
  const fs::path dataDir = dir_ / "data";
  // The data folder is a process-wide setting, so it is set just before the first Of call, which
  // opens the store there.
  fr::Paths::SetDataDir(dataDir);
  AppContext app;
  PreferenceStore& store = PreferenceStore::Of(app);
  // Reset at once to show that the store keeps the path it was opened with and does not look the
  // folder up again.
  fr::Paths::SetDataDir({});
  EXPECT_EQ(store.File(), dataDir / "prefs.db") << "opened on the data folder at first use";
  EXPECT_TRUE(fs::exists(dataDir / "prefs.db"));

  PreferenceStore::OpenIn(app, file_);
  EXPECT_EQ(&PreferenceStore::Of(app), &store) << "references held by game code stay valid";
  EXPECT_EQ(store.File(), file_);
  store.SetInt("Coins", 77);
  PreferenceStore::OpenIn(app, dataDir / "prefs.db");
  // Switching files replaces the contents held in memory, so the 77 from the other file must not
  // show through.
  EXPECT_FALSE(store.HasKey("Coins"));
  PreferenceStore::OpenIn(app, file_);
  EXPECT_EQ(store.GetInt("Coins"), 77);
}

TEST_F(PreferenceStoreTest, WorldsOfOneContextShareTheStoreAndAFreshWorldHasItsOwn) {
  auto app = std::make_shared<AppContext>();
  PreferenceStore::OpenIn(*app, file_).SetInt("Coins", 5);
  World first(app);
  World second(app);
  EXPECT_EQ(&PreferenceStore::Of(first), &PreferenceStore::Of(second));
  EXPECT_EQ(PreferenceStore::Of(second).GetInt("Coins"), 5);

  // Has to come before the first Of(fresh), which opens that world's store in the data folder. The
  // last line resets it for the tests that follow.
  fr::Paths::SetDataDir(dir_ / "fresh");
  // A world made without a context gets one of its own, and with it a separate store.
  World fresh;
  EXPECT_NE(&PreferenceStore::Of(fresh), &PreferenceStore::Of(first));
  EXPECT_FALSE(PreferenceStore::Of(fresh).HasKey("Coins")) << "a fresh world is fresh state";
  fr::Paths::SetDataDir({});
}

TEST_F(PreferenceStoreTest, AddIntHoldsTheSumAtTheIntLimitsWithAWarning) {
  struct Case {
    int before;
    // Wider than the stored int, so the sum has to be limited without overflowing, even at the
    // ends of the long long range.
    long long amount;
    int held;
    bool warned;
  };
  // 2147483647 + 31 is held at 2147483647 with a warning, while 2147483637 + 10 lands exactly on
  // the maximum and gives none: only a sum that does not fit is reported.
  const Case cases[] = {
      {100, 31, 131, false},
      {INT_MAX, 31, INT_MAX, true},
      {INT_MAX - 10, 10, INT_MAX, false},
      {INT_MIN, -5, INT_MIN, true},
      {0, LLONG_MAX, INT_MAX, true},
      {0, LLONG_MIN, INT_MIN, true},
      {5, -5, 0, false},
  };
  PreferenceStore store(file_);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.amount));
    ASSERT_TRUE(store.SetInt("Coins", c.before));
    LogCapture cap;
    EXPECT_EQ(store.AddInt("Coins", c.amount), c.held);
    EXPECT_EQ(store.GetInt("Coins"), c.held);
    const std::vector<std::string> warning = {"PreferenceStore: Coins held at " + std::to_string(c.held) + ": " +
                                              std::to_string(c.before) + " + " + std::to_string(c.amount) +
                                              " does not fit"};
    EXPECT_EQ(cap.Texts(LogLevel::Warning), c.warned ? warning : std::vector<std::string>{});
  }
  store.Close();
  // The final case is 5 + -5, so 0 is expected in the file.
  EXPECT_EQ(PreferenceStore(file_).GetInt("Coins"), 0) << "the last sum reached the file";
  PreferenceStore fresh(file_);
  // Starts from the fallback of 3, and 3 + 7 gives 10.
  EXPECT_EQ(fresh.AddInt("Missing", 7, 3), 10) << "a missing key starts from the fallback";
}

TEST_F(PreferenceStoreTest, ADataFolderDeletedWhileRunningIsMadeAgainWithTheProgressHeld) {
  PreferenceStore store(file_);
  ASSERT_TRUE(store.SetInt("Coins", 500));
  ASSERT_TRUE(store.SetString("Name", "kept"));
  // The system allows an open file to be deleted, so the store still holds a working connection to
  // a file that no longer has a name. It has to notice this itself, or later writes would vanish.
  fs::remove_all(file_.parent_path());
  LogCapture cap;
  // The write after the loss rebuilds the file from everything in memory, which is how Coins gets
  // back without being set again.
  EXPECT_TRUE(store.SetInt("Mode1Levels", 2));
  // Also goes to the rebuilt file, and adds no second error line.
  EXPECT_TRUE(store.DeleteKey("Name"));
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            std::vector<std::string>{"PreferenceStore: save file " + file_.string() +
                                     " disappeared while running; made it again with the progress held in memory"});
  store.Close();
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Coins"), 500);
  EXPECT_EQ(reopened.GetInt("Mode1Levels"), 2);
  EXPECT_FALSE(reopened.HasKey("Name"));
}

TEST_F(PreferenceStoreTest, ASaveFileThatCannotBeWrittenAtStartIsReadAndKeptInMemory) {
  {
    PreferenceStore store(file_);
    ASSERT_TRUE(store.SetInt("Coins", 500));
  }
  const std::string before = ReadBytes(file_);
  // A full disk: every file write fails with EFBIG, even for root.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 1;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  LogCapture cap;
  // Opened while writing is impossible: the store must still read the 500 and then switch to
  // read-only instead of treating the file as corrupt.
  PreferenceStore store(file_);
  const bool coinsSaved = store.SetInt("Coins", 600);
  // Put back before the checks, so that neither test output nor the final reopen runs under the
  // limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(store.IsReadOnly());
  EXPECT_FALSE(coinsSaved);
  EXPECT_EQ(store.GetInt("Coins"), 600) << "the game goes on with the new value";
  const auto errors = cap.Texts(LogLevel::Error);
  // The failed SetInt adds no line of its own; the warning given at opening covers it.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  // Only the start and the end of the message are compared, leaving the reason in brackets open.
  // rfind with position 0 returns 0 only if the text begins with the prefix.
  EXPECT_EQ(errors[0].rfind("PreferenceStore: save file " + file_.string() + " cannot be written (", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("); playing on with the saved progress, but progress will not be saved"), std::string::npos);
  store.Close();
  EXPECT_EQ(PreferenceStore(file_).GetInt("Coins"), 500) << "the saved progress is intact";
}

}  // namespace
