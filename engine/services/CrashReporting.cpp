/*
 * Installs one handler for a fixed set of fatal signals and, when one arrives, writes a small text
 * report into a folder chosen at install time. Installing does the work that a signal handler must
 * not do: it makes the folder, copies its path into a static array, loads the unwinder and
 * registers an alternate stack. The handler then needs only those statics and stack buffers: it
 * claims gHandling, builds the file name and header through Buffer, and raises the signal again.
 * The collection flag is read when a signal arrives, so switching it takes effect without a new
 * install.
 */
#include "engine/services/CrashReporting.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/Settings.h"
#include "engine/services/ServiceSettings.h"

namespace fr {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr std::size_t kPathCapacity = 4096;

// State read by the handler: written before the handler is installed, never freed.
volatile sig_atomic_t gEnabled = 1;
char gFolder[kPathCapacity] = {};
std::atomic<bool> gInstalled{false};
std::atomic_flag gHandling = ATOMIC_FLAG_INIT;
std::atomic<bool> gAltStackTaken{false};  // one thread may own the alternate stack
alignas(16) char gAltStack[64 * 1024];

// ---- async-signal-safe text helpers (no allocation, no locale, no stdio) ----

struct Buffer {
  // Borrowed storage, not owned. Size counts the characters before the terminator and stays below
  // capacity, so capacity must be at least 1; text that does not fit is cut without notice.
  char* data;
  std::size_t capacity;
  std::size_t size = 0;
  void Add(const char* text) {
    while (*text && size + 1 < capacity) data[size++] = *text++;
    data[size] = '\0';
  }
  // Digits are produced lowest first and copied out backwards. Zeros pad the number up to
  // minDigits, so 7 with minDigits 2 gives "07"; a minus sign is not counted.
  void AddNumber(long long value, int minDigits = 1) {
    char digits[24];
    int n = 0;
    bool negative = value < 0;
    // Negating as unsigned gives the right magnitude even for the lowest long long, whose signed
    // negation would overflow.
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v && n < 24);
    while (n < minDigits && n < 24) digits[n++] = '0';
    if (negative && size + 1 < capacity) data[size++] = '-';
    while (n > 0 && size + 1 < capacity) data[size++] = digits[--n];
    data[size] = '\0';
  }
};

// One write may take only part of the data, so the loop goes on from where it stopped. An
// interrupted call is retried; any other error drops the rest.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
  }
  return "signal";
}

// "YYYYMMDDTHHMMSSZ" of a Unix time, by plain arithmetic (days to civil date).
void AddCompactUtc(Buffer& out, long long unixSeconds) {
  long long days = unixSeconds / 86400;
  long long rest = unixSeconds % 86400;
  // Division rounds toward zero, so a time before 1970 leaves a negative rest: -1 becomes day -1
  // with rest 86399, which is 23:59:59 of the day before.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Counts days from 1 March of year 0 instead of 1 January 1970. With years that start in March,
  // the leap day is the last day of its year and does not shift the months before it.
  days += 719468;
  // The calendar repeats every 400 years, or 146097 days. The correction for negative days makes
  // the division round down.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March = 0. Unix day 0 gives era 4, doe 135080, yoe 369 and doy 306, hence mp
  // 10, day 1, month 1 and year 369 + 1600 + 1 = 1970.
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year that began the calendar year before, hence
  // the added 1.
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  out.AddNumber(year, 4);
  out.AddNumber(month, 2);
  out.AddNumber(day, 2);
  out.Add("T");
  out.AddNumber(rest / 3600, 2);
  out.AddNumber(rest / 60 % 60, 2);
  out.AddNumber(rest % 60, 2);
  out.Add("Z");
}

