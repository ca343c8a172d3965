#pragma once
// The local-notification service. Scheduled notifications (title, body, fire time, channel) are
// kept in "notifications.json" in the data folder, so they outlive the process. While the game
// runs, a notification that falls due is shown through the desktop's notification service when
// the window allows it and one is reachable, otherwise as an in-game toast; each one is logged
// "Local notification: <title> | <body>". Notifications that fell due while the game was closed
// are listed when the service starts (logged and shown as toasts). A damaged file is reported
// with one error line and set aside as "notifications.json.bad"; the service starts empty.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/core/WorldSystem.h"

namespace fr {

class DesktopNotifier;

class LocalNotifications final : public WorldSystem {
 public:
  // File name in the data folder.
  static constexpr const char* FileName = "notifications.json";
  // Seconds of real time a toast stays up.
  static constexpr double ToastSeconds = 6.0;

  // A scheduled notification: its texts, its channel and when it fires (UTC).
  struct Entry {
    std::string title;
    std::string body;
    std::string channel;
    WallTime fireTime;
  };
  // A notification shown inside the game, with the real seconds it stays up.
  struct Toast {
    std::string title;
    std::string body;
    double secondsLeft = 0.0;
  };

  // The world's service, created on first use; creating it lists what fell due while closed.
  static LocalNotifications& Of(World& world);
  explicit LocalNotifications(World& world);
  ~LocalNotifications() override;

  // Stores a notification that fires `delayMinutes` from now on the wall clock (a negative or
  // non-finite delay counts as 0) on `channel`; written to the file before this returns.
  void Schedule(const std::string& title, const std::string& body, double delayMinutes, const std::string& channel);
  // Notifications not yet shown, in order of fire time.
  const std::vector<Entry>& pending() const { return pending_; }
  // Notifications that fell due while the game was closed, as found at start.
  const std::vector<Entry>& missedWhileClosed() const { return missed_; }
  // Toasts on screen now, oldest first.
  const std::vector<Toast>& toasts() const { return toasts_; }
  // Notifications shown since the service started (desktop or toast).
  int shownCount() const { return shown_; }
  // Lets due notifications go to the desktop's notification service (the window turns it on
  // when one is reachable and the setting "notifications.desktop" is not false).
  void UseDesktop(bool on);
  // True while due notifications go to the desktop.
  bool usesDesktop() const { return desktop_ != nullptr; }

  // Shows what fell due, collects desktop outcomes (a failed send becomes a toast) and ages the
  // toasts.
  void OnInput(World& world) override;

 private:
  void Load();
  void Save() const;
  void Show(const Entry& entry);

  World& world_;
  std::filesystem::path file_;
  std::vector<Entry> pending_;
  std::vector<Entry> missed_;
  std::vector<Toast> toasts_;
  std::unique_ptr<DesktopNotifier> desktop_;
  double lastRealtime_ = 0.0;
  int shown_ = 0;
};

}  // namespace fr
