#pragma once
// The web time service: answers the current date and time as JSON text with the field
// "currentDateTime" ("yyyy-MM-dd'T'HH:mm" and the zone offset, "2026-12-26T07:01+01:00").
// With the setting "web_time.url" (an http or https address) the request goes there through
// libcurl on a worker thread, limited by "web_time.timeout_seconds" (5 by default); without it a
// local stand-in answers from the world's wall clock after "web_time.latency_seconds" (0.2 by
// default), and fails when the setting "web_time.fail" is true or the internet is unreachable.
// Either way the answer is taken on the main thread in a later frame: a dead server never holds
// a frame. Requests still running when the world ends are cancelled and joined.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/services/ServiceQueue.h"

namespace fr {

class WebTime final : public WorldSystem {
 public:
  using RequestId = uint64_t;
  // Largest answer taken, in bytes.
  static constexpr std::size_t MaxAnswerBytes = 64 * 1024;

  // The outcome of one request.
  struct Answer {
    bool ok = false;
    std::string body;   // the JSON text when ok
    std::string error;  // why it failed otherwise
  };

  // The world's service, created on first use.
  static WebTime& Of(World& world);
  explicit WebTime(World& world) : world_(world) {}
  ~WebTime() override;

  // Starts a request; its answer is available from Take in a later frame.
  RequestId Request();
  // The answer once the request ended (then forgotten), nothing while it runs or for unknown ids.
  std::optional<Answer> Take(RequestId id);
  // The local stand-in's answer for a local time with its offset from UTC in minutes.
  static std::string AnswerFor(std::chrono::system_clock::time_point local, int utcOffsetMinutes);

  void OnInput(World& world) override { queue_.Run(world); }

 private:
  World& world_;
  ServiceQueue queue_;
  RequestId nextId_ = 1;
  std::mutex mutex_;
  std::map<RequestId, Answer> done_;
  std::atomic<bool> cancel_{false};
  std::vector<std::thread> workers_;
};

}  // namespace fr