int OpenCrashLog(const char* stamp) {
  // The extra 64 bytes hold the prefix, stamp, process id and extension even when the folder path
  // fills its own limit.
  char path[kPathCapacity + 64];
  Buffer name{path, sizeof path};
  name.Add(gFolder);
  name.Add("/crash-");
  name.Add(stamp);
  name.Add(".log");
  // O_EXCL keeps a report already written in the same second from being overwritten. Only that
  // name clash leads to the second name; any other failure is returned as it is.
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  name.size = 0;
  name.Add(gFolder);
  name.Add("/crash-");
  name.Add(stamp);
  name.Add("-");
  name.AddNumber(::getpid());
  name.Add(".log");
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void WriteCrashLog(int sig) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char stampText[32];
  Buffer stamp{stampText, sizeof stampText};
  AddCompactUtc(stamp, static_cast<long long>(now.tv_sec));
  const int fd = OpenCrashLog(stampText);
  if (fd < 0) return;
  char headText[256];
  Buffer head{headText, sizeof headText};
  head.Add("FireRig crash\nsignal: ");
  head.Add(SignalName(sig));
  head.Add(" (");
  head.AddNumber(sig);
  head.Add(")\npid: ");
  head.AddNumber(::getpid());
  head.Add("\ntime: ");
  head.Add(stampText);
  head.Add("\nbacktrace:\n");
  // The header is written before the stack is walked, so the signal and time are already in the
  // file if unwinding a damaged stack goes wrong.
  WriteAll(fd, head.data, head.size);
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  ::backtrace_symbols_fd(frames, count, fd);
  ::fsync(fd);
  ::close(fd);
}

void OnFatalSignal(int sig, siginfo_t*, void*) {
  const int savedErrno = errno;
  // The first thread to arrive finds the flag clear and goes on. The flag is never cleared, so one
  // process writes at most one report.
  if (gHandling.test_and_set()) {
    // Another thread is writing its report; it ends the process when done.
    for (;;) ::pause();
  }
  if (gEnabled) WriteCrashLog(sig);
  // The disposition was reset on entry; the re-raised signal ends the process once this returns.
  errno = savedErrno;
  ::raise(sig);
}

}  // namespace

void CrashReporting::SetCollectionEnabled(bool enabled) { gEnabled = enabled ? 1 : 0; }

bool CrashReporting::IsCollectionEnabled() { return gEnabled != 0; }

std::filesystem::path CrashReporting::CrashLogFolder() {
  return gInstalled.load() ? std::filesystem::path(gFolder) : std::filesystem::path();
}

bool CrashReporting::InstallFatalSignalHandler(const Settings& settings) {
  // Each install sets the flag anew from the setting, replacing what an earlier
  // SetCollectionEnabled call chose, even if the install then fails.
  SetCollectionEnabled(ServiceSettings::Bool(settings, "crash_reporting.collection_enabled", true));
  const std::filesystem::path folder = Paths::StateDir();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("Crash reporting cannot be installed: the folder " + folder.string() + " cannot be made: " + ec.message());
    return false;
  }
  const std::string text = folder.string();
  if (text.empty() || text.size() >= kPathCapacity) {
    Log::Error("Crash reporting cannot be installed: the folder path " + text + " is too long");
    return false;
  }
  // backtrace() loads its unwinder on first use; do that now rather than inside the handler.
  void* warmUp[1];
  ::backtrace(warmUp, 1);

  // The handler may run at any moment: block the signals while the folder text changes.
  sigset_t fatal, previous;
  sigemptyset(&fatal);
  for (int sig : kSignals) sigaddset(&fatal, sig);
  pthread_sigmask(SIG_BLOCK, &fatal, &previous);
  // The extra byte copies the terminator; the length check above leaves room for it.
  std::memcpy(gFolder, text.c_str(), text.size() + 1);
  // Puts back the earlier mask rather than unblocking, so signals the caller had blocked stay
  // blocked.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  // An alternate stack belongs to a single thread, and two threads must not run handlers on the
  // same memory. The exchange gives it to the first caller only.
  if (!gAltStackTaken.exchange(true)) {
    stack_t alt{};
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof gAltStack;
    alt.ss_flags = 0;
    if (::sigaltstack(&alt, nullptr) != 0)
      Log::Warning("Crash reporting: no alternate signal stack; a stack overflow will not be reported");
  }

  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  // SA_RESETHAND restores the default action on entry, which the closing raise in OnFatalSignal
  // relies on to end the process. SA_ONSTACK lets the handler run when the thread's normal stack
  // is used up.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) {
    if (::sigaction(sig, &action, nullptr) != 0) {
      Log::Error(std::string("Crash reporting cannot be installed: no handler for ") + SignalName(sig) + ": " +
                 std::strerror(errno));
      return false;
    }
  }
  // Set last, so CrashLogFolder stays empty until an install has got through all the signals.
  gInstalled.store(true);
  return true;
}

}  // namespace fr
