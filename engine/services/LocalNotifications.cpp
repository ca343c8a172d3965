/*
 * Keeps pending notifications sorted by fire time and rewrites their JSON file whenever one is
 * added or taken out. Construction loads the file and splits off what is already due; after that,
 * OnInput takes due entries from the front of the list. Show tries the desktop first and falls
 * back to a toast, and a send that fails later comes back through Poll and becomes a toast then.
 * The sort in Load and the ordered insert in Schedule keep the earliest entry in front, which the
 * due checks rely on.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/services/DesktopNotifier.h"

namespace fr {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// Leaves out untouched when it returns false. Each key is tested before it is read, because
// indexing a const JSON object with a missing key is undefined.
bool EntryFromJson(const nlohmann::json& j, LocalNotifications::Entry& out) {
  if (!j.is_object()) return false;
  for (const char* key : {"title", "body", "channel", "fire_time"})
    if (!j.contains(key) || !j[key].is_string()) return false;
  auto when = ParseIso8601(j["fire_time"].get<std::string>());
  if (!when) return false;
  out = {j["title"].get<std::string>(), j["body"].get<std::string>(), j["channel"].get<std::string>(), when->utc};
  return true;
}

}  // namespace

LocalNotifications& LocalNotifications::Of(World& world) {
  if (auto* n = world.GetSystem<LocalNotifications>()) return *n;
  return world.AddSystem<LocalNotifications>(world);
}

LocalNotifications::LocalNotifications(World& world)
    : world_(world), file_(Paths::DataDir() / FileName), lastRealtime_(world.time().realtimeSinceStartup) {
  Load();
  const WallTime now = world_.clock().NowUtc();
  // The list is sorted, so one split point is enough. An entry due exactly now counts as missed:
  // at 11:00, entries for 10:00, 11:00 and 12:00 give two missed and one pending.
  auto firstFuture = std::find_if(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.fireTime > now; });
  missed_.assign(pending_.begin(), firstFuture);
  if (missed_.empty()) return;
  pending_.erase(pending_.begin(), firstFuture);
  // Saved before the missed ones are reported, so that they do not come up again at the next
  // start.
  Save();
  Log::Info("Local notifications that fell due while the game was closed: " + std::to_string(missed_.size()));
  for (const Entry& e : missed_) {
    Log::Info("Local notification: " + e.title + " | " + e.body + " (due " + FormatIso8601Utc(e.fireTime) + ")");
    toasts_.push_back({e.title, e.body, ToastSeconds});
  }
}

// Defined here because the header only declares DesktopNotifier, and unique_ptr needs the full
// type to delete it.
LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::Load() {
  std::string text, error;
  std::error_code ec;
  // No file is the normal state of a first start, not an error.
  if (!std::filesystem::exists(file_, ec)) return;
  nlohmann::json doc;
  bool ok = ReadTextFile(file_, text, error, kMaxFileBytes) && ParseJsonText(text, doc, error, false);
  if (ok && !(doc.is_object() && doc.contains("notifications") && doc["notifications"].is_array())) {
    ok = false;
    error = "no \"notifications\" list";
  }
  if (ok) {
    for (const nlohmann::json& j : doc["notifications"]) {
      Entry e;
      if (EntryFromJson(j, e)) pending_.push_back(std::move(e));
      else Log::Warning("Local notifications: an unreadable entry in " + file_.string() + " is dropped: " + BriefJson(j));
    }
    // The order in the file is not relied on; entries with equal times keep the order they had
    // there.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Entry& a, const Entry& b) { return a.fireTime < b.fireTime; });
    return;
  }
  std::filesystem::path aside = file_;
  aside += ".bad";
  // Moves the damaged file out of the way of the next Save, which would replace it.
  std::filesystem::rename(file_, aside, ec);
  Log::Error("Local notifications: " + file_.string() + " " + error + "; it is kept as " + aside.string() +
             " and no notification is scheduled");
}

void LocalNotifications::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& e : pending_)
    list.push_back({{"title", e.title}, {"body", e.body}, {"channel", e.channel}, {"fire_time", FormatIso8601Utc(e.fireTime)}});
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // The list goes to a second file that then takes the real name in one step, so a process that
  // ends midway through writing leaves the old list in place. The inner scope closes the stream
  // before the rename.
  std::filesystem::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"notifications", list}}.dump(1) << '\n';
    if (!out) {
      Log::Error("Local notifications: cannot write " + temp.string());
      return;
    }
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) Log::Error("Local notifications: cannot write " + file_.string() + ": " + ec.message());
}

void LocalNotifications::Schedule(const std::string& title, const std::string& body, double delayMinutes,
                                  const std::string& channel) {
  if (!std::isfinite(delayMinutes) || delayMinutes < 0.0) delayMinutes = 0.0;
  const WallTime now = world_.clock().NowUtc();
  // A delay of 1.5 minutes adds 90 seconds. When AddSeconds gives no time, the notification is due
  // at once and fires in the next OnInput.
  const WallTime when = AddSeconds(now, delayMinutes * 60.0).value_or(now);
  Entry e{title, body, channel, when};
  // Finds the place after entries with the same time, so those fire in the order they were
  // scheduled.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), when,
                             [](WallTime t, const Entry& x) { return t < x.fireTime; });
  pending_.insert(at, std::move(e));
  Save();
  Log::Info("Local notification scheduled on channel " + channel + " for " + FormatIso8601Utc(when) + ": " + title);
}

void LocalNotifications::UseDesktop(bool on) {
  // Turning it on twice keeps the notifier and its running sends; turning it off destroys it, and
  // its destructor stops them.
  if (on && !desktop_) desktop_ = std::make_unique<DesktopNotifier>();
  if (!on) desktop_.reset();
}

void LocalNotifications::Show(const Entry& e) {
  // Counted here only, so a toast that later replaces a failed desktop send is not counted twice.
  ++shown_;
  Log::Info("Local notification: " + e.title + " | " + e.body);
  // True means only that the send has started; OnInput collects how it ended.
  if (desktop_ && desktop_->Send(e.title, e.body)) return;
  toasts_.push_back({e.title, e.body, ToastSeconds});
}

void LocalNotifications::OnInput(World& world) {
  const double realtime = world.time().realtimeSinceStartup;
  // Never negative, so a clock that steps back cannot lengthen the life of a toast.
  const double elapsed = std::max(0.0, realtime - lastRealtime_);
  lastRealtime_ = realtime;
  // Ageing comes before new toasts are added, so those start with their full time.
  for (Toast& t : toasts_) t.secondsLeft -= elapsed;
  std::erase_if(toasts_, [](const Toast& t) { return t.secondsLeft <= 0.0; });

  const WallTime now = world.clock().NowUtc();
  std::size_t due = 0;
  while (due < pending_.size() && pending_[due].fireTime <= now) ++due;
  if (due > 0) {
    // Due entries are copied out, removed and saved before they are shown, so one that is on its
    // way to the screen is not loaded again after a sudden end. Several that fell due since the
    // last frame fire together, earliest first.
    std::vector<Entry> firing(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    Save();
    for (const Entry& e : firing) Show(e);
  }
  if (!desktop_) return;
  for (DesktopNotifier::Outcome& o : desktop_->Poll()) {
    if (o.delivered) continue;
    Log::Warning("Local notification: the desktop did not take \"" + o.title + "\"; it is shown in the game");
    // The texts are moved only after the warning above has used them.
    toasts_.push_back({std::move(o.title), std::move(o.body), ToastSeconds});
  }
}

}  // namespace fr
