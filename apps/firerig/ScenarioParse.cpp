// Validation of a scenario before anything runs: every key of every step is checked.
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "apps/firerig/ScenarioSteps.h"
#include "engine/data/JsonText.h"

namespace fr::app {
namespace {

using json = nlohmann::json;

// Returns false so that a check can report and leave in one statement. Step 3 gives "step 3: ...";
// a step of -1 stands for the scenario as a whole and adds no prefix.
bool Fail(std::string& error, int& badStep, int step, const std::string& text) {
  badStep = step;
  error = (step >= 0 ? "step " + std::to_string(step) + ": " : std::string()) + text;
  return false;
}

const std::set<std::string>& ExpectPrefixes() {
  // The colon is part of each entry, because ValidExpectKey looks up the text up to and including
  // it.
  static const std::set<std::string> p = {"pref:", "field:", "active:", "text:", "const:", "event:", "log:",
                                                 "playing:"};
  return p;
}

// Only the first colon splits the key, so what follows may contain more of them. "pref:" alone is
// refused because nothing follows the colon. The name after the prefix is not looked up here.
bool ValidExpectKey(const std::string& key) {
  if (key == "scene" || key == "timescale" || key == "coins" || key == "overlaps") return true;
  size_t colon = key.find(':');
  if (colon == std::string::npos || colon + 1 == key.size()) return false;
  return ExpectPrefixes().contains(key.substr(0, colon + 1));
}

// The allowed keys of each step kind; the first one names the kind.
const std::map<std::string, std::set<std::string>>& StepKeys() {
  // Only the outer keys are kinds; "mode", "seconds" or "until" merely accompany one. A new kind
  // needs an entry here, its own branch in CheckStep (otherwise it is checked as an expectation)
  // and a place in the "no step kind" message.
  static const std::map<std::string, std::set<std::string>> k = {
      {"load", {"load", "mode", "level"}},  {"run", {"run"}},
      {"frames", {"frames"}},               {"clock", {"clock"}},
      {"click", {"click"}},                 {"call", {"call", "arg"}},
      {"set", {"set"}},                     {"hold", {"hold", "seconds"}},
      {"press", {"press"}},                 {"pause_app", {"pause_app"}},
      {"restart", {"restart"}},             {"autoplay", {"autoplay", "until", "timeout"}},
      {"expect", {"expect"}},               {"expect_not", {"expect_not"}},
      {"mouse_look", {"mouse_look"}},
  };
  return k;
}

// Longest stretch of game time one run, hold or autoplay step may cover, in seconds, and the most
// frames one frames step may step (an hour at 60 frames a second).
constexpr double kMaxStepSeconds = 3600.0;
constexpr std::int64_t kMaxStepFrames = 216000;

// A finite number of seconds from 0 (or above 0 when `positive`) to kMaxStepSeconds.
bool SecondsInRange(const json& v, bool positive) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && (positive ? d > 0.0 : d >= 0.0) && d <= kMaxStepSeconds;
}

// An integer from `low` to `high` (the command line's --mode / --level rules).
bool IntegerInRange(const json& v, std::int64_t low, std::int64_t high) {
  // The JSON library keeps parsed non-negative integers as unsigned. They are compared before the
  // cast, since 18446744073709551615 would turn into -1 as a signed value and could slip past the
  // upper bound.
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    return high >= 0 && u <= static_cast<std::uint64_t>(high) && static_cast<std::int64_t>(u) >= low;
  }
  // Negative integers get this far; a float such as 3.0 is refused even though its value is whole.
  if (!v.is_number_integer()) return false;
  const std::int64_t n = v.get<std::int64_t>();
  return n >= low && n <= high;
}

