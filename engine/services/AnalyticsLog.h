#pragma once
// Where the local service simulators put what they would send: one JSON object per line appended
// to Paths::DataDir()/"analytics.jsonl" (flushed after each line) and the same records in memory.
// A line reads {"service": ..., "name": ..., "params": {...}, "time": "<ISO 8601 UTC>"}, the time
// taken from the world's wall clock. Main thread only.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WorldSystem.h"

namespace fr {

class AnalyticsLog final : public WorldSystem {
 public:
  // One record; params keep the order in which they were given.
  struct Record {
    std::string service;
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    std::string time;
  };

  // Name of the file inside the data folder.
  static constexpr const char* FileName = "analytics.jsonl";
  // Records kept in memory; older ones are dropped from memory (never from the file).
  static constexpr std::size_t MemoryLimit = 10000;

  // The world's log, created on first use. First use must not happen inside the world's system
  // steps (Services::Install creates every simulator up front).
  static AnalyticsLog& Of(World& world);
  // Writes to the data folder of this moment.
  explicit AnalyticsLog(World& world);
  ~AnalyticsLog() override;
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // Appends one record to memory and one line to the file. A file that cannot be opened or written
  // logs "Analytics log <path> cannot be written: <reason>; records are kept in memory only" once
  // per path; the record is kept in memory all the same.
  void Append(const std::string& service, const std::string& name,
              nlohmann::ordered_json params = nlohmann::ordered_json::object());

  // Records in the order they were appended (at most MemoryLimit).
  const std::deque<Record>& Records() const { return records_; }
  // Records of one service, in order.
  std::vector<Record> RecordsOf(std::string_view service) const;
  // Records with this name, of any service.
  int Count(std::string_view name) const;
  // Records with this service and name.
  int Count(std::string_view service, std::string_view name) const;
  // The latest record of the service with the name, or nullptr.
  const Record* Last(std::string_view service, std::string_view name) const;
  // Forgets the records in memory; the file keeps its lines.
  void ClearMemory() { records_.clear(); }

  const std::filesystem::path& File() const { return file_; }
  // Later records go to `file` (the current one is closed).
  void SetFile(const std::filesystem::path& file);

 private:
  void WriteLine(const std::string& line);
  // False when the open file is no longer the one at file_ (deleted or replaced).
  bool StillAtItsPath() const;

  World& world_;
  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  bool reported_ = false;  // the write failure of file_ was logged
  std::deque<Record> records_;
};

}  // namespace fr
