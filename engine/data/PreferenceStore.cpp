/*
 * Keeps typed preferences in a memory map and writes each change through to an SQLite table. Reads
 * are answered from the map alone; the database is read only while opening, when CheckAndLoad
 * verifies the file and LoadRows fills the map. Setters go through Upsert and Commit first and
 * then Remember, so a value is held in memory even if saving failed. A null db_ means memory-only
 * operation, which is how failed opens and read-only loads end up. Before a write outside a
 * transaction, EnsureFileStillThere compares the file on disk with the one that was opened and
 * rebuilds it from the map if they differ.
 */
#include "engine/data/PreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"

namespace fr {
namespace {

// How long a write waits for another program (e.g. the prefs tool) holding the save file's lock.
constexpr int kBusyTimeoutMs = 200;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with. LoadRows relies on that when it compares the storage class with the type column.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
    " WITHOUT ROWID";
// LoadRows reads these columns by position: 0 is the key, 1 the type and 2 the value.
constexpr const char* kSelectSql = "SELECT key, type, value FROM prefs";
// A conflict replaces the type along with the value, which lets a key change from, say, int to
// string in one statement.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

bool IsCorruption(int rc) {
  // Extended result codes keep the primary code in the low byte. SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff gives 11, which is SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The length comes from SQLite rather than from a terminator, so text with embedded zero bytes
// survives. A NULL column gives an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

// Binds text without copying; the view must stay alive until the statement has run.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A default string_view has a null data pointer, which SQLite would bind as NULL instead of
  // empty text; the key column would then reject it.
  sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  // Looks at the link itself, so a dangling symlink still counts as a name in use.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Renames without replacing an existing target; falls back to a plain rename where the file
// system cannot do that (the caller has already checked the target is free).
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string& error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL and ENOSYS mean that the file system or kernel lacks the no-replace flag. Other errors,
  // such as EEXIST for a taken target, must not reach the plain rename, which would overwrite.
  if (errno == EINVAL || errno == ENOSYS) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  }
  error = "could not rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
  return false;
}

// A URI naming the file as immutable: SQLite reads it without locks, journal or side files.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  const std::string path = std::filesystem::absolute(file).string();
  for (const char c : path) {
    // These characters have a meaning of their own in a URI and would cut the path short or change
    // it. For example, /saves/a#1.db becomes file:/saves/a%231.db?immutable=1.
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

const char* PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  // Reached only by a value outside the enumerators.
  return "int";
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file) { Open(file); }

PreferenceStore::~PreferenceStore() { ReleaseDb(); }

std::filesystem::path PreferenceStore::DefaultFile() { return Paths::DataDir() / kFileName; }

bool PreferenceStore::Open(const std::filesystem::path& file) {
  Close();
  file_ = file;
  std::string error;
  // TryOpen leaves its handle open when it fails, so each failure path below calls ReleaseDb. That
  // order also matters for moving the file aside, which happens after the handle is let go.
  OpenResult result = TryOpen(error);
  if (result == OpenResult::Corrupt) {
    // Closing must not checkpoint or delete the damaged file's WAL: both are moved aside as found.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ReleaseDb();
    values_.clear();
    std::filesystem::path moved;
    std::string moveError;
    if (!MoveAside(moved, moveError)) {
      Log::Error("PreferenceStore: save file " + file_.string() +
                 " is corrupt and could not be moved aside: " + moveError +
                 "; progress is kept in memory only");
      return false;
    }
    Log::Error("PreferenceStore: save file " + file_.string() + " is corrupt; moved to " +
               moved.string());
    // The damaged file is out of the way, so this creates a fresh one. There is no second move:
    // any failure now, corruption included, goes to the error handling below.
    result = TryOpen(error);
  }
  if (result != OpenResult::Ok) {
    ReleaseDb();
    values_.clear();
    std::error_code ec;
    std::string readError;
    // Only a plain failure on an existing regular file is worth reading. On success
    // ReadWithoutWriting has filled values_ and set readOnly_, yet Open still returns false
    // because nothing will be saved.
    if (result == OpenResult::Failed && std::filesystem::is_regular_file(file_, ec) && ReadWithoutWriting(readError)) {
      Log::Error("PreferenceStore: save file " + file_.string() + " cannot be written (" + error +
                 "); playing on with the saved progress, but progress will not be saved");
      return false;
    }
    Log::Error("PreferenceStore: could not open save file " + file_.string() + ": " + error +
               "; progress is kept in memory only");
    return false;
  }
  // Done after opening, because the file may have been created just now and has no identity before
  // that.
  RememberFileIdentity();
  return true;
}

bool PreferenceStore::OpenForReading(const std::filesystem::path& file, std::string& error) {
  Close();
  file_ = file;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    error = "does not exist";
    return false;
  }
  return ReadWithoutWriting(error);
}

