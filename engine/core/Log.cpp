/*
 * Sends each log entry to stderr, then to an optional file, then to the attached sinks, all under
 * one process-wide mutex. LogCapture is built on the same sink mechanism: it attaches a collecting
 * sink for its lifetime and answers queries from copies of what that sink stored.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fr {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool console = true;
  std::ofstream file;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging stays safe during exit
  return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Copied before the lock is taken, which keeps the allocation out of the locked section. The
  // copy also supplies the terminating null that fprintf needs and a string_view may lack.
  LogEntry entry{level, std::string(text)};
  std::lock_guard lock(s.mutex);
  if (s.console) {
    if (level == LogLevel::Info)
      std::fprintf(stderr, "%s\n", entry.text.c_str());
    else
      std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
  }
  if (s.file.is_open()) {
    s.file << '[' << LogLevelName(level) << "] " << entry.text << '\n';
    // Flushed per entry, so that lines already logged do not sit in the stream's buffer if the
    // process ends abruptly.
    s.file.flush();
  }
  // Sinks run with the non-recursive mutex held, so a sink's Write must not log or add or remove
  // sinks on this thread.
  for (auto& sink : s.sinks) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [&](const auto& p) { return p.get() == sink; });
}

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = on;
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::error_code ec;
  // The error code overload reports failure without throwing an exception for it; only the result
  // of the open below decides what is returned.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::lock_guard lock(s.mutex);
  // An open file stream has to be closed first, because open() fails on it.
  if (s.file.is_open()) s.file.close();
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
}

// Has its own mutex because entries arrive under the log's lock, while the LogCapture readers take
// only this one.
struct LogCapture::Sink : LogSink {
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
  void Write(const LogEntry& entry) override {
    std::lock_guard lock(mutex);
    entries.push_back(entry);
  }
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { Log::AddSink(sink_); }
// RemoveSink waits for the log's lock, so a Write in progress finishes before the sink is
// detached.
LogCapture::~LogCapture() { Log::RemoveSink(sink_.get()); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(sink_->mutex);
  return sink_->entries;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : Entries())
    if (e.level == level) out.push_back(e.text);
  return out;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  // One snapshot supplies both iterators; two calls to Entries() would give iterators into
  // different vectors.
  auto all = Entries();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const LogEntry& e) {
    return e.level == level && e.text == text;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->mutex);
  sink_->entries.clear();
}

}  // namespace fr