// Settles the step's kind first, then rejects keys foreign to that kind, then checks the values.
// `out` is written only once everything has passed.
bool CheckStep(const json& s, int i, ScenarioStep& out, std::string& error, int& badStep) {
  if (!s.is_object()) return Fail(error, badStep, i, "a step is a JSON object");
  std::string kind;
  // Walks all keys without stopping at the first match, so a step holding both "click" and "run"
  // is an error and not a silent choice between them.
  for (auto& [key, _] : s.items())
    if (StepKeys().contains(key)) {
      if (!kind.empty()) return Fail(error, badStep, i, "both \"" + kind + "\" and \"" + key + "\" in one step");
      kind = key;
    }
  if (kind.empty()) return Fail(error, badStep, i, "no step kind (load, run, frames, clock, click, call, set, hold, press, mouse_look, pause_app, restart, autoplay, expect, expect_not)");
  // Needs the kind from the loop above: "level" is fine beside "load", but {"run": 1, "level": 2}
  // fails here.
  for (auto& [key, _] : s.items())
    if (!StepKeys().at(kind).contains(key)) return Fail(error, badStep, i, "key \"" + key + "\" does not belong to a \"" + kind + "\" step");
  // The key is known to exist because the kind was taken from the step's own keys. Reading an
  // absent key of a const JSON object is undefined, which is why the optional and companion keys
  // below are tested with contains() first.
  const json& v = s[kind];
  auto bad = [&](const std::string& key, const std::string& what) {
    return Fail(error, badStep, i, "\"" + key + "\" " + what);
  };
  if (kind == "load") {
    if (!v.is_string() || v.get<std::string>().empty()) return bad("load", "must name a scene");
    if (s.contains("mode") && !IntegerInRange(s["mode"], 1, 3)) return bad("mode", "must be an integer from 1 to 3");
    if (s.contains("level") && !IntegerInRange(s["level"], 1, 10))
      return bad("level", "must be an integer from 1 to 10");
  } else if (kind == "run") {
    if (!SecondsInRange(v, false))
      return bad("run", "must be a number of seconds >= 0 and at most " + std::to_string(static_cast<int>(kMaxStepSeconds)));
  } else if (kind == "frames") {
    if (!IntegerInRange(v, 0, kMaxStepFrames))
      return bad("frames", "must be an integer >= 0 and at most " + std::to_string(kMaxStepFrames));
  } else if (kind == "clock") {
    if (!v.is_string()) return bad("clock", "must be \"+SECONDS\", \"-SECONDS\" or an ISO 8601 time");
    std::string t = v.get<std::string>();
    // The first character picks the form: "+90" is read as a shift in seconds, anything unsigned
    // as an ISO 8601 time.
    bool relative = !t.empty() && (t[0] == '+' || t[0] == '-');
    if (relative) {
      if (!RelativeClockSeconds(t)) return bad("clock", "has a bad number of seconds: " + t);
    } else if (std::string why; !ParseIso8601(t, why)) {
      return bad("clock", "is not a valid ISO 8601 time (" + why + "): " + t);
    }
  } else if (kind == "click" || kind == "press") {
    if (!v.is_string() || v.get<std::string>().empty()) return bad(kind, "must name a target");
  } else if (kind == "call") {
    if (!v.is_string() || v.get<std::string>().find('.') == std::string::npos)
      return bad("call", "must be \"Type.Operation\"");
  } else if (kind == "set") {
    if (!v.is_object() || v.empty()) return bad("set", "must be an object of \"Type.Field\": value");
    for (auto& [key, _] : v.items())
      if (key.find('.') == std::string::npos) return bad("set", "key " + key + " is not \"Type.Field\"");
  } else if (kind == "hold") {
    if (!v.is_string() || v.get<std::string>().empty()) return bad("hold", "must name an input");
    // The duration is mandatory, unlike "mode" and "level" of a load step, which may be left out.
    if (!s.contains("seconds") || !SecondsInRange(s["seconds"], false))
      return bad("seconds", "must be a number >= 0 and at most " + std::to_string(static_cast<int>(kMaxStepSeconds)));
  } else if (kind == "mouse_look") {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>()))
      return bad("mouse_look", "must be [x, y], the pointer motion in pixels");
  } else if (kind == "pause_app") {
    if (!v.is_boolean()) return bad("pause_app", "must be true or false");
  } else if (kind == "restart") {
    // JSON values of different types never compare equal here, so 1 and "true" are refused along
    // with false.
    if (v != true) return bad("restart", "must be true");
  } else if (kind == "autoplay") {
    if (v != true) return bad("autoplay", "must be true");
    if (!s.contains("until") || !s["until"].is_string()) return bad("until", "must be \"complete\", \"fail\" or \"scene:NAME\"");
    std::string u = s["until"].get<std::string>();
    // rfind with position 0 matches only at the very start, making this a prefix test. The
    // condition and the timeout are both required.
    if (u != "complete" && u != "fail" && u.rfind("scene:", 0) != 0) return bad("until", "must be \"complete\", \"fail\" or \"scene:NAME\"");
    if (!s.contains("timeout") || !SecondsInRange(s["timeout"], true))
      return bad("timeout", "must be a number of seconds > 0 and at most " +
                                std::to_string(static_cast<int>(kMaxStepSeconds)));
  } else {  // expect, expect_not
    if (!v.is_object() || v.empty()) return bad(kind, "must be an object of expectations");
    for (auto& [key, _] : v.items())
      if (!ValidExpectKey(key)) return bad(kind, "has an unknown expectation key \"" + key + "\"");
  }
  out.kind = kind;
  // The whole step is kept, not just the kind's value, so companion keys such as "seconds" or
  // "timeout" stay available.
  out.body = s;
  return true;
}

}  // namespace

