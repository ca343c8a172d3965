#pragma once
// Settings: designer/operator values outside the code (link addresses, account ids, service switches).
// Read from settings.json in the config folder; tests and command-line flags set values in memory.
// The application holds one in its AppContext; a fresh world or context starts with none set.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace fr {

class AppContext;
class World;

class Settings {
 public:
  // The settings of the world's application context, empty until something loads or sets them.
  static Settings& Of(World& world);
  static Settings& Of(AppContext& app);
  // The same settings, shared, for a service that outlives the call.
  static std::shared_ptr<Settings> SharedOf(AppContext& app);

  // Loads a JSON object of key -> value; a missing file is no error. A malformed file logs
  // "Settings file <path> is malformed: <reason>" and keeps the values already held.
  // A file that is not a regular file, larger than 1 MiB or nested deeper than kMaxJsonDepth is
  // malformed in the same way.
  bool LoadFile(const std::filesystem::path& file);
  // As LoadFile, from the file's text; `name` stands for the file in the message.
  bool LoadText(const std::string& text, const std::string& name);
  // Replaces nothing already set in memory by Set(); file values fill in the rest.
  void Set(const std::string& key, nlohmann::json value);
  // Sets the value and writes it into the settings file last given to LoadFile (or SetFile),
  // keeping every other entry of that file. The file is replaced whole or not at all (written
  // beside it, then renamed). A file that exists but is malformed is left as it is: the value
  // holds for this run and "Settings file <path> is malformed; <key> is kept for this run only"
  // is logged. False when nothing was written.
  bool Persist(const std::string& key, nlohmann::json value);
  // The file Persist writes; LoadFile sets it too.
  void SetFile(const std::filesystem::path& file) { file_ = file; }
  const std::filesystem::path& file() const { return file_; }
  void Clear();

  // A missing key or a value of another type reads as the fallback.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool GetBool(const std::string& key, bool fallback) const;
  int GetInt(const std::string& key, int fallback) const;
  double GetDouble(const std::string& key, double fallback) const;
  bool Has(const std::string& key) const { return values_.contains(key); }
  // Goes up by one at every Set, Persist, load or Clear, so a reader can tell when to look again.
  uint64_t revision() const { return revision_; }
  // The raw value, or null when missing.
  nlohmann::json Get(const std::string& key) const;

  // Largest settings file read, in bytes.
  static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

 private:
  std::map<std::string, nlohmann::json> values_;
  std::filesystem::path file_;
  uint64_t revision_ = 0;
};

}  // namespace fr