// Loads the values through a short-lived read-only connection. Each attempt starts from an empty
// map and releases the handle before returning, so db_ is null afterwards and later writes stay in
// memory.
bool PreferenceStore::ReadWithoutWriting(std::string& error) {
  auto attempt = [&](const std::string& name, int flags) {
    values_.clear();
    OpenResult result = OpenResult::Failed;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      if (IsCorruption(rc)) result = OpenResult::Corrupt;
    } else {
      sqlite3_busy_timeout(db_, kBusyTimeoutMs);
      result = CheckAndLoad(error);
    }
    // Closing the last connection can otherwise checkpoint the WAL into the main file and delete
    // it, which would change files that this path must leave alone.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ReleaseDb();
    return result;
  };
  // Without a WAL side file the file alone holds every committed write: read it as fixed, which
  // makes no side files. With one (a writer may be running), read through it; should its
  // shared-memory file be out of reach (full or read-only disk) and the WAL empty, read as fixed.
  std::error_code ec;
  const std::filesystem::path wal = file_.string() + "-wal";
  const bool hasWal = std::filesystem::exists(wal, ec);
  OpenResult result = hasWal ? attempt(file_.string(), 0) : attempt(ImmutableUri(file_), SQLITE_OPEN_URI);
  // An immutable read ignores the WAL, so it is allowed only when that file holds nothing. If the
  // size cannot be read, file_size returns its maximum value, not 0, and no retry happens.
  if (hasWal && result == OpenResult::Failed && std::filesystem::file_size(wal, ec) == 0)
    result = attempt(ImmutableUri(file_), SQLITE_OPEN_URI);
  if (result != OpenResult::Ok) {
    values_.clear();
    if (result == OpenResult::Corrupt) error = "is corrupt: " + error;
    return false;
  }
  readOnly_ = true;
  return true;
}

void PreferenceStore::RememberFileIdentity() {
  struct stat st {};
  if (::stat(file_.c_str(), &st) == 0) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
  }
}

