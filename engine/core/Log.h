#pragma once
// Info / warning / error log with console, file and capture sinks. Texts are exact: tests assert them.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

enum class LogLevel { Info, Warning, Error };

// Printable name of a level ("info", "warning", "error").
const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Receives every entry after it was added; Write is called under the log's lock, one entry at a time.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
 public:
  // Each call hands the text unchanged to every sink, from any thread.
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks stay attached until removed; the console sink is attached from the start.
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const LogSink* sink);
  // Console output on or off (stderr; errors and warnings prefixed with their level).
  static void SetConsole(bool on);
  // Appends every later entry to the file (created with its folders); false when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
};

// Collects every entry written while it is alive, for tests that assert exact texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // Texts of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  // Number of entries with exactly this level and text.
  int Count(LogLevel level, std::string_view text) const;
  bool Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace fr
