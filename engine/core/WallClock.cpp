/*
 * Supplies the current time from the system or from a virtual clock, and converts between
 * instants, Unix seconds and ISO 8601 text. Conversions that could leave the nanosecond range
 * compare whole or floating seconds with FirstSecond and EndSecond before they build a WallTime,
 * and return nothing when the value lies outside. AddSeconds relies on WallTimeFromUnixSeconds for
 * that check, while the parser makes its own so that it can report a separate reason.
 */
#include "engine/core/WallClock.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <regex>

namespace fr {

int SystemWallClock::UtcOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds and includes any daylight saving in force now; 19800 becomes 330
  // minutes.
  return static_cast<int>(local.tm_gmtoff / 60);
}

WallTime VirtualWallClock::NowUtc() const {
  // Without an elapsed function the clock stands still at start_.
  double seconds = elapsed_ ? elapsed_() : 0.0;
  return start_ + std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

namespace {

// The first second of 1678 and of 2262 (UTC), in Unix seconds: the whole years inside the
// nanosecond clock's range (about 1677-09-21 to 2262-04-11).
std::int64_t FirstSecond() {
  return std::chrono::sys_seconds(std::chrono::sys_days(std::chrono::year(1678) / 1 / 1)).time_since_epoch().count();
}
std::int64_t EndSecond() {
  return std::chrono::sys_seconds(std::chrono::sys_days(std::chrono::year(2262) / 1 / 1)).time_since_epoch().count();
}

}  // namespace

std::string RepresentableYears() { return "1678-2261"; }

std::optional<WallTime> WallTimeFromUnixSeconds(double seconds) {
  // Tested before the cast, because an out-of-range double has no valid integer nanosecond count.
  // NaN needs isfinite, as both comparisons are false for it.
  if (!std::isfinite(seconds) || seconds < static_cast<double>(FirstSecond()) ||
      seconds >= static_cast<double>(EndSecond()))
    return std::nullopt;
  return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds)));
}

std::optional<WallTime> AddSeconds(WallTime t, double seconds) {
  if (!std::isfinite(seconds)) return std::nullopt;
  // The sum is made in double seconds, which near present-day dates resolves about a quarter of a
  // microsecond; finer fractions are rounded.
  const double now = std::chrono::duration<double>(t.time_since_epoch()).count();
  return WallTimeFromUnixSeconds(now + seconds);
}

std::optional<ParsedInstant> ParseIso8601(const std::string& text) {
  std::string error;
  return ParseIso8601(text, error);
}

std::optional<ParsedInstant> ParseIso8601(const std::string& text, std::string& error) {
  // Set up front so that each early return carries it; only the year check replaces it, and
  // success clears it.
  error = "not an ISO 8601 time";
  static const std::regex pattern(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?(Z|[+-]\d{2}:?\d{2})?$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  // Groups that did not take part count as 0, so a bare date means midnight.
  auto num = [&](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
  int y = num(1), mo = num(2), d = num(3), h = num(4), mi = num(5), s = num(6);
  // Second 60 is accepted and carries over: 23:59:60 becomes 00:00:00 of the next day.
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                  std::chrono::day(static_cast<unsigned>(d))};
  // Catches days the month lacks, such as 30 February.
  if (!ymd.ok()) return std::nullopt;
  int offset = 0;
  if (m[8].matched && m[8].str() != "Z") {
    std::string z = m[8].str();
    int sign = z[0] == '-' ? -1 : 1;
    std::string digits;
    for (char c : z.substr(1))
      if (c != ':') digits += c;
    int oh = std::stoi(digits.substr(0, 2)), om = std::stoi(digits.substr(2, 2));
    if (oh > 23 || om > 59) return std::nullopt;
    // Minutes east of UTC, subtracted below: 10:00+02:00 has offset 120 and becomes 08:00 UTC.
    offset = sign * (oh * 60 + om);
  }
  // Checked in whole seconds first, where nothing can overflow; the fraction stays below one second.
  const std::chrono::sys_seconds utcSeconds = std::chrono::sys_days(ymd) + std::chrono::hours(h) +
                                              std::chrono::minutes(mi) + std::chrono::seconds(s) -
                                              std::chrono::minutes(offset);
  const std::int64_t unixSeconds = utcSeconds.time_since_epoch().count();
  if (unixSeconds < FirstSecond() || unixSeconds >= EndSecond()) {
    error = "year outside " + RepresentableYears();
    return std::nullopt;
  }
  WallTime t = std::chrono::time_point_cast<WallTime::duration>(utcSeconds);
  if (m[7].matched) {
    std::string frac = m[7].str();
    // Padding on the right turns the digits into nanoseconds: "25" becomes 250000000, a quarter of
    // a second.
    frac.resize(9, '0');
    t += std::chrono::duration_cast<WallTime::duration>(std::chrono::nanoseconds(std::stoll(frac)));
  }
  error.clear();
  return ParsedInstant{t, offset};
}

std::string FormatIso8601Utc(WallTime t) {
  // Floor rounds towards the past even before 1970: half a second before the epoch prints as
  // 23:59:59 on 31 December 1969.
  auto secs = std::chrono::floor<std::chrono::seconds>(t);
  auto days = std::chrono::floor<std::chrono::days>(secs);
  std::chrono::year_month_day ymd{days};
  std::chrono::hh_mm_ss hms{secs - days};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

}  // namespace fr
