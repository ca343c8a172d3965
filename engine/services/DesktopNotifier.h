#pragma once
// Sends notifications to the desktop's notification service (org.freedesktop.Notifications on
// the session bus) by spawning `gdbus` with an argument list, never through a shell. A send
// returns at once; its outcome is collected by Poll in a later frame, so a slow or missing bus
// never holds a frame.
#include <string>
#include <sys/types.h>
#include <vector>

namespace fr {

class DesktopNotifier {
 public:
  // A sent notification whose outcome Poll has collected: its texts, and whether gdbus took it.
  struct Outcome {
    std::string title;
    std::string body;
    bool delivered = false;
  };

  ~DesktopNotifier();
  // True when a session bus address is set and `gdbus` is on the PATH.
  static bool Reachable();
  // The arguments handed to gdbus for one notification (program name first); title and body are
  // quoted as GVariant strings, so no text can change what the call does.
  static std::vector<std::string> Arguments(const std::string& title, const std::string& body);
  // A text as a GVariant string literal: in double quotes, with backslashes, quotes and control
  // characters escaped.
  static std::string QuoteVariantString(const std::string& text);

  // Starts a send; false (and nothing pending) when the program cannot be started.
  bool Send(const std::string& title, const std::string& body);
  // The sends that ended since the last call; a send still running after 10 s is stopped and
  // counts as not delivered.
  std::vector<Outcome> Poll();
  // Sends not yet ended.
  std::size_t Pending() const { return running_.size(); }

 private:
  struct Running {
    pid_t pid;
    std::string title;
    std::string body;
    double startedAt;
  };
  std::vector<Running> running_;
};

}  // namespace fr
