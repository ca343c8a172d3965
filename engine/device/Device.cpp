/*
 * Keeps the process-wide device facts and overrides in one DeviceState and answers queries from
 * it, going to the operating system only where no override is set. Reachability runs through
 * override, setting, check function and TCP probe in that order. Links are validated first and
 * then passed to the installed launcher or to a spawned browser process. The state has no lock, so
 * the detached threads started here work only on values handed to them.
 */
#include "engine/device/Device.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/Settings.h"

extern char** environ;

namespace fr {
namespace {

constexpr int kDefaultRefreshRate = 60;
constexpr int kCheckTimeoutMs = 1500;
constexpr const char* kDefaultCheckAddress = "1.1.1.1:443";

// An empty optional or function means "not set" and sends the query on to its next source, so
// reachable has three states: unset, true and false.
struct DeviceState {
  std::optional<int> memoryMB;
  int refreshRate = kDefaultRefreshRate;
  int targetFrameRate = 0;
  int sleepTimeout = Device::kSystemSetting;
  std::optional<bool> reachable;
  std::function<bool()> reachabilityCheck;
  std::function<bool(const std::string&)> launcher;
  bool quitRequested = false;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

int SystemMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying so the byte count fits even where long has 32 bits: 2097152 pages
  // of 4096 bytes give 8192 MB.
  const long long bytes = static_cast<long long>(pages) * pageSize;
  return static_cast<int>(bytes / (1024LL * 1024LL));
}

// Connects to "host:port" within the time-out; true when the connection was made.
bool TcpCheck(const std::string& address) {
  // Splits at the last colon, so a host that itself contains colons stays whole. An empty host or
  // port counts as unreachable.
  const size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) return false;
  const std::string host = address.substr(0, colon), port = address.substr(colon + 1);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return false;
  bool ok = false;
  // A name can resolve to several addresses, IPv4 and IPv6 alike; they are tried in turn until one
  // connects.
  for (addrinfo* a = found; a && !ok; a = a->ai_next) {
    // Non-blocking, so connect returns at once and poll bounds the wait. Close-on-exec keeps the
    // descriptor out of a browser spawned meanwhile by another thread.
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc == 0) {
      ok = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      // The socket also becomes ready when the connection fails, so readiness alone proves
      // nothing; SO_ERROR must read 0 as well.
      if (poll(&p, 1, kCheckTimeoutMs) == 1) {
        int err = 0;
        socklen_t len = sizeof(err);
        ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
      }
    }
    close(fd);
  }
  freeaddrinfo(found);
  return ok;
}

// Starts xdg-open with the address as its only argument, without a shell; a thread reaps it.
bool SpawnBrowser(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number instead of setting errno, so 0 is the only success.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // An exited child stays a zombie until it is waited for. The wait restarts when a signal
  // interrupts it, and pid is captured by value because this function returns first.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

int Device::MemoryMB() { return State().memoryMB ? *State().memoryMB : SystemMemoryMB(); }

// Zero is kept as an override and reported as 0 MB.
void Device::SetMemoryMB(int megabytes) {
  if (megabytes < 0)
    State().memoryMB.reset();
  else
    State().memoryMB = megabytes;
}

int Device::RefreshRate() { return State().refreshRate; }

void Device::SetRefreshRate(int hertz) {
  if (hertz > 0) State().refreshRate = hertz;
}

int Device::TargetFrameRate() { return State().targetFrameRate; }

void Device::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 0; }

int Device::SleepTimeout() { return State().sleepTimeout; }

void Device::SetSleepTimeout(int seconds) {
  if (seconds >= kSystemSetting) State().sleepTimeout = seconds;
}

// With the "check" setting this blocks the caller until the check function or the TCP probe has
// finished.
bool Device::InternetReachable(const Settings& settings) {
  DeviceState& s = State();
  if (s.reachable) return *s.reachable;
  if (settings.GetString("device.internet_reachable", "") == "check") {
    if (s.reachabilityCheck) return s.reachabilityCheck();
    return TcpCheck(settings.GetString("device.internet_check_address", kDefaultCheckAddress));
  }
  return settings.GetBool("device.internet_reachable", true);
}

