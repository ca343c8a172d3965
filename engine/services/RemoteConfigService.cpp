/*
 * Fetches a JSON object of values from a file or an HTTP address and serves them converted to the
 * types of registered defaults. FetchAsync settles the outcome from switches, throttle or cache,
 * or has FetchFrom read the source on a worker thread or inline; Conclude records it under mutex_
 * and then ends the task. Fetched values wait in fetched_ until Activate moves them to active_,
 * which GetValue reads and SaveStore writes to disk for LoadStore at the next construction. The
 * lock is released before a task finishes, because continuations may call the service again.
 */
#include "engine/services/RemoteConfigService.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/data/Settings.h"
#include "engine/services/AppServices.h"
#include "engine/services/HttpGet.h"

namespace fr {
namespace {

using json = nlohmann::json;
using Scalar = RemoteConfigService::Scalar;

// The activated-values file may be somewhat larger than one answer (it is re-serialised).
constexpr std::uintmax_t kMaxStoreBytes = 8 * RemoteConfigService::MaxAnswerBytes;

// Gives the shortest text that reads back as the same double, whatever the locale: 0.1 gives
// "0.1". Such text is far shorter than the buffer, so the error code needs no check.
std::string DoubleText(double d) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

// The whole text must be the number: "42" gives 42, while "42x", " 42", "+42" and a value beyond
// int64 give nothing, because from_chars skips no blanks, takes no plus sign and reports where it
// stopped.
std::optional<std::int64_t> ParseInt64(const std::string& text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, v);
  if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
  return v;
}

std::optional<double> ParseDouble(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, v);
  // from_chars accepts "inf" and "nan", so the finite check is what keeps them out.
  if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// An integral double within the int64 range, as int64.
std::optional<std::int64_t> IntegralDouble(double d) {
  if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
  // The bounds are -2^63 and 2^63. The lower one fits int64 and is allowed; the upper one is one
  // past the largest int64, and casting it would be undefined behaviour.
  if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

// Accepts whole values in several notations: 3, 3.0, "3" and "3.0" give 3, while 3.5 and "abc"
// give nothing.
std::optional<std::int64_t> JsonToInt64(const json& v) {
  // is_number_integer is also true for unsigned values, so these are tested first; otherwise 2^63
  // and above would wrap to a negative number.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) return IntegralDouble(v.get<double>());
  if (v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    // The integer parse comes first because a double cannot hold every whole number above 2^53:
    // "9007199254740993" would come back from ParseDouble as 9007199254740992.
    if (auto i = ParseInt64(text)) return i;
    if (auto d = ParseDouble(text)) return IntegralDouble(*d);
  }
  return std::nullopt;
}

std::optional<double> JsonToDouble(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return ParseDouble(v.get_ref<const std::string&>());
  return std::nullopt;
}

// Stricter than Value::AsBool: 2, 1.0, "True" and "yes" give nothing, so a boolean default stays
// in force instead of being overridden by a guess.
std::optional<bool> JsonToBool(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer() || v.is_number_unsigned()) {
    if (v == 0) return false;
    if (v == 1) return true;
    return std::nullopt;
  }
  if (v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
  }
  return std::nullopt;
}

std::optional<std::string> JsonToText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  if (v.is_number_float()) return DoubleText(v.get<double>());
  return std::nullopt;
}

// The fetched value converted to the type `like` holds; nothing when it does not fit that type.
std::optional<Scalar> ConvertTo(const json& v, const Scalar& like) {
  // The index follows the order of Scalar's alternatives: 0 bool, 1 int64, 2 double, 3 string. A
  // new or reordered alternative must be carried through here, in TypeName and in the accessors of
  // Value, which use the same numbers.
  switch (like.index()) {
    case 0:
      if (auto b = JsonToBool(v)) return Scalar(*b);
      break;
    case 1:
      // Numbers are doubles to the service: a whole number stays an integer, any other number
      // is kept as it is and an integer reader truncates it.
      if (auto i = JsonToInt64(v)) return Scalar(*i);
      // With an integer default, 2.5 or "2.5" ends up here and is returned as a double, so the
      // result's type can differ from the default's.
      if (auto d = JsonToDouble(v)) return Scalar(*d);
      break;
    case 2:
      if (auto d = JsonToDouble(v)) return Scalar(*d);
      break;
    case 3:
      if (auto t = JsonToText(v)) return Scalar(*t);
      break;
  }
  return std::nullopt;
}