// The sign is split off and applied at the end: "-90" parses 90 and returns -90. A sign with no
// digits, or trailing text as in "+5s", gives nothing.
std::optional<double> RelativeClockSeconds(const std::string& text) {
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const std::string digits = text.substr(1);
  // from_chars accepts a minus of its own, so without this test "--5" would be read as -5 and
  // negated to +5.
  if (digits[0] == '+' || digits[0] == '-') return std::nullopt;
  const char* end = digits.data() + digits.size();
  double seconds = 0.0;
  auto res = std::from_chars(digits.data(), end, seconds);
  // from_chars also reads "inf" and "nan" as numbers, hence the finite test.
  if (res.ec != std::errc() || res.ptr != end || !std::isfinite(seconds)) return std::nullopt;
  return text[0] == '-' ? -seconds : seconds;
}

// Reads the text as JSON, then hands it to ParseScenario and puts the scenario's name before its
// message, as in "NAME: step 2: ...". A JSON error leaves badStep at -1, since no step is to
// blame.
bool ParseScenarioText(const std::string& text, const std::string& name, ScenarioPlan& plan, std::string& error,
                       int& badStep) {
  json doc;
  std::string why;
  badStep = -1;
  if (!ParseJsonText(text, doc, why, false)) {
    error = "scenario file " + name + " is not valid JSON (" + why + ")";
    return false;
  }
  if (!ParseScenario(doc, plan, error, badStep)) {
    error = name + ": " + error;
    return false;
  }
  return true;
}