bool PreferenceStore::EnsureFileStillThere() {
  struct stat st {};
  // Device and inode together identify a file. A deleted file makes stat fail, and a different
  // file put at the same path shows another inode or device.
  if (::stat(file_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) return true;
  // The save file (or its folder) went away while running: writes would land in a deleted file.
  // Make a new one and put the progress held in memory into it.
  Map held = std::move(values_);
  ReleaseDb();
  std::string error;
  const OpenResult result = TryOpen(error);
  // TryOpen fills values_ from whatever it finds at the path. Putting the held map back discards
  // that, so the progress in memory wins.
  values_ = std::move(held);
  if (result != OpenResult::Ok) {
    ReleaseDb();
    Log::Error("PreferenceStore: save file " + file_.string() + " disappeared while running and could not be made again (" +
               error + "); progress is kept in memory only");
    return false;
  }
  RememberFileIdentity();
  // One transaction makes the rewrite all or nothing. It also turns autocommit off, which keeps
  // the Upsert calls below from entering this method again.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // After the first failure no further Upsert runs. This matters because Commit has rolled back by
  // then and autocommit is on again.
  for (const auto& [key, value] : values_) ok = ok && Upsert(key, value);
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Covers a COMMIT that failed and left the transaction open; a failed Upsert has already been
  // rolled back inside Commit.
  if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Log::Error("PreferenceStore: save file " + file_.string() + " disappeared while running; " +
             (ok ? "made it again with the progress held in memory" : "could not write the progress held in memory"));
  return ok;
}

// Creates the folders, opens the file for writing, loads it and prepares the three write
// statements. Callers must call ReleaseDb on any result other than Ok, since db_ and some
// statements may already be set.
PreferenceStore::OpenResult PreferenceStore::TryOpen(std::string& error) {
  // A bare file name has no parent, and there is no folder to create for it.
  if (file_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
      error = "could not create folder " + file_.parent_path().string() + ": " + ec.message();
      return OpenResult::Failed;
    }
  }
  int rc = sqlite3_open_v2(file_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](int code) {
    // A handle usually exists even when opening failed and carries the detailed message; without
    // one, only the generic text for the code is available.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // The first statement reads the header: a file that is not a database fails here.
  if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  // A file the system opened read-only cannot hold progress: let Open fall back to reading it.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return OpenResult::Failed;
  }
  OpenResult result = OpenResult::Ok;

  if ((result = CheckAndLoad(error)) != OpenResult::Ok) return result;
  if ((rc = sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
          SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db_, kDeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr)) !=
          SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db_, kDeleteAllSql, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                               nullptr)) != SQLITE_OK) {
    // The rows were loaded before the statements were prepared, so they are dropped to avoid a
    // failed open that leaves values behind.
    values_.clear();
    return fail(rc);
  }
  return OpenResult::Ok;
}

// Shared by the writable and the read-only open. It verifies the whole file before touching any
// row, and separates Corrupt, which makes Open move the file aside, from Failed, which leaves it
// in place.
PreferenceStore::OpenResult PreferenceStore::CheckAndLoad(std::string& error) {
  int rc = SQLITE_OK;
  auto fail = [&](int code) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  // Damage past the header only shows when the pages are read; the file is small, so check it all.
  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK)
    return fail(rc);
  std::string verdict;
  int rows = 0;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    // quick_check gives a single row saying ok for a sound file and otherwise one row per problem.
    // The first row is kept for the message and the count tells the cases apart.
    if (rows++ == 0) verdict = ColumnText(check, 0);
  }
  sqlite3_finalize(check);
  // The check itself did not finish, for instance because of a lock. That says nothing about
  // damage, so the code decides between Failed and Corrupt.
  if (rc != SQLITE_DONE) return fail(rc);
  if (rows != 1 || verdict != "ok") {
    error = "integrity check failed: " + verdict;
    return OpenResult::Corrupt;
  }

  // A read-only look at a file that never had the table (an empty database) finds no keys.
  if (!sqlite3_db_readonly(db_, "main")) {
    if ((rc = sqlite3_exec(db_, kCreateSql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  }

  sqlite3_stmt* select = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, kSelectSql, -1, &select, nullptr)) != SQLITE_OK) {
    // On a writable file the table was created just above, so a missing table is an error there.
    // Here it means no saved keys, and the map stays empty.
    if (sqlite3_db_readonly(db_, "main") == 1 && std::string(sqlite3_errmsg(db_)).rfind("no such table", 0) == 0)
      return OpenResult::Ok;
    return fail(rc);
  }
  LoadRows(select);
  // LoadRows returns nothing, so a step that failed midway shows up only here: sqlite3_finalize
  // returns that error. The partly filled map is then cleared rather than passed off as complete
  // progress.
  rc = sqlite3_errcode(db_);
  const bool loaded = sqlite3_finalize(select) == SQLITE_OK;
  if (!loaded) {
    values_.clear();
    return fail(rc);
  }
  return OpenResult::Ok;
}

