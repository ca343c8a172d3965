#pragma once
// The clock of the daily-rewards calendar: the current local date and time is taken once, from
// the web time service (WebTime) or from the device, and then advanced by the unscaled frame
// time. A failed or unreadable answer is retried up to maxRetries times; when every attempt
// failed the error is reported and the device clock is used, so the calendar still works.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/WallClock.h"
#include "engine/data/ListenerList.h"

namespace game {

class DailyRewardsCore : public fr::Component {
 public:
  // Raised once the clock is known: (error, message); error is true only when no clock is known.
  static inline fr::ListenerList<bool, std::string> onInitialize;

  // One calendar per process: the first survives scene loads, later ones destroy themselves.
  bool isSingleton = true;
  // Address of the web time service in use (the setting "web_time.url"; empty: the local one).
  std::string worldClockUrl;
  // Form of the service's time text.
  std::string worldClockFMT = "yyyy-MM-dd'T'HH:mmzzz";
  // Take the time from the web time service instead of the device clock.
  bool useWorldClockApi = true;
  // Text of the last clock failure.
  std::string errorMessage;
  // Every attempt to reach the web time service failed.
  bool isErrorConnect = false;
  // The calendar's current local date and time.
  fr::WallTime now{};
  // Attempts after a failed request.
  int maxRetries = 3;
  // Failed attempts so far.
  int connectrionRetries = 0;
  // The clock is known.
  bool isInitialized = false;

  // Advances `now` by the unscaled frame time once the clock is known.
  void OnUpdate() override;

  // The local date and time in the answer's "currentDateTime" ("2026-12-26T07:01+01:00"),
  // converted to the local zone `utcOffsetMinutes`; nothing unless it has exactly that form.
  static std::optional<fr::WallTime> ParseWorldClock(const std::string& text, int utcOffsetMinutes);
  // The answer's "currentDateTime" text; nothing when the answer is not such a JSON object.
  static std::optional<std::string> CurrentDateTimeOf(const std::string& answer);

 protected:
  // Takes the clock (web or device), then runs OnClockReady and raises onInitialize.
  fr::Sequence InitializeDate();
  // Runs once the clock is known, before onInitialize is raised.
  virtual void OnClockReady() {}

 private:
  void UseDeviceClock();
};

}  // namespace game