// A fetched value of an unregistered key, as it is (structured values as their JSON text).
Scalar FromJson(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_unsigned()) {
    if (auto i = JsonToInt64(v)) return *i;
    return v.get<double>();
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// The answer text with every number too large for a double (1e400) written as a string, so that
// one such value is dropped on its own instead of failing the whole answer.
std::string QuoteOverflowingNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      // Strings are copied untouched, so digits in keys or texts are not taken for numbers. A
      // backslash skips two characters, which keeps an escaped quote from ending the string; the
      // min below stops an unterminated string at the end of the text.
      const size_t start = i++;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, text.size());
      out.append(text, start, i - start);
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const size_t start = i;
      while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-' ||
                                 text[i] == '+' || text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
        ++i;
      // [1, 1e400] becomes [1, "1e400"]. ParseDouble later rejects that text as out of range, so a
      // numeric default stays in force. A token with a finite reading is copied as it is, and
      // judging its syntax is left to the parser.
      const std::string token = text.substr(start, i - start);
      const double value = std::strtod(token.c_str(), nullptr);
      if (std::isfinite(value))
        out += token;
      else
        out += '"' + token + '"';
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

const char* TypeName(const Scalar& like) {
  switch (like.index()) {
    case 0: return "a boolean";
    case 1: return "an integer";
    case 2: return "a number";
    default: return "a text";
  }
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t n = std::char_traits<char>::length(prefix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string TooLargeText() { return "answer exceeds " + std::to_string(RemoteConfigService::MaxAnswerBytes) + " bytes"; }

// Reads at most `limit` bytes; nothing and a reason when the file is missing, unreadable or larger.
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::uintmax_t limit, std::string& error,
                                       const char* tooLarge) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "not a readable file";
    return std::nullopt;
  }
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read the file: " + ec.message();
    return std::nullopt;
  }
  if (size > limit) {
    error = tooLarge;
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  // Reads what the file holds now plus one byte, so a file that grew past the limit is noticed
  // without reserving the whole limit for every small file.
  std::string body;
  // With a limit of 100 and a size of 10, want starts at 11. An unchanged file ends the loop at 10
  // bytes; one that has grown fills all 11, and want doubles to 22, 44 and 88 and then stops at
  // 101, one past the limit.
  std::uintmax_t want = std::min(limit, size) + 1;
  char chunk[64 * 1024];
  while (body.size() < want && in) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof chunk, want - body.size()));
    in.read(chunk, static_cast<std::streamsize>(n));
    body.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (body.size() == want && want <= limit) want = std::min<std::uintmax_t>(limit + 1, want * 2);
  }
  if (body.size() > limit) {  // grew while reading
    error = tooLarge;
    return std::nullopt;
  }
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return body;
}

// The throttle end named by the setting, if any (Unix seconds or an ISO 8601 instant).
std::optional<WallTime> ThrottleSetting(const Settings& settings) {
  static const char* key = "remote_config.throttle_until";
  if (!settings.Has(key)) return std::nullopt;
  // NaN as the fallback marks a setting that does not read as a number; it is then tried as text.
  double seconds = settings.GetDouble(key, std::numeric_limits<double>::quiet_NaN());
  if (std::isfinite(seconds)) {
    if (auto t = WallTimeFromUnixSeconds(seconds)) return t;
    Log::Warning("Setting remote_config.throttle_until is outside the representable years " + RepresentableYears() +
                 ": " + DoubleText(seconds));
    return std::nullopt;
  }
  std::string text = settings.GetString(key, "");
  if (text.empty()) return std::nullopt;
  std::string error;
  if (auto instant = ParseIso8601(text, error)) return instant->utc;
  Log::Warning("Setting remote_config.throttle_until is neither Unix seconds nor an ISO 8601 instant: " + text);
  return std::nullopt;
}

}  // namespace