void PreferenceStore::LoadRows(sqlite3_stmt* select) {
  while (sqlite3_step(select) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    const std::string type = ColumnText(select, 1);
    // Read before any sqlite3_column_* call on the value, because the reported type is undefined
    // once a conversion has taken place.
    const int storage = sqlite3_column_type(select, 2);
    // A row this program cannot read is reported and left in the file untouched.
    auto ignore = [&](const std::string& reason) {
      Log::Error("PreferenceStore: ignored key " + key + " in " + file_.string() + ": " + reason);
    };
    if (type == "int") {
      const sqlite3_int64 v = sqlite3_column_int64(select, 2);
      // A label of int does not guarantee a fitting value. A stored 3000000000 exceeds INT_MAX,
      // 2147483647, and is ignored instead of being cut to 32 bits.
      if (storage != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) {
        ignore("stored value is not a 32-bit int");
        continue;
      }
      values_.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
    } else if (type == "float") {
      const double v = sqlite3_column_double(select, 2);
      // A whole number is accepted too, so a stored integer 3 loads as 3.0f. A double such as 1e39
      // is beyond FLT_MAX, and converting it to float would be undefined.
      if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) || !std::isfinite(v) ||
          std::fabs(v) > FLT_MAX) {
        ignore("stored value is not a finite float");
        continue;
      }
      values_.insert_or_assign(std::move(key), Value(static_cast<float>(v)));
    } else if (type == "string") {
      if (storage != SQLITE_TEXT) {
        ignore("stored value is not a string");
        continue;
      }
      values_.insert_or_assign(std::move(key), Value(ColumnText(select, 2)));
    } else {
      ignore("unknown type " + type);
    }
  }
}

bool PreferenceStore::MoveAside(std::filesystem::path& moved, std::string& error) const {
  const std::string base = file_.string();
  std::string target;
  for (int n = 1;; ++n) {
    target = base + ".corrupt-" + std::to_string(n);
    // One number must be free for all three names, so that the damaged set stays together. If only
    // prefs.db.corrupt-1-wal exists, the set still moves on to number 2.
    if (!Exists(target) && !Exists(target + "-wal") && !Exists(target + "-shm")) break;
  }
  if (!RenameNoReplace(base, target, error)) return false;
  // The side files belong to the damaged file; left here they would be applied to the fresh one.
  for (const char* side : {"-wal", "-shm"}) {
    // The suffix stays at the end, as in prefs.db.corrupt-2-wal, so SQLite still pairs the side
    // files with the moved database.
    if (Exists(base + side) && !RenameNoReplace(base + side, target + side, error)) return false;
  }
  moved = target;
  return true;
}

// Statements are finalized before the connection closes. Null pointers are harmless to finalize
// and everything is reset to null, so repeated calls do nothing. The values in memory are left
// alone.
void PreferenceStore::ReleaseDb() {
  for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PreferenceStore::Close() {
  ReleaseDb();
  values_.clear();
  readOnly_ = false;
}

// Runs a statement whose parameters are already bound. Outside a transaction, a finished step has
// also committed; inside the one in EnsureFileStillThere it only adds to the pending work.
bool PreferenceStore::Commit(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) {
    // A statement that has been stepped refuses new bindings until it is reset, so both outcomes
    // reset it for the next write.
    sqlite3_reset(stmt);
    return true;
  }
  // Copied at once, because later calls on the connection may overwrite SQLite's message buffer.
  std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(stmt);
  // A failed statement normally rolls itself back; make sure no transaction stays open.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  std::string text = "PreferenceStore: could not ";
  text += what;
  text += key;
  text += ": ";
  text += message;
  Log::Error(text);
  return false;
}

bool PreferenceStore::Upsert(std::string_view key, const Value& value) {
  if (!db_) return false;
  // The file check may replace the connection and its statements, so it has to come before any
  // binding. Inside a transaction it is skipped.
  if (sqlite3_get_autocommit(db_) && !EnsureFileStillThere()) return false;
  BindText(upsert_, 1, key);
  // The variant's alternatives stand in the same order as the PrefType enumerators, which is what
  // makes this cast valid. The names are string literals, so binding them without a copy is fine.
  sqlite3_bind_text(upsert_, 2, PrefTypeName(static_cast<PrefType>(value.index())), -1,
                    SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Float to double is exact, so converting back in LoadRows returns the same float.
    sqlite3_bind_double(upsert_, 3, *f);
  } else {
    BindText(upsert_, 3, std::get<std::string>(value));
  }
  return Commit(upsert_, "save key ", key);
}

