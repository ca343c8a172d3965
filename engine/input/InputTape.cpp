/*
 * Turns a run of recorded input, with its starting state and its end result, into one line of JSON
 * and back. One table of event kinds drives both directions, and the start and end blocks have a
 * writer and a reader that must agree field by field. Parse checks size, nesting, syntax, format
 * and version, then reads start, end and frames, and gives up at the first problem with a text in
 * error. Load and Save put file handling around Parse and ToText.
 */
#include "engine/input/InputTape.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fr {
namespace {

using json = nlohmann::json;

constexpr const char* kFormat = "firerig-replay";
// Parse accepts no other number, so raising it makes tapes written before unreadable.
constexpr int kVersion = 1;
// Deepest nesting a valid tape has ({"frames": [[dt, [event]]]}); anything deeper is refused
// before parsing.
constexpr int kMaxDepth = 6;
// Largest pointer id, coordinate and frame time a tape may hold.
constexpr int kMaxPointerId = 64;
constexpr double kMaxCoordinate = 1.0e6;
// Also limits the x of a "pause" event.
constexpr double kMaxFrameSeconds = 10.0;

// How each kind is written: its code and which fields follow it.
enum class Shape { None, NameDown, NameValue, XY, IdXY, Id, ValueDown };
struct KindInfo {
  InputEventKind kind;
  const char* code;
  Shape shape;
};
// The code is what stands in the file, so renaming one makes tapes that hold the old code fail as
// an unknown event. The shape decides which fields EventToJson writes and EventFromJson expects; a
// new shape needs a case in both and a length in the want array.
constexpr KindInfo kKinds[] = {
    {InputEventKind::Key, "key", Shape::NameDown},
    {InputEventKind::Button, "button", Shape::NameDown},
    {InputEventKind::Axis, "axis", Shape::NameValue},
    {InputEventKind::Look, "look", Shape::XY},
    {InputEventKind::PointerDown, "down", Shape::IdXY},
    {InputEventKind::PointerMove, "move", Shape::IdXY},
    {InputEventKind::PointerUp, "up", Shape::IdXY},
    {InputEventKind::PointerCancel, "cancel", Shape::Id},
    {InputEventKind::PointersCancel, "cancel-all", Shape::None},
    {InputEventKind::ScreenSize, "screen", Shape::XY},
    {InputEventKind::ClearInput, "clear", Shape::None},
    {InputEventKind::CloseAd, "close-ad", Shape::None},
    {InputEventKind::CloseReview, "close-review", Shape::None},
    {InputEventKind::FocusLost, "focus-lost", Shape::None},
    {InputEventKind::FocusGained, "focus-gained", Shape::None},
    {InputEventKind::PadAdded, "pad-added", Shape::None},
    {InputEventKind::PadRemoved, "pad-removed", Shape::None},
    {InputEventKind::PlayerActed, "acted", Shape::None},
    {InputEventKind::PauseUpdate, "pause", Shape::ValueDown},
};

const KindInfo& InfoOf(InputEventKind kind) {
  for (const KindInfo& info : kKinds)
    if (info.kind == kind) return info;
  // A kind without a row would be written as "key", so each kind needs its own.
  return kKinds[0];
}

// Flags are written as 1 or 0, not true or false, because the reader takes them through Number,
// which refuses booleans.
json EventToJson(const InputEvent& e) {
  const KindInfo& info = InfoOf(e.kind);
  json out = json::array({info.code});
  switch (info.shape) {
    case Shape::None: break;
    case Shape::NameDown: out.push_back(e.name); out.push_back(e.down ? 1 : 0); break;
    case Shape::NameValue: out.push_back(e.name); out.push_back(e.x); break;
    case Shape::XY: out.push_back(e.x); out.push_back(e.y); break;
    case Shape::IdXY: out.push_back(e.id); out.push_back(e.x); out.push_back(e.y); break;
    case Shape::Id: out.push_back(e.id); break;
    case Shape::ValueDown: out.push_back(e.x); out.push_back(e.down ? 1 : 0); break;
  }
  return out;
}

// Reads a finite number no larger than `limit` in size.
bool Number(const json& j, double limit, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return std::isfinite(out) && std::fabs(out) <= limit;
}

bool Text(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return out.size() <= InputTape::kMaxTextLength;
}

// Finds the code, checks the array length for its shape, then reads the fields into a fresh event.
// ["down", 3, 120, 340] has the shape IdXY: four elements, giving id 3, x 120 and y 340.
bool EventFromJson(const json& j, InputEvent& e, std::string& error) {
  if (!j.is_array() || j.empty() || !j[0].is_string()) {
    error = "an event is not [code, ...]";
    return false;
  }
  const std::string code = j[0].get<std::string>();
  const KindInfo* info = nullptr;
  for (const KindInfo& k : kKinds)
    if (code == k.code) info = &k;
  if (!info) {
    error = "unknown event \"" + code.substr(0, 32) + "\"";
    return false;
  }
  // Array lengths with the code counted in, indexed by Shape, so the order must follow that enum.
  // The error text below counts only the values after the code.
  const size_t want[] = {1, 3, 3, 3, 4, 2, 3};
  if (j.size() != want[static_cast<int>(info->shape)]) {
    error = "event \"" + code + "\" has " + std::to_string(j.size() - 1) + " values";
    return false;
  }
  e = InputEvent{};
  e.kind = info->kind;
  bool ok = true;
  double id = 0, flag = 0;
  switch (info->shape) {
    case Shape::None: break;
    case Shape::NameDown: ok = Text(j[1], e.name) && Number(j[2], 1, flag); break;
    // The limit of 1 matches the range InputState::SetAxis clamps to.
    case Shape::NameValue: ok = Text(j[1], e.name) && Number(j[2], 1, e.x); break;
    case Shape::XY: ok = Number(j[1], kMaxCoordinate, e.x) && Number(j[2], kMaxCoordinate, e.y); break;
    case Shape::IdXY:
      ok = Number(j[1], kMaxPointerId, id) && Number(j[2], kMaxCoordinate, e.x) && Number(j[3], kMaxCoordinate, e.y);
      break;
    case Shape::Id: ok = Number(j[1], kMaxPointerId, id); break;
    case Shape::ValueDown: ok = Number(j[1], kMaxFrameSeconds, e.x) && e.x >= 0 && Number(j[2], 1, flag); break;
  }
  e.down = flag != 0;
  e.id = static_cast<int>(id);
  // Id and flag arrive as doubles, so fractions are refused here: an id of 2.5 becomes 2 and no
  // longer compares equal, and a flag of 0.5 is within the limit of 1 but is neither 0 nor 1.
  if (!ok || id != e.id || (flag != 0 && flag != 1)) {
    error = "event \"" + code + "\" has a value of the wrong type or out of range";
    return false;
  }
  return true;
}

json StartToJson(const TapeStart& s) {
  json prefs = json::array();
  for (const TapePref& p : s.prefs) {
    json value = std::visit([](const auto& v) { return json(v); }, p.value);
    // The index follows the order of the variant's alternatives. With the type written out, a
    // float pref whose value stands as a plain 2 in the file still loads as a float.
    const char* type = p.value.index() == 0 ? "int" : p.value.index() == 1 ? "float" : "string";
    prefs.push_back({{"key", p.key}, {"type", type}, {"value", value}});
  }
  return {{"seed", s.seed},
          {"scene", s.scene},
          {"mode", s.mode},
          {"level", s.level},
          {"truck", s.truck},
          {"clockUtcMs", s.clockUtcMs},
          {"utcOffsetMinutes", s.utcOffsetMinutes},
          {"time", {s.time, s.unscaledTime, s.realtime, s.fixedTime, s.accumulator}},
          {"frameCount", s.frameCount},
          {"timeScale", s.timeScale},
          {"random", s.random},
          {"screen", {s.screenWidth, s.screenHeight}},
          {"adsAutoClose", s.adsAutoClose},
          {"prefs", prefs},
          {"settings", s.settings}};
}

// A missing position is written as null, and EndFromJson then leaves its position untouched.
json EndToJson(const TapeEnd& e) {
  return {{"coins", e.coins},
          {"position", e.position ? json(*e.position) : json(nullptr)},
          {"levelTime", e.levelTime},
          {"outcome", e.outcome}};
}

// Reads object fields by name, recording the first problem.
class Reader {
 public:
  // Keeps references to the object and the error text, so both must outlive the reader.
  Reader(const json& object, std::string where, std::string& error) : j_(object), where_(std::move(where)), error_(error) {
    if (!j_.is_object()) Fail("is not an object");
  }
  bool ok() const { return ok_; }
  // After the first failure this returns a shared null value, so callers can run on down their
  // field list; they test ok() before they take a value out.
  const json& Field(const char* name) {
    static const json missing;
    if (!ok_) return missing;
    auto it = j_.find(name);
    if (it == j_.end()) {
      Fail(std::string("has no \"") + name + "\"");
      return missing;
    }
    return *it;
  }
  // Reads through a double: 9.0e15 is below 2^53 (about 9.007e15), so whole numbers up to there
  // are exact. After an earlier failure out is set to 0.
  template <class T>
  void Int(const char* name, T& out, double low, double high) {
    double v = 0;
    const json& f = Field(name);
    if (ok_ && (!Number(f, 9.0e15, v) || v != std::floor(v) || v < low || v > high))
      Fail(std::string("\"") + name + "\" is not a whole number in range");
    else
      out = static_cast<T>(v);
  }
  void Real(const char* name, double& out, double low, double high) {
    const json& f = Field(name);
    if (ok_ && (!Number(f, 9.0e15, out) || out < low || out > high)) Fail(std::string("\"") + name + "\" is out of range");
  }
  void Fail(const std::string& why) {
    // Keeps the first problem. When "scene" is absent, Field reports that, and the caller's own
    // "is not a text" is dropped here.
    if (!ok_) return;
    ok_ = false;
    error_ = where_ + " " + why;
  }

