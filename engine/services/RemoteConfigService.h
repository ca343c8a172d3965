#pragma once
// Remote configuration, local implementation: registered defaults, fetches from a JSON file or an
// http(s) address named by the setting "remote_config.source", activation persisted in the data
// folder, fetch status and typed values by key. Every operation is safe to call from any thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"

namespace fr {

class AppContext;
class Settings;
class World;

class RemoteConfigService {
 public:
  // A registered default or a typed value: boolean, 64-bit integer, double or text.
  using Scalar = std::variant<bool, std::int64_t, double, std::string>;
  // Defaults in registration order; a repeated key keeps its first position and takes the last value.
  using Defaults = std::vector<std::pair<std::string, Scalar>>;

  // Where a value came from: nowhere (unknown key), the registered default, or an activated fetch.
  enum class ValueSource { Static, Default, Fetched };
  // Outcome of the latest fetch of this process.
  enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
  // Why the latest fetch failed; None unless the status is Failure.
  enum class FailureReason { None, Error, Throttled, Cancelled };
  // How a fetch task ended; Running until it ends.
  enum class TaskState { Running, Completed, Faulted, Cancelled };
  // Whether the app-services platform can be used.
  enum class DependencyStatus { Available, Unavailable };

  // Largest answer accepted from a source, in bytes; a larger one is a failed fetch.
  static constexpr std::size_t MaxAnswerBytes = 1024 * 1024;
  // Name of the activated-values file inside the data folder.
  static constexpr const char* StoreFileName = "remote_config.json";

  // One key's current value with conversions; an unknown key reads as "", false and 0.
  class Value {
   public:
    // A Static value: empty text, false, 0.
    Value() = default;
    // A value as it is, with where it came from.
    Value(Scalar value, ValueSource source) : value_(std::move(value)), source_(source) {}
    // Booleans as true/false, integers in plain decimal, doubles in shortest round-trip form.
    std::string AsText() const;
    // Booleans as they are, numbers true when not 0, text true only for "true" and "1".
    bool AsBool() const;
    // Numbers as they are, booleans as 1/0, numeric text parsed, any other text 0.
    double AsDouble() const;
    // Static, Default or Fetched.
    ValueSource Source() const { return source_; }
    // The typed value as held.
    const Scalar& Raw() const { return value_; }

   private:
    Scalar value_ = std::string();
    ValueSource source_ = ValueSource::Static;
  };

  // Handle of a fetch (or of a continuation); copies share the same task.
  class FetchTask {
   public:
    // A task that has already ended as Cancelled (it never ran).
    FetchTask();
    // Running until the task ends, then its final state (never changes again).
    TaskState State() const;
    // True once the task ended, whatever the outcome.
    bool IsDone() const { return State() != TaskState::Running; }
    // Blocks until the task ended.
    void Wait() const;
    // Blocks at most `timeout`; true when the task ended.
    bool WaitFor(std::chrono::milliseconds timeout) const;
    // Runs fn once after this task ended: on the thread that ends it (a fetch worker), or at once on the
    // calling thread when it has already ended. The returned task ends Completed when fn returned and
    // Faulted when it threw (the exception is logged and never escapes).
    FetchTask ContinueWith(std::function<void(const FetchTask&)> fn) const;

   private:
    friend class RemoteConfigService;
    struct Shared;
    explicit FetchTask(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    static FetchTask MakeRunning();
    // Ends the task and runs its continuations on the calling thread; later calls do nothing.
    void Finish(TaskState state) const;
    std::shared_ptr<Shared> shared_;
  };

  // Keeps its activated values in Paths::DataDir()/remote_config.json (folder read at construction)
  // and reads settings of its own (settings()).
  RemoteConfigService();
  // Keeps its activated values in dataDir/remote_config.json; loads them now when the file exists.
  // Reads `settings` (null: settings of its own, empty at first).
  explicit RemoteConfigService(const std::filesystem::path& dataDir, std::shared_ptr<Settings> settings = nullptr);
  // Cancels fetches still running and waits for their workers (and continuations) to end.
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  // The service of the world's application context, made on first use in the data folder of
  // that moment and reading the context's settings.
  static RemoteConfigService& Of(World& world);
  static RemoteConfigService& Of(AppContext& app);
  // The same service, shared, for a holder whose fetch may outlive the call.
  static std::shared_ptr<RemoteConfigService> SharedOf(AppContext& app);
  // The settings this service reads (source, timeout, throttle, "services.available").
  Settings& settings() const { return *settings_; }

  // Available unless the setting "services.available" is false.
  DependencyStatus CheckDependencies() const;

  // Replaces every registered default (and the type each key is registered with).
  void SetDefaults(const Defaults& defaults);
  // Registered keys in registration order.
  std::vector<std::string> Keys() const;