// ---- Value ----

std::string RemoteConfigService::Value::AsText() const {
  switch (value_.index()) {
    case 0: return std::get<bool>(value_) ? "true" : "false";
    case 1: return std::to_string(std::get<std::int64_t>(value_));
    case 2: return DoubleText(std::get<double>(value_));
    default: return std::get<std::string>(value_);
  }
}

bool RemoteConfigService::Value::AsBool() const {
  switch (value_.index()) {
    case 0: return std::get<bool>(value_);
    case 1: return std::get<std::int64_t>(value_) != 0;
    case 2: return std::get<double>(value_) != 0.0;
    default: {
      const std::string& text = std::get<std::string>(value_);
      return text == "true" || text == "1";
    }
  }
}

double RemoteConfigService::Value::AsDouble() const {
  switch (value_.index()) {
    case 0: return std::get<bool>(value_) ? 1.0 : 0.0;
    case 1: return static_cast<double>(std::get<std::int64_t>(value_));
    case 2: return std::get<double>(value_);
    // Text that is not entirely a finite number, such as "12 px", reads as 0.
    default: return ParseDouble(std::get<std::string>(value_)).value_or(0.0);
  }
}

// ---- FetchTask ----

struct RemoteConfigService::FetchTask::Shared {
  // One block is shared by the copies of a task. The mutex guards state and continuations, and a
  // running task leaves Running once, in Finish.
  std::mutex mutex;
  std::condition_variable ended;
  TaskState state = TaskState::Running;
  std::vector<std::function<void()>> continuations;
};

RemoteConfigService::FetchTask::FetchTask() : shared_(std::make_shared<Shared>()) {
  // A default-constructed task has nothing that would finish it, so it starts out ended and Wait
  // returns at once.
  shared_->state = TaskState::Cancelled;
}

RemoteConfigService::FetchTask RemoteConfigService::FetchTask::MakeRunning() {
  return FetchTask(std::make_shared<Shared>());
}

RemoteConfigService::TaskState RemoteConfigService::FetchTask::State() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->state;
}

void RemoteConfigService::FetchTask::Wait() const {
  std::unique_lock lock(shared_->mutex);
  shared_->ended.wait(lock, [&] { return shared_->state != TaskState::Running; });
}

bool RemoteConfigService::FetchTask::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->ended.wait_for(lock, timeout, [&] { return shared_->state != TaskState::Running; });
}

// The first call decides the state and later ones do nothing. Continuations are swapped out and
// called after the lock is released, because they may query this same task or add to it. Waiters
// are woken before the continuations run, so a return from Wait does not mean that these have
// finished.
void RemoteConfigService::FetchTask::Finish(TaskState state) const {
  std::vector<std::function<void()>> continuations;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->state != TaskState::Running) return;
    shared_->state = state;
    continuations.swap(shared_->continuations);
  }
  shared_->ended.notify_all();
  for (auto& continuation : continuations) continuation();
}