void PreferenceStore::Remember(std::string_view key, Value&& value) {
  // The map's transparent hash allows lookup by string_view; a std::string key is built only when
  // the key is new.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (value.index() == 2 && it->second.index() == 2) {
    // Index 2 is the string alternative. The two strings trade buffers, and the old text goes away
    // with the caller's value.
    std::get<std::string>(it->second).swap(std::get<std::string>(value));
  } else {
    it->second = std::move(value);
  }
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  Value v(value);
  const bool saved = Upsert(key, v);
  Remember(key, std::move(v));
  return saved;
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, and LoadRows would ignore such a row on the next load.
  if (!std::isfinite(value)) {
    Log::Error("PreferenceStore: refused non-finite float for key " + std::string(key));
    return false;
  }
  Value v(value);
  const bool saved = Upsert(key, v);
  Remember(key, std::move(v));
  return saved;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Value v(std::in_place_type<std::string>, value);
  // The write must come before Remember, because the statement binds the text inside v without
  // copying it and Remember takes that text away.
  const bool saved = Upsert(key, v);
  Remember(key, std::move(v));
  return saved;
}

int PreferenceStore::AddInt(std::string_view key, long long amount, int fallback) {
  const int before = GetInt(key, fallback);
  // Limiting the amount to half the long long range keeps the addition from overflowing. The limit
  // is still far beyond any int, so the clamp below gives the same result.
  const long long sum = static_cast<long long>(before) + std::clamp<long long>(amount, LLONG_MIN / 2, LLONG_MAX / 2);
  // With 2147483000 held and 1000 added, the sum 2147484000 is held at 2147483647 and the warning
  // is logged.
  int held = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  if (held != sum)
    Log::Warning("PreferenceStore: " + std::string(key) + " held at " + std::to_string(held) + ": " +
                 std::to_string(before) + " + " + std::to_string(amount) + " does not fit");
  SetInt(key, held);
  return held;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // There is no conversion between types: an int 3 read through GetFloat gives the fallback, not
  // 3.0f.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::DeleteKey(std::string_view key) {
  bool saved = false;
  // delete_ is used only after the file check, which may have prepared it anew on another
  // connection.
  if (db_ && EnsureFileStillThere() && db_) {
    BindText(delete_, 1, key);
    saved = Commit(delete_, "delete key ", key);
  }
  // Memory drops the key whether or not the file did; a false result tells the caller that the
  // file did not confirm the deletion.
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return saved;
}

bool PreferenceStore::DeleteAll() {
  // The operands run left to right, so deleteAll_ is read after the file check may have replaced
  // it. Without a save file the result is false, but the map is still cleared.
  const bool saved = db_ && EnsureFileStillThere() && db_ && Commit(deleteAll_, "delete all keys in ", file_.string());
  values_.clear();
  return saved;
}

std::optional<PrefEntry> PreferenceStore::Entry(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return PrefEntry{it->first, it->second};
}

std::vector<PrefEntry> PreferenceStore::Keys() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(PrefEntry{key, value});
  // The map has no useful order of its own, so sorting keeps listings stable from one call to the
  // next.
  std::sort(out.begin(), out.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return out;
}

PreferenceStore& PreferenceStore::OpenIn(AppContext& app, const std::filesystem::path& file) {
  PreferenceStore& store = app.GetOr<PreferenceStore>([] { return std::make_shared<PreferenceStore>(); });
  // Runs for an existing store too, dropping its values and loading the given file. The result is
  // not passed on: after a failed open the caller still gets a store that works in memory.
  store.Open(file.empty() ? DefaultFile() : file);
  return store;
}

}  // namespace fr
