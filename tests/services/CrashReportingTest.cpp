/*
 * Checks that a fatal signal leaves one readable crash log and that the process still dies of that
 * signal. Each crash happens in a forked child, which installs the handler, sets whether logs are
 * collected and then faults, while the parent waits and inspects the wait status and the files in
 * the state folder. The last test forks nothing: it blocks the folder and looks at the refused
 * installation and its log line.
 */
#include "engine/services/CrashReporting.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CrashLogs(const fs::path& folder) {
  std::vector<fs::path> out;
  // With the error code overload a folder that does not exist gives an empty list instead of an
  // exception, so the test for disabled collection also holds when no folder was made.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind("crash-", 0) == 0) out.push_back(entry.path());
  return out;
}

enum class Fault { Raise, NullWrite, Abort };

// A real memory fault; the sanitizers are told it is intended.
__attribute__((noinline, no_sanitize_undefined, no_sanitize_address)) void WriteThroughNull() {
  volatile int* volatile target = nullptr;  // neither the load nor the store may be optimised away
  *target = 1;
}

// Runs the fault in a child that installed the handler; returns how the child ended.
int CrashChild(Fault fault, int sig, bool collect) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);  // no core file from the test
    Log::SetConsole(false);
    // Exit codes 90 and 91 mark a failed installation and a fault that did not kill the child;
    // _exit skips the exit handlers and buffers copied from the parent.
    if (!CrashReporting::InstallFatalSignalHandler(Settings())) ::_exit(90);
    CrashReporting::SetCollectionEnabled(collect);
    switch (fault) {
      case Fault::Raise:
        ::raise(sig);
        break;
      case Fault::NullWrite:
        WriteThroughNull();
        break;
      case Fault::Abort:
        std::abort();
    }
    ::_exit(91);  // the fault did not end the process
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(CrashReportingTest, AFatalSignalWritesACrashLogWithABacktrace) {
  const struct {
    const char* label;
    Fault fault;
    int sig;
    const char* name;
  } cases[] = {{"raised SIGSEGV", Fault::Raise, SIGSEGV, "SIGSEGV"},
               {"null write", Fault::NullWrite, SIGSEGV, "SIGSEGV"},
               {"abort", Fault::Abort, SIGABRT, "SIGABRT"},
               {"raised SIGFPE", Fault::Raise, SIGFPE, "SIGFPE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    test::ServiceFolder folder;
    const int status = CrashChild(c.fault, c.sig, true);
    // A child that left through _exit fails here, and the message shows its 90 or 91.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.sig);  // the process still ends by its signal
    const auto logs = CrashLogs(folder.state());
    ASSERT_EQ(logs.size(), 1u);
    // The optional group allows a number after the time, so both crash-20300615T120000Z.log and
    // crash-20300615T120000Z-1.log pass.
    EXPECT_TRUE(std::regex_match(logs[0].filename().string(), std::regex(R"(crash-\d{8}T\d{6}Z(-\d+)?\.log)")))
        << logs[0];
    const std::string text = test::ReadText(logs[0]);
    EXPECT_EQ(text.rfind("FireRig crash\n", 0), 0u) << text;
    EXPECT_NE(text.find(std::string("signal: ") + c.name + " (" + std::to_string(c.sig) + ")\n"), std::string::npos)
        << text;
    const auto trace = text.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos) << text;
    // The search starts at the heading, so a match earlier in the text does not count.
    EXPECT_NE(text.find("[0x", trace), std::string::npos) << text;  // at least one frame
  }
}

TEST(CrashReportingTest, DisabledCollectionWritesNothing) {
  test::ServiceFolder folder;
  const int status = CrashChild(Fault::Raise, SIGSEGV, false);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(CrashLogs(folder.state()).empty());
}

TEST(CrashReportingTest, AStateFolderThatCannotBeMadeIsReported) {
  test::ServiceFolder folder;
  // A plain file now occupies the folder's path, so no directory can be created there.
  std::ofstream(folder.state()) << "a file where the state folder should be";
  LogCapture cap;
  EXPECT_FALSE(CrashReporting::InstallFatalSignalHandler(Settings()));
  ASSERT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(cap.Texts(LogLevel::Error)[0].rfind("Crash reporting cannot be installed: the folder " +
                                                     folder.state().string() + " cannot be made: ",
                                                 0),
            0u);
}

}  // namespace
}  // namespace fr