// The returned task ends when fn has run: Completed, or Faulted when fn throws, whatever state
// this task ended in. fn runs on the thread that finishes this task, or on the caller's when it
// has already ended.
RemoteConfigService::FetchTask RemoteConfigService::FetchTask::ContinueWith(
    std::function<void(const FetchTask&)> fn) const {
  FetchTask next = MakeRunning();
  FetchTask self = *this;
  auto run = [self, next, fn = std::move(fn)]() {
    TaskState state = TaskState::Completed;
    try {
      if (fn) fn(self);
    } catch (const std::exception& e) {
      Log::Error(std::string("Remote config continuation failed: ") + e.what());
      state = TaskState::Faulted;
    } catch (...) {
      Log::Error("Remote config continuation failed");
      state = TaskState::Faulted;
    }
    next.Finish(state);
  };
  {
    // The state check and the push share one lock; otherwise Finish could swap the list in between
    // and the continuation would not be called.
    std::lock_guard lock(shared_->mutex);
    if (shared_->state == TaskState::Running) {
      shared_->continuations.push_back(std::move(run));
      return next;
    }
  }
  run();
  return next;
}

// ---- Service ----

RemoteConfigService::RemoteConfigService() : RemoteConfigService(Paths::DataDir()) {}

RemoteConfigService::RemoteConfigService(const std::filesystem::path& dataDir, std::shared_ptr<Settings> settings)
    : storeFile_(dataDir / StoreFileName), settings_(settings ? std::move(settings) : std::make_shared<Settings>()) {
  LoadStore();
}

RemoteConfigService::~RemoteConfigService() {
  {
    std::lock_guard lock(mutex_);
    shuttingDown_ = true;
    for (auto& worker : workers_) worker.cancel->store(true);
  }
  for (;;) {
    std::vector<Worker> workers;
    {
      std::lock_guard lock(mutex_);
      // The joins happen without mutex_, which a finishing worker needs in Conclude; holding it
      // would deadlock. shuttingDown_ keeps FetchAsync from adding workers, so the loop comes to
      // an end.
      workers.swap(workers_);
    }
    if (workers.empty()) break;
    for (auto& worker : workers) {
      if (worker.thread.get_id() == std::this_thread::get_id())
        worker.thread.detach();  // destroyed from its own continuation; the worker only returns now
      else if (worker.thread.joinable())
        worker.thread.join();
    }
  }
}

RemoteConfigService& RemoteConfigService::Of(World& world) { return Of(world.app()); }

RemoteConfigService& RemoteConfigService::Of(AppContext& app) {
  if (RemoteConfigService* service = app.Find<RemoteConfigService>()) return *service;
  return app.Install(std::make_shared<RemoteConfigService>(Paths::DataDir(), Settings::SharedOf(app)));
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::SharedOf(AppContext& app) {
  // Installs the service when it is not there yet, so that FindShared has one to return.
  Of(app);
  return app.FindShared<RemoteConfigService>();
}

RemoteConfigService::DependencyStatus RemoteConfigService::CheckDependencies() const {
  return AppServices::DependenciesAvailable(*settings_) ? DependencyStatus::Available : DependencyStatus::Unavailable;
}

// Replaces the whole set. A repeated key keeps its first position and takes the last value: a=1,
// b=2, a=3 gives a=3, b=2. defaultIndex_ maps a key to its position in defaults_, so the two must
// change together.
void RemoteConfigService::SetDefaults(const Defaults& defaults) {
  std::lock_guard lock(mutex_);
  defaults_.clear();
  defaultIndex_.clear();
  for (const auto& [key, value] : defaults) {
    auto it = defaultIndex_.find(key);
    if (it != defaultIndex_.end()) {
      defaults_[it->second].second = value;
    } else {
      defaultIndex_.emplace(key, defaults_.size());
      defaults_.emplace_back(key, value);
    }
  }
  ReportUnfitValues();
}

// Expects mutex_ to be held. It only logs: the unfit value stays in active_, and ValueOf repeats
// the conversion at each read and falls back to the default, so a later default of another type
// can still accept it.
void RemoteConfigService::ReportUnfitValues() const {
  for (const auto& [key, def] : defaults_) {
    auto fetched = active_.find(key);
    if (fetched == active_.end() || ConvertTo(*fetched, def)) continue;
    Log::Warning("Remote config value \"" + key + "\" dropped: expected " + TypeName(def) + ", got " +
                 BriefJson(*fetched) + "; the default stays in force");
  }
}

std::vector<std::string> RemoteConfigService::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(defaults_.size());
  for (const auto& entry : defaults_) keys.push_back(entry.first);
  return keys;
}

