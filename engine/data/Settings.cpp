/*
 * Holds JSON values by key in memory, fills them from a file and writes single entries back.
 * LoadFile reads the text and hands it to LoadText, which adds only keys not yet held, so a value
 * already in memory wins over the file. Persist goes the other way and merges one entry into what
 * the file holds at that moment.
 */
#include "engine/data/Settings.h"

#include <fstream>

#include "engine/core/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"

namespace fr {

Settings& Settings::Of(World& world) { return Of(world.app()); }

Settings& Settings::Of(AppContext& app) {
  if (Settings* settings = app.Find<Settings>()) return *settings;
  return app.Install(std::make_shared<Settings>());
}

std::shared_ptr<Settings> Settings::SharedOf(AppContext& app) {
  // Called for its side effect: it installs the settings if the context has none yet, so the
  // lookup below finds them.
  Of(app);
  return app.FindShared<Settings>();
}

bool Settings::LoadFile(const std::filesystem::path& file) {
  // Remembered before any check, so that Persist has a target even when the file is missing or
  // fails to load.
  file_ = file;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::string text, error;
  if (!ReadTextFile(file, text, error, MaxFileBytes)) {
    Log::Error("Settings file " + file.string() + " is malformed: " + error);
    return false;
  }
  return LoadText(text, file.string());
}

bool Settings::LoadText(const std::string& text, const std::string& name) {
  nlohmann::json doc;
  std::string error;
  if (!ParseJsonText(text, doc, error, false)) {
    Log::Error("Settings file " + name + " is malformed: " + error);
    return false;
  }
  if (!doc.is_object()) {
    Log::Error("Settings file " + name + " is malformed: not a JSON object");
    return false;
  }
  for (auto& [key, value] : doc.items()) values_.emplace(key, value);  // emplace keeps in-memory values
  // Raised even if every key was already held and nothing changed.
  ++revision_;
  return true;
}

void Settings::Set(const std::string& key, nlohmann::json value) {
  values_[key] = std::move(value);
  ++revision_;
}

void Settings::Clear() {
  values_.clear();
  ++revision_;
}

// A stored null and a missing key look the same here; Has tells them apart.
nlohmann::json Settings::Get(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() ? it->second : nlohmann::json();
}

bool Settings::Persist(const std::string& key, nlohmann::json value) {
  // Copied, not moved, because the value is needed again for the document below. Storing it first
  // keeps it for this run when a later step fails.
  values_[key] = value;
  ++revision_;
  if (file_.empty()) return false;
  nlohmann::json doc = nlohmann::json::object();
  std::error_code ec;
  // The entry is merged into the file's own content, not into values_, so values set only in
  // memory do not leak into the file.
  if (std::filesystem::exists(file_, ec)) {
    std::string text, error;
    if (!ReadTextFile(file_, text, error, MaxFileBytes) || !ParseJsonText(text, doc, error, false) ||
        !doc.is_object()) {
      Log::Error("Settings file " + file_.string() + " is malformed; " + key + " is kept for this run only");
      return false;
    }
  }
  doc[key] = std::move(value);
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::filesystem::path temp = file_.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    // Flushing brings out write errors such as a full disk while the old file is still in place.
    if (!out.flush()) {
      Log::Error("Settings file " + file_.string() + " could not be written; " + key + " is kept for this run only");
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The inner block has closed the stream by now, so the complete text is in the temporary file
  // before it takes the real name.
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    Log::Error("Settings file " + file_.string() + " could not be written (" + ec.message() + "); " + key +
               " is kept for this run only");
    // Must follow the log call, since remove overwrites ec.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return (it != values_.end() && it->second.is_string()) ? it->second.get<std::string>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  return (it != values_.end() && it->second.is_boolean()) ? it->second.get<bool>() : fallback;
}

// A number written with a fraction part, such as 3.0, is not an integer in JSON terms and gives
// the fallback; GetDouble accepts both 3 and 3.0.
int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return (it != values_.end() && it->second.is_number_integer()) ? it->second.get<int>() : fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  return (it != values_.end() && it->second.is_number()) ? it->second.get<double>() : fallback;
}

}  // namespace fr
