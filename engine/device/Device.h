#pragma once
// Facts about the machine the game runs on and requests to it: system memory, display refresh
// rate, screen sleep time-out, internet reachability, opening a link in the system browser and
// quitting. Process-wide, main thread only. Every fact can be set, so tests and headless runs
// decide what the game sees.
//
// Internet reachability: an override set by SetInternetReachable wins; otherwise the setting
// "device.internet_reachable" decides: true (the default) or false, or the text "check" for a
// real check (a check function set by SetReachabilityCheck, else a TCP connection to the
// "host:port" of the setting "device.internet_check_address", default "1.1.1.1:443", that must
// succeed within 1.5 s).
//
// Links: only absolute http and https addresses with a host and without spaces or control
// characters are handed to the launcher; anything else is refused with an error log line. The
// default launcher starts "xdg-open <address>" directly (no shell) and does not wait for it.
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

namespace fr {

class Settings;

// What OpenUrl did.
enum class OpenUrlResult {
  Opened,   // the launcher accepted the address
  Refused,  // the address is not an http or https link (error logged, launcher not called)
  Failed,   // the launcher could not start (error logged)
};

class Device {
 public:
  // Sleep time-out values besides a number of seconds.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // Installed system memory in MB (1 MB = 1024 × 1024 bytes): the value set by SetMemoryMB, else
  // what the operating system reports (0 when it reports nothing).
  static int MemoryMB();
  // Negative values clear the override.
  static void SetMemoryMB(int megabytes);

  // Refresh rate of the display's current mode in Hz; 60 until the window reports another.
  static int RefreshRate();
  // Values of 0 or less are ignored.
  static void SetRefreshRate(int hertz);

  // Frames a second the game asks for; 0 (the default) leaves the pace to the display.
  static int TargetFrameRate();
  // Values of 0 or less mean no target.
  static void SetTargetFrameRate(int framesPerSecond);

  // Seconds of inactivity before the screen dims, or kNeverSleep / kSystemSetting (the default).
  static int SleepTimeout();
  // Values below kSystemSetting are ignored. The window keeps the screen awake while kNeverSleep.
  static void SetSleepTimeout(int seconds);

  // See the header comment for the order in which the sources are asked.
  static bool InternetReachable(const Settings& settings);
  // The same answer without holding up the caller: the override, the setting and a check
  // function are asked at once (a ready future); the TCP check runs on a thread of its own and
  // the future becomes ready when it ends. Dropping the future never waits for the check.
  static std::shared_future<bool> CheckInternetReachable(const Settings& settings);
  // An override of every other source; nullopt removes it.
  static void SetInternetReachable(std::optional<bool> reachable);
  // The real check used for the "check" setting; an empty function restores the TCP check.
  static void SetReachabilityCheck(std::function<bool()> check);

  // True for an address OpenUrl would hand to the launcher; otherwise `reason` (when given)
  // receives the error text OpenUrl would log.
  static bool IsOpenableUrl(std::string_view url, std::string* reason = nullptr);
  // Validates the address, then hands it to the launcher. Refusals and launcher failures log an
  // error: "OpenUrl refused a link that is not an http or https address", "OpenUrl refused a link
  // without a host", "OpenUrl refused a link with spaces or control characters", "OpenUrl could
  // not start the system browser".
  static OpenUrlResult OpenUrl(std::string_view url);
  // Opens a page file the game copied into its cache folder: `file` must be a regular file ending
  // in ".html" whose real path (links resolved) lies inside Paths::CacheDir(); the launcher gets
  // "file://" + that path with every byte outside [A-Za-z0-9/._-] percent-encoded (a space as
  // %20). Anything else is refused with the error "OpenUrl refused a page outside the cache
  // folder" (or "... a page that is not an .html file").
  static OpenUrlResult OpenCachedPage(const std::filesystem::path& file);
  // Receives every accepted address and returns whether it started; an empty function restores
  // the default launcher.
  static void SetUrlLauncher(std::function<bool(const std::string&)> launcher);
  // A launcher that only logs the info line "OpenUrl " + address (for headless runs).
  static bool LogOnlyLauncher(const std::string& url);

  // Asks the application to end after the current frame; the runner polls quitRequested.
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();

  // Every override, check, launcher and request back to the process-start state.
  static void Reset();
};

}  // namespace fr