// The plan is filled section by section while checking goes on, so after a false return it may
// hold part of the scenario and must not be used. Optional sections that are absent leave their
// plan fields untouched, and steps are appended to those the plan already has.
bool ParseScenario(const json& scenario, ScenarioPlan& plan, std::string& error, int& badStep) {
  badStep = -1;
  if (!scenario.is_object()) return Fail(error, badStep, -1, "a scenario is a JSON object");
  // Unknown keys are errors, so a misspelled section is reported and not ignored. "comment" is
  // accepted but never read here.
  static const std::set<std::string> kTopKeys = {"prefs", "remote", "clock", "memory_mb", "ads", "steps", "data_dir",
                                                 "seed", "scene", "comment", "settings"};
  for (auto& [key, _] : scenario.items())
    if (!kTopKeys.contains(key)) return Fail(error, badStep, -1, "unknown top-level key \"" + key + "\"");
  if (!scenario.contains("steps") || !scenario["steps"].is_array())
    return Fail(error, badStep, -1, "\"steps\" must be an array");
  if (scenario.contains("prefs")) {
    if (!scenario["prefs"].is_object()) return Fail(error, badStep, -1, "\"prefs\" must be an object");
    for (auto& [key, value] : scenario["prefs"].items()) {
      if (!value.is_number() && !value.is_string())
        return Fail(error, badStep, -1, "\"prefs\": key " + key + ": value must be an int, a float or a string");
      // is_number_integer is true for signed and unsigned values alike, so 2147483648 reaches the
      // range test and is refused.
      if (value.is_number_integer() &&
          !IntegerInRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return Fail(error, badStep, -1, "\"prefs\": key " + key + ": integer outside the 32-bit range");
      // The magnitude is compared as a double, before any narrowing: 1e39 is a valid double but
      // too large for a float.
      if (value.is_number_float() && std::abs(value.get<double>()) > std::numeric_limits<float>::max())
        return Fail(error, badStep, -1, "\"prefs\": key " + key + ": number outside the float range");
    }
    plan.prefs = scenario["prefs"];
  }
  if (scenario.contains("remote")) {
    if (!scenario["remote"].is_object()) return Fail(error, badStep, -1, "\"remote\" must be an object");
    plan.remote = scenario["remote"];
  }
  if (scenario.contains("settings")) {
    if (!scenario["settings"].is_object()) return Fail(error, badStep, -1, "\"settings\" must be an object");
    for (auto& [key, value] : scenario["settings"].items())
      if (!value.is_primitive() || value.is_null())
        return Fail(error, badStep, -1, "\"settings\": key " + key + ": value must be a bool, a number or a string");
    plan.settings = scenario["settings"];
  }
  if (scenario.contains("clock")) {
    // This text appears in the message when the value is not a string, because ParseIso8601 is
    // then not called and cannot give a reason.
    std::string why = "not a text";
    auto t = scenario["clock"].is_string() ? ParseIso8601(scenario["clock"].get<std::string>(), why) : std::nullopt;
    if (!t) return Fail(error, badStep, -1, "\"clock\" must be a valid ISO 8601 time (" + why + ")");
    plan.clockStart = t->utc;
    plan.utcOffsetMinutes = t->offsetMinutes;
  }
  if (scenario.contains("memory_mb")) {
    if (!IntegerInRange(scenario["memory_mb"], 1, std::numeric_limits<int>::max()))
      return Fail(error, badStep, -1, "\"memory_mb\" must be a positive integer");
    plan.memoryMb = scenario["memory_mb"].get<int>();
  }
  if (scenario.contains("ads")) {
    const json& ads = scenario["ads"];
    if (!ads.is_object()) return Fail(error, badStep, -1, "\"ads\" must be an object");
    for (auto& [key, value] : ads.items()) {
      if (key == "fill") {
        if (!value.is_boolean()) return Fail(error, badStep, -1, "\"ads\": \"fill\" must be true or false");
        plan.adsFill = value.get<bool>();
      } else if (key == "rewarded") {
        // A value that is not a string compares unequal to both words, so the get<std::string>()
        // below only sees one of the two.
        if (value != "watched" && value != "closed_early")
          return Fail(error, badStep, -1, "\"ads\": \"rewarded\" must be \"watched\" or \"closed_early\"");
        plan.adsRewarded = value.get<std::string>();
      } else {
        return Fail(error, badStep, -1, "\"ads\": unknown key \"" + key + "\"");
      }
    }
  }
  if (scenario.contains("seed")) {
    // Parsed whole numbers from 0 up are stored as unsigned: 5 passes, -5 and 5.0 do not.
    if (!scenario["seed"].is_number_unsigned()) return Fail(error, badStep, -1, "\"seed\" must be a whole number >= 0");
    plan.seed = scenario["seed"].get<uint64_t>();
  }
  for (const char* key : {"data_dir", "scene"})
    if (scenario.contains(key)) {
      if (!scenario[key].is_string()) return Fail(error, badStep, -1, std::string("\"") + key + "\" must be a string");
      (std::string(key) == "data_dir" ? plan.dataDir : plan.firstScene) = scenario[key].get<std::string>();
    }
  // Steps come last, so a fault in a top-level section is reported before one inside a step.
  const json& steps = scenario["steps"];
  for (size_t i = 0; i < steps.size(); ++i) {
    ScenarioStep step;
    // The first bad step ends the check. Its zero-based index goes into both badStep and the
    // message.
    if (!CheckStep(steps[i], static_cast<int>(i), step, error, badStep)) return false;
    plan.steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace fr::app
