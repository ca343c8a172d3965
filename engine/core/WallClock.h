#pragma once
// The wall clock as a service: the system clock in a window, a virtual clock in headless runs
// that starts at a chosen instant and advances with the world's real time.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace fr {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual WallTime NowUtc() const = 0;
  // Offset of local time from UTC, in minutes, at the current instant.
  virtual int UtcOffsetMinutes() const = 0;
  // Local wall time expressed on the same time axis (UTC + offset).
  WallTime NowLocal() const { return NowUtc() + std::chrono::minutes(UtcOffsetMinutes()); }
};

class SystemWallClock final : public WallClock {
 public:
  WallTime NowUtc() const override { return std::chrono::system_clock::now(); }
  int UtcOffsetMinutes() const override;
};

// Starts at `start` (UTC) and advances by elapsed() seconds; local time uses a fixed offset.
class VirtualWallClock final : public WallClock {
 public:
  VirtualWallClock(WallTime start, int utcOffsetMinutes, std::function<double()> elapsed)
      : start_(start), offset_(utcOffsetMinutes), elapsed_(std::move(elapsed)) {}
  WallTime NowUtc() const override;
  int UtcOffsetMinutes() const override { return offset_; }
  void SetStart(WallTime start) { start_ = start; }
  void SetUtcOffsetMinutes(int minutes) { offset_ = minutes; }

 private:
  WallTime start_;
  int offset_;
  std::function<double()> elapsed_;
};

// ISO 8601 instant ("2026-12-23T10:00:00Z", "...+02:00", or without zone = UTC; seconds and
// fraction optional); also reports the zone offset it carried. Nothing on malformed text.
struct ParsedInstant {
  WallTime utc;
  int offsetMinutes = 0;
};
std::optional<ParsedInstant> ParseIso8601(const std::string& text);
// As above; on failure `error` says why ("not an ISO 8601 time" or "year outside 1678-2261").
// Instants outside the representable years are refused, never wrapped.
std::optional<ParsedInstant> ParseIso8601(const std::string& text, std::string& error);
// The years a WallTime holds without overflow, as "1678-2261".
std::string RepresentableYears();
// Unix seconds as a WallTime; nothing when not finite or outside the representable years.
std::optional<WallTime> WallTimeFromUnixSeconds(double seconds);
// `t` moved by `seconds`; nothing when not finite or when the result leaves the representable years.
std::optional<WallTime> AddSeconds(WallTime t, double seconds);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatIso8601Utc(WallTime t);

}  // namespace fr