// Takes the first case that applies: shutdown, forced cancel, forced error, throttle, fresh cache,
// and only then a real read. Failures are reported through the returned task and the status
// getters.
RemoteConfigService::FetchTask RemoteConfigService::FetchAsync(double cacheExpirationSeconds) {
  FetchTask task = FetchTask::MakeRunning();
  // Settings are read here, on the calling thread.
  Request request;
  request.source = settings_->GetString("remote_config.source", "");
  const double timeout = settings_->GetDouble("remote_config.timeout_seconds", 10.0);
  // A timeout that is zero, negative or not finite becomes 10 seconds, and a long one is capped,
  // so 900 becomes 300.
  request.timeoutSeconds = (std::isfinite(timeout) && timeout > 0.0) ? std::min(timeout, 300.0) : 10.0;
  const std::optional<WallTime> settingThrottle = ThrottleSetting(*settings_);

  std::optional<Outcome> immediate;
  bool runInline = false;
  {
    std::lock_guard lock(mutex_);
    if (shuttingDown_) {
      immediate = Outcome{TaskState::Cancelled, FailureReason::Cancelled, "service shutting down", {}, false, {}};
    } else {
      const WallTime now = now_ ? now_() : std::chrono::system_clock::now();
      request.requestedAt = now;
      status_ = FetchStatus::Pending;
      reason_ = FailureReason::None;
      failureMessage_.clear();
      // A throttle forced by the test switch replaces the setting's, even when it ends earlier.
      const std::optional<WallTime> throttle = forcedThrottle_ ? forcedThrottle_ : settingThrottle;
      if (forceCancel_) {
        immediate = Outcome{TaskState::Cancelled, FailureReason::Cancelled, "fetch cancelled", {}, false, {}};
      } else if (forceError_) {
        immediate = Outcome{TaskState::Faulted, FailureReason::Error, "failure forced by the test switch", {}, false, {}};
      } else if (throttle && now < *throttle) {
        immediate = Outcome{TaskState::Faulted, FailureReason::Throttled, "throttled until " + FormatIso8601Utc(*throttle),
                            *throttle, false, {}};
      } else if (cache_ && cache_->first == request.source && cacheExpirationSeconds > 0.0 && now >= cache_->second &&
                 std::chrono::duration<double>(now - cache_->second).count() < cacheExpirationSeconds) {
        // The cache counts only for the same source. With an expiration of 3600, an answer 1800
        // seconds old is reused and one of exactly 3600 is not. The now >= test refuses a cache
        // time in the future, as after the clock was set back. LoadStore does not fill cache_, so
        // stored values do not spare the first fetch.
        immediate = Outcome{TaskState::Completed, FailureReason::None, {}, {}, true, {}};
      }
      runInline = runInline_;
      if (!immediate && !runInline) {
        Worker worker;
        worker.cancel = std::make_shared<std::atomic<bool>>(false);
        worker.done = std::make_shared<std::atomic<bool>>(false);
        auto cancel = worker.cancel;
        auto done = worker.done;
        ReapFinishedWorkers();
        // The destructor joins this thread, so `this` outlives it and its continuations.
        worker.thread = std::thread([this, task, request, cancel, done] {
          Outcome outcome = FetchFrom(request, *cancel);
          // Even if the fetch ends at once, this waits for mutex_ until the worker has been added
          // to workers_.
          Conclude(task, request, std::move(outcome));
          // Set last, after the continuations, and through its own shared_ptr, since a
          // continuation may have destroyed the service.
          done->store(true);
        });
        workers_.push_back(std::move(worker));
      }
    }
  }
  if (immediate) {
    // Conclude takes mutex_ itself, hence the call outside the block above. An immediate or inline
    // fetch has already ended when the caller gets the task, so a ContinueWith on it runs at once.
    Conclude(task, request, std::move(*immediate));
  } else if (runInline) {
    // CancelPending flags only the entries of workers_, so it cannot reach an inline fetch.
    std::atomic<bool> noCancel{false};
    Conclude(task, request, FetchFrom(request, noCancel));
  }
  return task;
}