 private:
  const json& j_;
  std::string where_;
  std::string& error_;
  bool ok_ = true;
};

bool StartFromJson(const json& j, TapeStart& s, std::string& error) {
  Reader r(j, "start", error);
  const json& seed = r.Field("seed");
  // Not read through Int, because a seed may use all 64 bits and a double would lose the low ones
  // above 2^53. Negative and fractional seeds are refused.
  if (r.ok() && !seed.is_number_unsigned()) r.Fail("\"seed\" is not a whole number of 0 or more");
  if (r.ok()) s.seed = seed.get<uint64_t>();
  if (r.ok() && !Text(r.Field("scene"), s.scene)) r.Fail("\"scene\" is not a text");
  r.Int("mode", s.mode, 1, 3);
  r.Int("level", s.level, 0, 99);
  r.Int("truck", s.truck, 0, 99);
  r.Int("clockUtcMs", s.clockUtcMs, -1.0e14, 1.0e14);
  r.Int("utcOffsetMinutes", s.utcOffsetMinutes, -24 * 60, 24 * 60);
  r.Int("frameCount", s.frameCount, 0, 9.0e15);
  double scale = 1;
  r.Real("timeScale", scale, 0, 100);
  s.timeScale = static_cast<float>(scale);
  const json& time = r.Field("time");
  if (r.ok()) {
    // Same order as the array StartToJson writes; two clocks swapped on one side would load
    // without an error.
    double* out[] = {&s.time, &s.unscaledTime, &s.realtime, &s.fixedTime, &s.accumulator};
    bool good = time.is_array() && time.size() == 5;
    for (size_t i = 0; good && i < 5; ++i) good = Number(time[i], 1.0e9, *out[i]) && *out[i] >= 0;
    if (!good) r.Fail("\"time\" is not five clock values");
  }
  const json& random = r.Field("random");
  if (r.ok()) {
    // Four whole numbers that each fit 32 bits (4294967295 is the largest), and not all of them
    // zero.
    bool good = random.is_array() && random.size() == 4;
    for (size_t i = 0; good && i < 4; ++i) {
      double v = 0;
      good = Number(random[i], 4294967295.0, v) && v >= 0 && v == std::floor(v);
      if (good) s.random[i] = static_cast<uint32_t>(v);
    }
    if (good && (s.random[0] | s.random[1] | s.random[2] | s.random[3]) == 0) good = false;
    if (!good) r.Fail("\"random\" is not a random state");
  }
  const json& screen = r.Field("screen");
  if (r.ok()) {
    double w = 0, h = 0;
    if (!screen.is_array() || screen.size() != 2 || !Number(screen[0], 65536, w) || !Number(screen[1], 65536, h) ||
        w < 1 || h < 1)
      r.Fail("\"screen\" is not a screen size");
    s.screenWidth = static_cast<float>(w);
    s.screenHeight = static_cast<float>(h);
  }
  const json& autoClose = r.Field("adsAutoClose");
  if (r.ok() && !autoClose.is_boolean()) r.Fail("\"adsAutoClose\" is not true or false");
  if (r.ok()) s.adsAutoClose = autoClose.get<bool>();
  const json& prefs = r.Field("prefs");
  if (r.ok() && (!prefs.is_array() || prefs.size() > InputTape::kMaxPrefs)) r.Fail("\"prefs\" is not a list of saved keys");
  for (size_t i = 0; r.ok() && i < prefs.size(); ++i) {
    const json& p = prefs[i];
    TapePref pref;
    std::string type;
    // The contains() checks come first because operator[] on a const object needs the key to be
    // there.
    const bool shaped = p.is_object() && p.contains("key") && p.contains("type") && p.contains("value") &&
                        Text(p["key"], pref.key) && Text(p["type"], type);
    const json& v = shaped ? p["value"] : p;
    // The two reads differ when the number does not fit an int: 3000000000 comes out as
    // -1294967296, so the entry is refused.
    if (shaped && type == "int" && v.is_number_integer() && v.get<int64_t>() == v.get<int>()) pref.value = v.get<int>();
    else if (shaped && type == "float" && v.is_number()) pref.value = v.get<float>();
    else if (shaped && type == "string" && v.is_string() && v.get<std::string>().size() <= InputTape::kMaxTextLength)
      pref.value = v.get<std::string>();
    else r.Fail("saved key " + std::to_string(i) + " is malformed");
    s.prefs.push_back(std::move(pref));
  }
  const json& settings = r.Field("settings");
  if (r.ok() && !settings.is_object()) r.Fail("\"settings\" is not an object");
  if (r.ok()) s.settings = settings;
  return r.ok();
}

bool EndFromJson(const json& j, TapeEnd& e, std::string& error) {
  Reader r(j, "end", error);
  r.Int("coins", e.coins, -2147483648.0, 2147483647.0);
  r.Real("levelTime", e.levelTime, 0, 1.0e9);
  if (r.ok() && !Text(r.Field("outcome"), e.outcome)) r.Fail("\"outcome\" is not a text");
  const json& position = r.Field("position");
  if (r.ok() && !position.is_null()) {
    std::array<float, 3> p{};
    bool good = position.is_array() && position.size() == 3;
    for (size_t i = 0; good && i < 3; ++i) {
      double v = 0;
      good = Number(position[i], 1.0e9, v);
      p[i] = static_cast<float>(v);
    }
    if (!good) r.Fail("\"position\" is not three numbers");
    e.position = p;
  }
  return r.ok();
}

// The deepest bracket nesting of a JSON text, strings skipped.
int NestingDepth(std::string_view text) {
  // Counts on the raw text, before anything is parsed. The settings object of a tape opens at
  // depth 3 (document, start, settings), which leaves three more levels inside it before kMaxDepth
  // is passed.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::string InputTape::ToText() const {
  json out = {{"format", kFormat}, {"version", kVersion}, {"start", StartToJson(start)}, {"end", EndToJson(end)}};
  json list = json::array();
  for (const InputFrame& f : frames) {
    // The frame time comes first and the events follow: 0.016 s with W pressed becomes [0.016,
    // ["key", "W", 1]].
    json frame = json::array({f.dt});
    for (const InputEvent& e : f.events) frame.push_back(EventToJson(e));
    list.push_back(std::move(frame));
  }
  out["frames"] = std::move(list);
  return out.dump() + "\n";
}

std::optional<InputTape> InputTape::Parse(std::string_view text, std::string& error) {
  // Size and nesting are checked on the raw text, before the parser builds anything from it. The
  // messages are worded to follow a file name, as in Load's "Replay run.json is not JSON".
  if (text.size() > kMaxFileBytes) {
    error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  if (NestingDepth(text) > kMaxDepth) {
    error = "is nested deeper than a replay";
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON gives a discarded value in place of a throw.
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "is not JSON";
    return std::nullopt;
  }
  // A missing field comes back as null, which equals neither the format text nor the version
  // number, so absent and wrong take the same path.
  if (!doc.is_object() || doc.value("format", json()) != kFormat) {
    error = "is not a replay (no \"format\": \"firerig-replay\")";
    return std::nullopt;
  }
  if (doc.value("version", json()) != kVersion) {
    error = "has a replay version this game does not read";
    return std::nullopt;
  }
  InputTape tape;
  // The temporaries passed in live until the whole condition is evaluated, which is long enough
  // for the references each Reader holds. If the start fails, the end is not read and the error
  // stays the start's.
  if (!StartFromJson(doc.value("start", json()), tape.start, error) || !EndFromJson(doc.value("end", json()), tape.end, error))
    return std::nullopt;
  const json frames = doc.value("frames", json());
  if (!frames.is_array() || frames.size() > kMaxFrames) {
    error = "\"frames\" is not a list of at most " + std::to_string(kMaxFrames) + " frames";
    return std::nullopt;
  }
  tape.frames.reserve(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    const json& f = frames[i];
    const std::string where = "frame " + std::to_string(i) + ": ";
    InputFrame frame;
    if (!f.is_array() || f.empty() || !Number(f[0], kMaxFrameSeconds, frame.dt) || frame.dt < 0) {
      error = where + "does not start with a frame time of 0 to 10 s";
      return std::nullopt;
    }
    if (f.size() - 1 > kMaxEventsPerFrame) {
      error = where + "has more than " + std::to_string(kMaxEventsPerFrame) + " events";
      return std::nullopt;
    }
    frame.events.resize(f.size() - 1);
    for (size_t k = 1; k < f.size(); ++k)
      if (!EventFromJson(f[k], frame.events[k - 1], error)) {
        error = where + error;
        return std::nullopt;
      }
    tape.frames.push_back(std::move(frame));
  }
  return tape;
}

std::optional<InputTape> InputTape::Load(const std::string& file, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) {
    error = "Replay " + file + " cannot be read";
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error = "Replay " + file + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the stream's buffer directly and leave its state flags alone, so what shows
  // here is an open that failed.
  if (!in && !in.eof()) {
    error = "Replay " + file + " cannot be read";
    return std::nullopt;
  }
  auto tape = Parse(text, error);
  if (!tape) error = "Replay " + file + " " + error;
  return tape;
}

// Writes the whole text to a .part file beside the target and then renames it, so an existing
// replay stays as it was until the new text is complete.
bool InputTape::Save(const std::string& file, std::string& error) const {
  std::error_code ec;
  const std::filesystem::path path(file);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temp = path.string() + ".part";
  {
    // The inner scope closes the file before the rename, since some platforms refuse to rename an
    // open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ToText();
    if (!out.flush()) {
      error = "Replay " + file + " could not be written";
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is built first, because remove overwrites ec.
    error = "Replay " + file + " could not be written: " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace fr