std::shared_future<bool> Device::CheckInternetReachable(const Settings& settings) {
  DeviceState& s = State();
  std::promise<bool> answer;
  // The future has to be taken before the promise moves into the thread.
  std::shared_future<bool> result = answer.get_future().share();
  // In these cases InternetReachable cannot get as far as the TCP probe, so the answer is set
  // right here on the calling thread.
  if (s.reachable || s.reachabilityCheck || settings.GetString("device.internet_reachable", "") != "check") {
    answer.set_value(InternetReachable(settings));
    return result;
  }
  // The setting is read before the thread starts; the thread owns its copy of the address and the
  // promise and touches neither State nor the settings.
  const std::string address = settings.GetString("device.internet_check_address", kDefaultCheckAddress);
  std::thread([address, answer = std::move(answer)]() mutable { answer.set_value(TcpCheck(address)); }).detach();
  return result;
}

void Device::SetInternetReachable(std::optional<bool> reachable) { State().reachable = reachable; }

void Device::SetReachabilityCheck(std::function<bool()> check) { State().reachabilityCheck = std::move(check); }

bool Device::IsOpenableUrl(std::string_view url, std::string* reason) {
  auto refuse = [reason](const char* text) {
    if (reason) *reason = text;
    return false;
  };
  for (char ch : url) {
    // As a signed char, a byte of 0x80 or more would be negative and be refused as a control
    // character.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return refuse("OpenUrl refused a link with spaces or control characters");
  }
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return refuse("OpenUrl refused a link that is not an http or https address");
  // The authority runs to the first '/', '?' or '#'; its host part follows any "user@".
  std::string_view authority = url.substr(rest);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  const size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host[0] == ':') return refuse("OpenUrl refused a link without a host");
  return true;
}

OpenUrlResult Device::OpenUrl(std::string_view url) {
  std::string reason;
  if (!IsOpenableUrl(url, &reason)) {
    Log::Error(reason);
    return OpenUrlResult::Refused;
  }
  const std::string address(url);
  const bool started = State().launcher ? State().launcher(address) : SpawnBrowser(address);
  if (!started) {
    Log::Error("OpenUrl could not start the system browser");
    return OpenUrlResult::Failed;
  }
  return OpenUrlResult::Opened;
}

// The finished address goes straight to the launcher, since IsOpenableUrl would refuse its file
// scheme.
OpenUrlResult Device::OpenCachedPage(const std::filesystem::path& file) {
  std::error_code ec;
  // Fails with an empty path when the file does not exist, which inside() then rejects.
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  const std::filesystem::path cache = std::filesystem::weakly_canonical(Paths::CacheDir(), ec);
  // Compares whole path components, so "/a/cache-old/p.html" is not inside "/a/cache" although the
  // text begins alike. The file must also have at least one component beyond the folder.
  const auto inside = [&] {
    if (real.empty() || cache.empty()) return false;
    auto r = real.begin();
    for (auto c = cache.begin(); c != cache.end(); ++c, ++r)
      if (r == real.end() || *r != *c) return false;
    return r != real.end();
  };
  if (!inside() || !std::filesystem::is_regular_file(real, ec)) {
    Log::Error("OpenUrl refused a page outside the cache folder");
    return OpenUrlResult::Refused;
  }
  if (real.extension() != ".html") {
    Log::Error("OpenUrl refused a page that is not an .html file");
    return OpenUrlResult::Refused;
  }
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : real.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
      url.push_back(static_cast<char>(c));
    } else {
      // Each byte is encoded by itself, high half first: '#' (0x23) becomes "%23", and a
      // multi-byte UTF-8 character becomes several groups.
      url.push_back('%');
      url.push_back(hex[c >> 4]);
      url.push_back(hex[c & 15]);
    }
  }
  const bool started = State().launcher ? State().launcher(url) : SpawnBrowser(url);
  if (!started) {
    Log::Error("OpenUrl could not start the system browser");
    return OpenUrlResult::Failed;
  }
  return OpenUrlResult::Opened;
}

void Device::SetUrlLauncher(std::function<bool(const std::string&)> launcher) { State().launcher = std::move(launcher); }

// Returning true makes OpenUrl report Opened although no browser starts.
bool Device::LogOnlyLauncher(const std::string& url) {
  Log::Info("OpenUrl " + url);
  return true;
}

void Device::Quit() { State().quitRequested = true; }

bool Device::quitRequested() { return State().quitRequested; }

void Device::ClearQuitRequest() { State().quitRequested = false; }

// Replaces the whole struct, so a field added with a default initialiser is reset too.
void Device::Reset() { State() = DeviceState{}; }

}  // namespace fr
