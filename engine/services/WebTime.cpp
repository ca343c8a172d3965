/*
 * Answers time requests asynchronously: Request hands out an id, and Take later collects the
 * answer stored under it. With no web_time.url set, the answer is built from the world's clock and
 * posted to the queue with a delay; otherwise a worker thread fetches it over HTTP. Both paths end
 * in done_, which mutex_ guards because workers write it from their own threads.
 */
#include "engine/services/WebTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/device/Device.h"
#include "engine/services/HttpGet.h"
#include "engine/services/ServiceSettings.h"

namespace fr {

WebTime& WebTime::Of(World& world) {
  if (auto* w = world.GetSystem<WebTime>()) return *w;
  return world.AddSystem<WebTime>(world);
}

// The flag must be set before joining: workers use this object's members, and HttpGet is given
// cancel_ so that a running fetch can end early.
WebTime::~WebTime() {
  cancel_ = true;
  for (std::thread& t : workers_)
    if (t.joinable()) t.join();
}

std::string WebTime::AnswerFor(std::chrono::system_clock::time_point local, int utcOffsetMinutes) {
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::minutes>(local - day)};
  const int offset = std::abs(utcOffsetMinutes);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d%c%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  // The first 16 characters are the date and time, so text + 16 is the offset: -330 minutes gives
  // 2024-03-05T14:07-05:30 and a utcOffset of -05:30. This relies on a four-character year.
  return std::string("{\"currentDateTime\":\"") + text + "\",\"utcOffset\":\"" + (text + 16) +
         "\",\"serviceResponse\":null}";
}

WebTime::RequestId WebTime::Request() {
  const RequestId id = nextId_++;
  const Settings& settings = Settings::Of(world_);
  const std::string url = ServiceSettings::Text(settings, "web_time.url", "");
  if (url.empty()) {
    const double latency = ServiceSettings::Seconds(settings, "web_time.latency_seconds", 0.2);
    Answer answer;
    if (ServiceSettings::Bool(settings, "web_time.fail", false)) answer.error = "the web time service failed (web_time.fail)";
    else if (!Device::InternetReachable(settings)) answer.error = "network error: no internet connection";
    else {
      answer.ok = true;
      answer.body = AnswerFor(world_.clock().NowLocal(), world_.clock().UtcOffsetMinutes());
    }
    queue_.Post(world_, latency, [this, id, answer = std::move(answer)]() mutable {
      std::lock_guard<std::mutex> lock(mutex_);
      done_[id] = std::move(answer);
    });
    return id;
  }
  const double timeout = ServiceSettings::Seconds(settings, "web_time.timeout_seconds", 5.0);
  workers_.emplace_back([this, id, url, timeout] {
    Answer answer;
    // A timeout of 0 is accepted by Seconds but replaced by 5 here.
    const HttpResult result = HttpGet(url, timeout > 0.0 ? timeout : 5.0, MaxAnswerBytes,
                                      "answer exceeds " + std::to_string(MaxAnswerBytes) + " bytes", cancel_,
                                      answer.body, answer.error);
    // A cancelled fetch stores nothing, so Take keeps returning nullopt for its id.
    if (result == HttpResult::Cancelled) return;
    answer.ok = result == HttpResult::Ok;
    if (!answer.ok) answer.body.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    done_[id] = std::move(answer);
  });
  return id;
}

// Hands over an answer once: nullopt means the id is still waiting, was cancelled, was already
// taken or was never issued.
std::optional<WebTime::Answer> WebTime::Take(RequestId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = done_.find(id);
  if (it == done_.end()) return std::nullopt;
  Answer answer = std::move(it->second);
  done_.erase(it);
  return answer;
}

}  // namespace fr
