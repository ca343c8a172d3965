/*
 * Provides the clock the calendar counts with. InitializeDate takes the start time from a web
 * service or from the device, and OnUpdate then moves `now` on by frame time. CurrentDateTimeOf
 * extracts the time text from an answer and ParseWorldClock converts it to local time; if either
 * yields nothing, the attempt counts as failed. After too many failures the device clock steps in,
 * so the calendar gets a time in any case.
 */
#include "game/frontend/rewards/DailyRewardsCore.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/Settings.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/WebTime.h"

namespace game {

void DailyRewardsCore::OnUpdate() {
  // Until the start time is known there is nothing to add frame time to.
  if (!isInitialized) return;
  // Unscaled time keeps the clock running while game time is slowed or paused.
  now += std::chrono::duration_cast<fr::WallTime::duration>(
      std::chrono::duration<double>(world().time().unscaledDeltaTime));
}

std::optional<std::string> DailyRewardsCore::CurrentDateTimeOf(const std::string& answer) {
  nlohmann::json doc;
  std::string error;
  if (!fr::ParseJsonText(answer, doc, error, false) || !doc.is_object()) return std::nullopt;
  auto it = doc.find("currentDateTime");
  // The type is tested because get<std::string> throws on a value that is no string.
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<fr::WallTime> DailyRewardsCore::ParseWorldClock(const std::string& text, int utcOffsetMinutes) {
  // yyyy-MM-dd'T'HH:mm then the offset as +hh:mm or -hh:mm.
  static constexpr const char* shape = "dddd-dd-ddTdd:dd?dd:dd";
  if (text.size() != 22) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    // In the shape 'd' stands for a digit and '?' for either sign; every other character must
    // appear as written.
    if (shape[i] == 'd' ? !digit : shape[i] == '?' ? (c != '+' && c != '-') : c != shape[i]) return std::nullopt;
  }
  // std::stoi cannot fail here: the shape check has left only digits at these positions.
  auto num = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
  const int year = num(0, 4), hour = num(11, 2), minute = num(14, 2), offH = num(17, 2), offM = num(20, 2);
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(num(5, 2))),
                                         std::chrono::day(static_cast<unsigned>(num(8, 2)))};
  // The shape lets through dates such as 2026-02-30 and times such as 25:70, so the ranges are
  // tested separately.
  if (!date.ok() || year < 1678 || year > 2261 || hour > 23 || minute > 59 || offH > 14 || offM > 59) return std::nullopt;
  const int offset = (text[16] == '-' ? -1 : 1) * (offH * 60 + offM);
  const fr::WallTime asWritten =
      fr::WallTime(std::chrono::sys_days(date)) + std::chrono::hours(hour) + std::chrono::minutes(minute);
  // Subtracting the text's own offset gives UTC, and adding the device's gives local time:
  // "2026-12-26T06:01+00:00" with utcOffsetMinutes 60 becomes 07:01.
  return asWritten - std::chrono::minutes(offset) + std::chrono::minutes(utcOffsetMinutes);
}

void DailyRewardsCore::UseDeviceClock() { now = world().clock().NowLocal(); }

fr::Sequence DailyRewardsCore::InitializeDate() {
  worldClockUrl = fr::ServiceSettings::Text(fr::Settings::Of(world()), "web_time.url", "");
  if (!useWorldClockApi) {
    UseDeviceClock();
  } else {
    fr::WebTime& service = fr::WebTime::Of(world());
    bool known = false;
    while (!known) {
      const fr::WebTime::RequestId id = service.Request();
      std::optional<fr::WebTime::Answer> answer;
      // Polls until the request has an answer. `answer` lives in the coroutine's frame, so the
      // captured reference stays valid while the sequence is suspended.
      co_await fr::WaitUntil([&] { return (answer = service.Take(id)).has_value(); });
      std::string why = answer->error;
      if (answer->ok) {
        const std::optional<std::string> text = CurrentDateTimeOf(answer->body);
        const std::optional<fr::WallTime> parsed =
            text ? ParseWorldClock(*text, world().clock().UtcOffsetMinutes()) : std::nullopt;
        if (parsed) {
          // The service gives minutes only; the device clock's current second is added.
          const fr::WallTime device = world().clock().NowLocal();
          const auto second = std::chrono::floor<std::chrono::seconds>(device) -
                              std::chrono::floor<std::chrono::minutes>(device);
          now = *parsed + second;
          known = true;
          break;
        }
        // Replaces the transport error, since the request itself succeeded and only its content
        // was unusable.
        why = text ? "the answer's currentDateTime " + fr::BriefJson(nlohmann::json(*text)) + " is not of the form " +
                         worldClockFMT
                   : "the answer is no JSON object with a currentDateTime text: " +
                         fr::BriefJson(nlohmann::json(answer->body));
      }
      // Counts failed requests and unusable answers alike. From 0 with maxRetries 3, the first two
      // failures try again and the third falls back to the device clock.
      ++connectrionRetries;
      if (connectrionRetries < maxRetries) {
        fr::Log::Error("Error Loading World Clock. Retrying connection " + std::to_string(connectrionRetries));
        continue;
      }
      isErrorConnect = true;
      errorMessage = "Error Loading World Clock:" + why;
      fr::Log::Error(errorMessage);
      fr::Log::Warning("Daily rewards use the device clock");
      UseDeviceClock();
      known = true;
    }
  }
  // The first step removes the seconds within the minute, the second the remaining fraction:
  // 07:01:42.6 becomes 07:01:00.6, then 07:01:00. The clock thus starts on a whole minute, the
  // same precision in which ClaimPrize saves its times.
  now -= std::chrono::floor<std::chrono::seconds>(now) - std::chrono::floor<std::chrono::minutes>(now);
  now = std::chrono::floor<std::chrono::seconds>(now);
  isInitialized = true;
  WantUpdate();
  // Comes before onInitialize so that its listeners find the claimable day already decided by
  // DailyRewards::CheckRewards.
  OnClockReady();
  onInitialize.Call(false, std::string());
}

}  // namespace game