  // Starts a fetch from the setting "remote_config.source" (JSON file path or http/https address).
  // A successful fetch younger than cacheExpirationSeconds from the same source answers at once.
  // The status reads Pending until the task ends; the task ends Completed (success), Faulted (error
  // or throttled) or Cancelled. The setting "remote_config.throttle_until" (Unix seconds or an
  // ISO 8601 instant) makes fetches before that instant fail as throttled.
  FetchTask FetchAsync(double cacheExpirationSeconds);
  // Makes the latest fetched values current and saves them; false when there was nothing new.
  bool Activate();

  // NoFetchYet until the first fetch; Pending from the start of a fetch until a fetch ends.
  FetchStatus LastFetchStatus() const;
  // Error, Throttled or Cancelled after a failure; None otherwise.
  FailureReason LastFailureReason() const;
  // Human-readable reason of the latest failure; empty otherwise.
  std::string LastFailureMessage() const;
  // Time of the latest successful fetch (of this or, for activated values, an earlier launch); epoch
  // when there was none.
  WallTime LastFetchTime() const;
  // End of the throttle reported by the latest throttled fetch; epoch when none.
  WallTime ThrottledEndTime() const;

  // The key's activated fetched value when it fits the registered type (an integer key takes any
  // finite number, a fraction included), else its registered default.
  // An unregistered key reads its fetched value as it is, or a Static value.
  Value GetValue(const std::string& key) const;
  // As GetValue, with `fallback` standing in for the registered default of a key that has none, so
  // such a key reads a fitting activated value or `fallback`, never a Static value.
  Value GetValue(const std::string& key, const Scalar& fallback) const;

  // Parses one fetched answer (at most MaxAnswerBytes, nesting at most kMaxJsonDepth, a JSON object);
  // a number beyond the double range becomes its text, so GetValue drops that key alone. Nothing
  // and a reason otherwise.
  static std::optional<nlohmann::json> ParseAnswer(const std::string& text, std::string& error);
  // Parses the store file's text into its values and fetch time. False and a reason when it has no
  // values object; a fetch_time that is not a valid time leaves `fetchTime` empty with a reason
  // in `error` while the values are kept (true).
  static bool ParseStore(const std::string& text, nlohmann::json& values, std::optional<WallTime>& fetchTime,
                         std::string& error);

  // File holding the activated values.
  const std::filesystem::path& StoreFile() const { return storeFile_; }

  // ---- Switches for tests and headless runs. ----

  // Wall clock used for fetch times, the cache and throttling (called on the thread calling FetchAsync).
  void SetClock(std::function<WallTime()> now);
  // true: FetchAsync does all its work on the calling thread and returns an ended task.
  void SetRunInline(bool runInline);
  // Every later fetch fails with reason Error.
  void ForceError(bool on);
  // Every later fetch ends Cancelled.
  void ForceCancel(bool on);
  // Every later fetch before `end` fails as throttled until `end`; nullopt clears (the setting still applies).
  void ForceThrottleUntil(std::optional<WallTime> end);
  // Cancels every fetch still running; their tasks end Cancelled.
  void CancelPending();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<std::atomic<bool>> done;
  };
  struct Outcome {
    TaskState state = TaskState::Faulted;
    FailureReason reason = FailureReason::Error;
    std::string message;
    WallTime throttleEnd{};
    bool fromCache = false;
    nlohmann::json values;  // the fetched object on success
  };
  struct Request {
    std::string source;
    WallTime requestedAt{};
    double timeoutSeconds = 10.0;
  };

  void LoadStore();
  bool SaveStore(const nlohmann::json& values, WallTime fetchedAt) const;
  static Outcome FetchFrom(const Request& request, const std::atomic<bool>& cancel);
  void Conclude(const FetchTask& task, const Request& request, Outcome outcome);
  void ReapFinishedWorkers();
  Value ValueOf(const std::string& key, const Scalar* fallback) const;
  // Logs each registered key whose activated value does not fit its type (it reads as the default).
  void ReportUnfitValues() const;

  std::filesystem::path storeFile_;
  std::shared_ptr<Settings> settings_;
  mutable std::mutex mutex_;
  Defaults defaults_;
  std::map<std::string, std::size_t> defaultIndex_;
  nlohmann::json active_ = nlohmann::json::object();
  WallTime activeFetchTime_{};
  nlohmann::json fetched_ = nlohmann::json::object();
  WallTime fetchedTime_{};
  bool hasNewFetched_ = false;
  std::optional<std::pair<std::string, WallTime>> cache_;  // source and time of the latest success
  FetchStatus status_ = FetchStatus::NoFetchYet;
  FailureReason reason_ = FailureReason::None;
  std::string failureMessage_;
  WallTime lastFetchTime_{};
  WallTime throttleEnd_{};
  std::function<WallTime()> now_;
  bool runInline_ = false;
  bool forceError_ = false;
  bool forceCancel_ = false;
  std::optional<WallTime> forcedThrottle_;
  bool shuttingDown_ = false;
  std::vector<Worker> workers_;
};

}  // namespace fr