// Expects mutex_ to be held. Joining under it does not block on Conclude, because done is stored
// after Conclude has returned; a worker still in a continuation is left for a later call.
void RemoteConfigService::ReapFinishedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done->load() && it->thread.get_id() != std::this_thread::get_id()) {
      it->thread.join();  // the worker has already returned from its work
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

// Runs without mutex_ and takes its settings from request, the copy FetchAsync made. An empty
// error after the read is the sign to go on to ParseAnswer.
RemoteConfigService::Outcome RemoteConfigService::FetchFrom(const Request& request, const std::atomic<bool>& cancel) {
  Outcome outcome;
  const std::string& source = request.source;
  if (source.empty()) {
    outcome.message = "no source set (setting remote_config.source)";
    Log::Warning("Remote config fetch failed: " + outcome.message);
    return outcome;
  }
  std::string body;
  std::string error;
  const bool http = StartsWithNoCase(source, "http://") || StartsWithNoCase(source, "https://");
  if (http) {
    HttpResult result =
        HttpGet(source, request.timeoutSeconds, MaxAnswerBytes, TooLargeText(), cancel, body, error);
    if (result == HttpResult::Cancelled) {
      return Outcome{TaskState::Cancelled, FailureReason::Cancelled, "fetch cancelled", {}, false, {}};
    }
  } else if (source.find("://") != std::string::npos) {
    error = "unsupported address scheme; only http and https are allowed";
  } else {
    const std::string tooLarge = TooLargeText();
    if (auto read = ReadBounded(source, MaxAnswerBytes, error, tooLarge.c_str())) body = std::move(*read);
  }
  // ReadBounded does not look at the flag, so a cancel during a file read is noticed here and the
  // text already read is discarded.
  if (cancel.load()) return Outcome{TaskState::Cancelled, FailureReason::Cancelled, "fetch cancelled", {}, false, {}};
  if (error.empty()) {
    if (auto doc = ParseAnswer(body, error))
      return Outcome{TaskState::Completed, FailureReason::None, {}, {}, false, std::move(*doc)};
  }
  outcome.message = error;
  Log::Error("Remote config fetch from " + source + " failed: " + error);
  return outcome;
}

std::optional<nlohmann::json> RemoteConfigService::ParseAnswer(const std::string& text, std::string& error) {
  if (text.size() > MaxAnswerBytes) {
    error = TooLargeText();
    return std::nullopt;
  }
  json doc;
  std::string parseError;
  if (!ParseJsonText(QuoteOverflowingNumbers(text), doc, parseError, false)) {
    // Only the nesting message is passed on; other parser messages are reduced to a fixed text.
    error = parseError.rfind("JSON nested", 0) == 0 ? "the answer is " + parseError : "the answer is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "the answer is not a JSON object";
    return std::nullopt;
  }
  // What is accepted must also fit the store, which holds it as compact JSON.
  if (doc.dump(-1, ' ', false, json::error_handler_t::replace).size() > MaxAnswerBytes) {
    error = TooLargeText();
    return std::nullopt;
  }
  return doc;
}

// The result is stored first and the task finished after the lock is gone, so a waiter or
// continuation sees the new status and may call Activate at once.
void RemoteConfigService::Conclude(const FetchTask& task, const Request& request, Outcome outcome) {
  {
    std::lock_guard lock(mutex_);
    switch (outcome.state) {
      case TaskState::Completed:
        status_ = FetchStatus::Success;
        reason_ = FailureReason::None;
        failureMessage_.clear();
        // An answer from the cache changes only the status: fetched_ and hasNewFetched_ stay as
        // they were, so values already activated are not applied a second time.
        if (!outcome.fromCache) {
          fetched_ = std::move(outcome.values);
          fetchedTime_ = request.requestedAt;
          hasNewFetched_ = true;
          lastFetchTime_ = request.requestedAt;
          // The time of the request counts, not that of the answer, so the cache age includes the
          // time the fetch took.
          cache_ = std::make_pair(request.source, request.requestedAt);
        }
        break;
      default:
        status_ = FetchStatus::Failure;
        reason_ = outcome.state == TaskState::Faulted ? outcome.reason : FailureReason::Cancelled;
        failureMessage_ = outcome.message;
        if (reason_ == FailureReason::Throttled) throttleEnd_ = outcome.throttleEnd;
        break;
    }
  }
  // Ending a task as Running would leave its waiters blocked, so such an outcome ends as Faulted.
  task.Finish(outcome.state == TaskState::Running ? TaskState::Faulted : outcome.state);
}

// Returns true only when a fetch has brought new values since the last activation. mutex_ is held
// through the save, so saves of this object cannot overlap and readers wait for the disk.
bool RemoteConfigService::Activate() {
  std::lock_guard lock(mutex_);
  if (!hasNewFetched_) return false;
  active_ = std::move(fetched_);
  fetched_ = json::object();
  activeFetchTime_ = fetchedTime_;
  hasNewFetched_ = false;
  ReportUnfitValues();
  SaveStore(active_, activeFetchTime_);  // a failed save is logged; the values stay current for this launch
  return true;
}

RemoteConfigService::FetchStatus RemoteConfigService::LastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

RemoteConfigService::FailureReason RemoteConfigService::LastFailureReason() const {
  std::lock_guard lock(mutex_);
  return reason_;
}

std::string RemoteConfigService::LastFailureMessage() const {
  std::lock_guard lock(mutex_);
  return failureMessage_;
}

WallTime RemoteConfigService::LastFetchTime() const {
  std::lock_guard lock(mutex_);
  return lastFetchTime_;
}

WallTime RemoteConfigService::ThrottledEndTime() const {
  std::lock_guard lock(mutex_);
  return throttleEnd_;
}

RemoteConfigService::Value RemoteConfigService::GetValue(const std::string& key) const { return ValueOf(key, nullptr); }

RemoteConfigService::Value RemoteConfigService::GetValue(const std::string& key, const Scalar& fallback) const {
  return ValueOf(key, &fallback);
}

// A registered default goes before the caller's fallback. With an integer default of 5, a fetched
// "7" gives 7 as Fetched and "abc" gives 5 as Default. With neither a default nor a fallback, the
// fetched value keeps its own JSON type, and an unknown key gives a default-constructed Value.
RemoteConfigService::Value RemoteConfigService::ValueOf(const std::string& key, const Scalar* fallback) const {
  std::lock_guard lock(mutex_);
  auto fetched = active_.find(key);
  auto registered = defaultIndex_.find(key);
  const Scalar* def = registered != defaultIndex_.end() ? &defaults_[registered->second].second : fallback;
  if (def) {
    if (fetched != active_.end())
      if (auto converted = ConvertTo(*fetched, *def)) return Value(std::move(*converted), ValueSource::Fetched);
    return Value(*def, ValueSource::Default);
  }
  if (fetched != active_.end()) return Value(FromJson(*fetched), ValueSource::Fetched);
  return Value();
}

void RemoteConfigService::SetClock(std::function<WallTime()> now) {
  std::lock_guard lock(mutex_);
  now_ = std::move(now);
}

void RemoteConfigService::SetRunInline(bool runInline) {
  std::lock_guard lock(mutex_);
  runInline_ = runInline;
}

void RemoteConfigService::ForceError(bool on) {
  std::lock_guard lock(mutex_);
  forceError_ = on;
}

void RemoteConfigService::ForceCancel(bool on) {
  std::lock_guard lock(mutex_);
  forceCancel_ = on;
}

void RemoteConfigService::ForceThrottleUntil(std::optional<WallTime> end) {
  std::lock_guard lock(mutex_);
  forcedThrottle_ = end;
}

// Raises the flags and does not wait. A worker ends its task as Cancelled once FetchFrom sees the
// flag; one that is past its last check still completes.
void RemoteConfigService::CancelPending() {
  std::lock_guard lock(mutex_);
  for (auto& worker : workers_) worker.cancel->store(true);
}

void RemoteConfigService::LoadStore() {
  std::error_code ec;
  // There is no store before the first activation, so its absence is not logged.
  if (!std::filesystem::exists(storeFile_, ec)) return;
  const std::string path = storeFile_.string();
  std::string error;
  auto text = ReadBounded(storeFile_, kMaxStoreBytes, error, "the file is too large");
  json values;
  std::optional<WallTime> fetchTime;
  if (text && !ParseStore(*text, values, fetchTime, error)) text.reset();
  if (!text) {
    Log::Error("Remote config store " + path + " is malformed: " + error + "; the registered defaults stay in force");
    return;
  }
  // The error can be set although parsing succeeded: an invalid fetch_time costs only the time,
  // not the values.
  if (!error.empty()) Log::Error("Remote config store " + path + ": " + error);
  active_ = std::move(values);
  if (fetchTime) {
    activeFetchTime_ = *fetchTime;
    lastFetchTime_ = *fetchTime;
  }
}

bool RemoteConfigService::ParseStore(const std::string& text, nlohmann::json& values, std::optional<WallTime>& fetchTime,
                                     std::string& error) {
  json doc;
  fetchTime.reset();
  error.clear();
  if (!ParseJsonText(text, doc, error, false)) {
    if (error.rfind("JSON nested", 0) != 0) error = "not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    error = "no \"values\" object";
    return false;
  }
  values = std::move(doc["values"]);
  if (auto t = doc.find("fetch_time"); t != doc.end() && t->is_string()) {
    std::string timeError;
    if (auto parsed = ParseIso8601(t->get<std::string>(), timeError))
      fetchTime = parsed->utc;
    else
      error = "fetch_time " + BriefJson(*t) + " is not a valid time (" + timeError + "); the values are kept";
  }
  return true;
}

// Writes a temporary file beside the store, flushes it to disk and renames it over the old one.
// The rename replaces the file in one step, so a crash leaves the old or the new content, not half
// of one.
bool RemoteConfigService::SaveStore(const json& values, WallTime fetchedAt) const {
  static std::atomic<unsigned> counter{0};
  const std::string path = storeFile_.string();
  std::error_code ec;
  std::filesystem::create_directories(storeFile_.parent_path(), ec);
  // Compact: indentation grows with the square of the nesting depth.
  const std::string text =
      json{{"fetch_time", FormatIso8601Utc(fetchedAt)}, {"values", values}}.dump(-1, ' ', false,
                                                                                 json::error_handler_t::replace) +
      "\n";
  std::filesystem::path temp = storeFile_;
  // The process id and the counter keep two processes, or two service objects in one process, from
  // writing the same temporary file.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok) {
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The call stands before && ok so that it runs even after an earlier failure; fclose in
    // particular must run to release the handle.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
  }
  if (ok) {
    // Reached only when the write, flush, sync and close have succeeded, so an incomplete file
    // does not replace a good one.
    std::filesystem::rename(temp, storeFile_, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    Log::Error("Remote config store " + path + " could not be written; the activated values last until exit");
  }
  return ok;
}

}  // namespace fr
