#pragma once
// Crash reporting, local and process-wide: a fatal-signal handler that writes what a crash report
// would carry into the state folder, as crash-<YYYYMMDDTHHMMSSZ>.log (crash-<time>-<pid>.log when
// that name is taken): the signal's name and number, the process id and a backtrace. The handler
// uses only async-signal-safe calls (plus backtrace(), loaded beforehand), then lets the signal
// end the process as it would have without it.
#include <filesystem>

namespace fr {

class Settings;

class CrashReporting {
 public:
  // While off, a fatal signal writes nothing. Safe from any thread.
  static void SetCollectionEnabled(bool enabled);
  static bool IsCollectionEnabled();

  // Handles SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT from now on, writing into the state folder
  // of this moment (created now), on an alternate stack of the first thread that installs it so
  // that a stack overflow there is reported too. Sets collection from the setting "crash_reporting.collection_enabled"
  // (true when missing). False, with the error "Crash reporting cannot be installed: <reason>",
  // when the folder cannot be made or a handler cannot be set.
  static bool InstallFatalSignalHandler(const Settings& settings);
  // The folder crash logs go to; empty before InstallFatalSignalHandler.
  static std::filesystem::path CrashLogFolder();
};

}  // namespace fr
