/*
 * Starts one gdbus child process for each notification and learns from its exit status whether the
 * desktop took it. Send spawns the child and keeps its pid and texts in running_; Poll later
 * checks the children and hands the texts back with the result, so the caller can show a failed
 * one another way. A child stays in running_ until it has been waited for, by Poll or at last by
 * the destructor.
 */
#include "engine/services/DesktopNotifier.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>

extern char** environ;

namespace fr {
namespace {

// A steady clock, so that a change of the system time can neither cut a send short nor prolong it.
double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    std::error_code ec;
    // With an error code, a folder that cannot be read counts as no match instead of throwing.
    // Empty parts are skipped, so "/usr/bin::/bin" looks in two folders.
    if (!dir.empty() && std::filesystem::is_regular_file(std::filesystem::path(dir) / program, ec)) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

constexpr double kSendTimeoutSeconds = 10.0;

}  // namespace

DesktopNotifier::~DesktopNotifier() {
  // Each child is waited for after the signal so that none is left as a zombie; this blocks until
  // it has ended.
  for (const Running& r : running_) {
    ::kill(r.pid, SIGTERM);
    ::waitpid(r.pid, nullptr, 0);
  }
}

bool DesktopNotifier::Reachable() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return bus && *bus && OnPath("gdbus");
}

std::string DesktopNotifier::QuoteVariantString(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up are not taken for control characters and UTF-8 text
  // passes through unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::vector<std::string> DesktopNotifier::Arguments(const std::string& title, const std::string& body) {
  return {"gdbus",
          "call",
          "--session",
          "--dest",
          "org.freedesktop.Notifications",
          "--object-path",
          "/org/freedesktop/Notifications",
          "--method",
          "org.freedesktop.Notifications.Notify",
          QuoteVariantString("FireRig"),
          "0",
          QuoteVariantString(""),
          QuoteVariantString(title),
          QuoteVariantString(body),
          "[]",
          "{}",
          "-1"};
}

bool DesktopNotifier::Send(const std::string& title, const std::string& body) {
  std::vector<std::string> args = Arguments(title, body);
  std::vector<char*> argv;
  // The pointers refer into the strings of args, so args must not change until the spawn has
  // returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's output and errors are discarded, which keeps gdbus replies out of the game's own
  // output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  running_.push_back({pid, title, body, MonotonicSeconds()});
  return true;
}

std::vector<DesktopNotifier::Outcome> DesktopNotifier::Poll() {
  std::vector<Outcome> ended;
  const double now = MonotonicSeconds();
  for (std::size_t i = 0; i < running_.size();) {
    Running& r = running_[i];
    int status = 0;
    pid_t done = ::waitpid(r.pid, &status, WNOHANG);
    // A result of 0 means the child is still running; only then does its age matter.
    if (done == 0 && now - r.startedAt > kSendTimeoutSeconds) {
      ::kill(r.pid, SIGTERM);
      done = ::waitpid(r.pid, &status, 0);
      // This is the wait status of exit code 1, so the send fails even if the child ended well
      // just before the signal.
      status = 1 << 8;  // counts as failed
    }
    if (done == 0) {
      ++i;
      continue;
    }
    // An error from waitpid also gets here and counts as failed, so the entry does not stay in the
    // list for good.
    const bool ok = done == r.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ended.push_back({std::move(r.title), std::move(r.body), ok});
    // The next entry moves into this slot, so i is not advanced.
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return ended;
}

}  // namespace fr
