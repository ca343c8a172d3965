/*
 * Keeps service records twice: as JSON lines appended to a file and as a bounded queue in memory.
 * Append stamps a record, has WriteLine put it on disk, then stores it, so a failed write still
 * leaves the memory copy. The file is opened by the first write and again after a failure or
 * disappearance; queries read memory only.
 */
#include "engine/services/AnalyticsLog.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"

namespace fr {

AnalyticsLog& AnalyticsLog::Of(World& world) {
  if (auto* log = world.GetSystem<AnalyticsLog>()) return *log;
  return world.AddSystem<AnalyticsLog>(world);
}

AnalyticsLog::AnalyticsLog(World& world) : world_(world), file_(Paths::DataDir() / FileName) {}

AnalyticsLog::~AnalyticsLog() {
  if (out_) std::fclose(out_);
}

// Opens nothing: the next record does that. Clearing reported_ lets a failure at the new path be
// logged in its turn.
void AnalyticsLog::SetFile(const std::filesystem::path& file) {
  if (out_) std::fclose(out_);
  out_ = nullptr;
  file_ = file;
  reported_ = false;
}

void AnalyticsLog::Append(const std::string& service, const std::string& name, nlohmann::ordered_json params) {
  // Null, an array or a bare value becomes {}, so "params" is an object in every line.
  if (!params.is_object()) params = nlohmann::ordered_json::object();
  Record record{service, name, std::move(params), FormatIso8601Utc(world_.clock().NowUtc())};
  nlohmann::ordered_json line;
  line["service"] = record.service;
  line["name"] = record.name;
  line["params"] = record.params;
  line["time"] = record.time;
  // Text that is not UTF-8 is replaced rather than failing the whole line.
  WriteLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  records_.push_back(std::move(record));
  while (records_.size() > MemoryLimit) records_.pop_front();
}

void AnalyticsLog::WriteLine(const std::string& line) {
  std::string reason;
  if (out_ && !StillAtItsPath()) {
    // The file (or the data folder) was deleted while running: lines would go to a deleted file.
    std::fclose(out_);
    out_ = nullptr;
    Log::Error("Analytics log " + file_.string() + " disappeared while running; starting it again");
  }
  if (!out_) {
    std::error_code ec;
    // A bare file name has no parent to create. A failure here is left to fopen, which then fails
    // and supplies the reason.
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    out_ = std::fopen(file_.c_str(), "ab");
    if (!out_) reason = std::strerror(errno);
  }
  if (out_) {
    const bool ok = std::fwrite(line.data(), 1, line.size(), out_) == line.size();
    // fwrite may only fill the buffer, so a full disk can first show at the flush; both must
    // succeed.
    if (std::fflush(out_) == 0 && ok) return;
    reason = std::strerror(errno);
    std::fclose(out_);
    out_ = nullptr;  // reopened for the next line
  }
  if (!reported_) {
    reported_ = true;
    Log::Error("Analytics log " + file_.string() + " cannot be written: " + reason +
               "; records are kept in memory only");
  }
}

bool AnalyticsLog::StillAtItsPath() const {
  struct stat open {}, named {};
  if (::fstat(::fileno(out_), &open) != 0) return true;  // nothing better to do than keep writing
  // Device and inode together identify a file, so a new file under the same name counts as a
  // different one.
  return ::stat(file_.c_str(), &named) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::vector<AnalyticsLog::Record> AnalyticsLog::RecordsOf(std::string_view service) const {
  std::vector<Record> out;
  for (const Record& r : records_)
    if (r.service == service) out.push_back(r);
  return out;
}

int AnalyticsLog::Count(std::string_view name) const {
  int n = 0;
  for (const Record& r : records_)
    if (r.name == name) ++n;
  return n;
}

int AnalyticsLog::Count(std::string_view service, std::string_view name) const {
  int n = 0;
  for (const Record& r : records_)
    if (r.service == service && r.name == name) ++n;
  return n;
}

// Searches from the newest end. The pointer refers into records_ and holds until that record is
// dropped by the memory limit or ClearMemory.
const AnalyticsLog::Record* AnalyticsLog::Last(std::string_view service, std::string_view name) const {
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->service == service && it->name == name) return &*it;
  return nullptr;
}

}  // namespace fr
