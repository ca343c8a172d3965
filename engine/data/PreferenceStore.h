#pragma once
// Saved progress: ints, floats and strings by key, kept in an SQLite save file and mirrored in memory.
//
// Durability: the file runs in WAL journal mode with synchronous=NORMAL. A write that returned
// true is in the operating system's hands before the call returns, so it survives the process
// being killed (even SIGKILL) or crashing; a power loss or kernel crash may drop the latest
// writes but never corrupts the file. A write waits at most 0.2 s for another program holding
// the file's lock, then fails like any other write. Not thread-safe: use one store from one
// thread at a time.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/AppContext.h"
#include "engine/core/World.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fr {

enum class PrefType { Int, Float, String };

// "int", "float" or "string": the names the save file and the prefs tool use.
const char* PrefTypeName(PrefType type);

// One saved key with its type and value, as listed by PreferenceStore::Keys().
struct PrefEntry {
  std::string key;
  std::variant<int, float, std::string> value;

  PrefType Type() const { return static_cast<PrefType>(value.index()); }
};

class PreferenceStore {
 public:
  // Name of the save file inside Paths::DataDir().
  static constexpr const char* kFileName = "prefs.db";

  // A store with no save file: values live in memory only until Open() succeeds.
  PreferenceStore();
  // Same as PreferenceStore() followed by Open(file).
  explicit PreferenceStore(const std::filesystem::path& file);
  // Closes the save file; every write that returned true is already in it.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Drops the values held, then opens (creating it and its folders) the save file and loads every
  // key. A corrupt file or one that is not a database is moved aside to <file>.corrupt-<N> (smallest
  // free N, with its -wal/-shm side files) and progress starts fresh. Returns false, with an error
  // logged, when no save file backs the store; the store then keeps values in memory only.
  // A save file that exists but cannot be written (read-only folder or file system, full disk) is
  // read instead: its progress stays in memory, IsReadOnly() is true, Open returns false and one
  // error says that progress will not be saved.
  bool Open(const std::filesystem::path& file);
  // Loads every key of an existing save file and changes no file (no folder, journal or move
  // aside), then lets go of it: later writes stay in memory. False with the reason in `error`
  // ("does not exist", "is corrupt: ...", the database's message).
  bool OpenForReading(const std::filesystem::path& file, std::string& error);
  // True when the values were read from a save file that this store does not write.
  bool IsReadOnly() const { return readOnly_; }
  // Paths::DataDir()/prefs.db, evaluated now.
  static std::filesystem::path DefaultFile();
  // Releases the save file and clears every value held.
  void Close();
  // True while a save file backs the store.
  bool IsOpen() const { return db_ != nullptr; }
  // The file given to the last Open(); empty before.
  const std::filesystem::path& File() const { return file_; }

  // Each write replaces the key whatever type it had. The value is readable at once; the return
  // is true only when it was also committed to the save file (a failure logs an error naming the
  // key, and the value is kept in memory for the rest of the run). Without a save file (Open()
  // failed and logged why) writes return false and log nothing more.
  bool SetInt(std::string_view key, int value);
  // Refuses NaN and infinities: logs an error, stores nothing and returns false.
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Adds `amount` to the int under `key` (missing or another type reads as `fallback`) and saves
  // it; a sum beyond the int range is held at the limit with the warning
  // "PreferenceStore: <key> held at <limit>: <value> + <amount> does not fit". Returns the value held.
  int AddInt(std::string_view key, long long amount, int fallback = 0);

  // A missing key, or one written with another type, reads as the fallback. Lookups never
  // allocate; only GetString's returned copy does.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  // Removes the key (nothing happens for a missing key); true when the save file agrees.
  bool DeleteKey(std::string_view key);
  // Removes every key, in memory and in the save file; true when the save file agrees.
  bool DeleteAll();
  // The key with its type and value; nullopt when the key is missing.
  std::optional<PrefEntry> Entry(std::string_view key) const;
  // Every key with its type and value, sorted by key.
  std::vector<PrefEntry> Keys() const;

  // The store of the world's application context, opened on DefaultFile() at the first call.
  static PreferenceStore& Of(World& world) { return Of(world.app()); }
  static PreferenceStore& Of(AppContext& app) {
    if (PreferenceStore* store = app.Find<PreferenceStore>()) return *store;
    return OpenIn(app, DefaultFile());
  }
  // Opens the context's store on the file (empty: DefaultFile()), made first when the context
  // has none; references to the store stay valid.
  static PreferenceStore& OpenIn(AppContext& app, const std::filesystem::path& file = {});

 private:
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  enum class OpenResult { Ok, Corrupt, Failed };
  OpenResult TryOpen(std::string& error);
  OpenResult CheckAndLoad(std::string& error);
  bool ReadWithoutWriting(std::string& error);
  void RememberFileIdentity();
  bool EnsureFileStillThere();
  bool MoveAside(std::filesystem::path& moved, std::string& error) const;
  void LoadRows(sqlite3_stmt* select);
  void ReleaseDb();
  bool Commit(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
  bool Upsert(std::string_view key, const Value& value);
  void Remember(std::string_view key, Value&& value);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  Map values_;
  bool readOnly_ = false;
  // Identity of the open save file, to notice it being deleted or replaced while running.
  unsigned long long device_ = 0;
  unsigned long long inode_ = 0;
};

}  // namespace fr
