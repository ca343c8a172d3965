#pragma once
// Shared by the service simulator tests: a private data and state folder per test, and readers.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Paths.h"
#include "engine/data/Settings.h"

namespace fr::test {

// Points the data and state folders at a fresh temporary folder; undoes it (and the listed
// settings) when it goes away.
class ServiceFolder {
 public:
  explicit ServiceFolder(std::initializer_list<const char*> settings = {}) : settings_(settings) {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("fr_services_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
    std::filesystem::create_directories(root_);
    Paths::SetDataDir(root_ / "data");
    Paths::SetStateDir(root_ / "state");
    ClearSettings();
  }
  ~ServiceFolder() {
    ClearSettings();
    Paths::SetDataDir({});
    Paths::SetStateDir({});
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ServiceFolder(const ServiceFolder&) = delete;
  ServiceFolder& operator=(const ServiceFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path state() const { return root_ / "state"; }
  std::filesystem::path analyticsFile() const { return data() / "analytics.jsonl"; }

 private:
  void ClearSettings() {
    for (const char* key : settings_) Settings::Get().Set(key, nullptr);
  }
  std::filesystem::path root_;
  std::vector<const char*> settings_;
};

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Each line of the file parsed as JSON; a line that does not parse reads as a discarded value.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
  return lines;
}

}  // namespace fr::test
