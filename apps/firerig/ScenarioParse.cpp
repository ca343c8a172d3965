// Validation of a scenario before anything runs: every key of every step is checked.
#include <cmath>
#include <set>

#include "apps/firerig/ScenarioSteps.h"

namespace fr::app {
namespace {

using json = nlohmann::json;

bool Fail(std::string& error, int& badStep, int step, const std::string& text) {
  badStep = step;
  error = (step >= 0 ? "step " + std::to_string(step) + ": " : std::string()) + text;
  return false;
}

const std::set<std::string>& ExpectPrefixes() {
  static const std::set<std::string> p = {"pref:", "field:", "active:", "text:", "const:", "event:", "log:",
                                                 "playing:"};
  return p;
}

bool ValidExpectKey(const std::string& key) {
  if (key == "scene" || key == "timescale" || key == "coins" || key == "overlaps") return true;
  size_t colon = key.find(':');
  if (colon == std::string::npos || colon + 1 == key.size()) return false;
  return ExpectPrefixes().contains(key.substr(0, colon + 1));
}

// The allowed keys of each step kind; the first one names the kind.
const std::map<std::string, std::set<std::string>>& StepKeys() {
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

bool CheckStep(const json& s, int i, ScenarioStep& out, std::string& error, int& badStep) {
  if (!s.is_object()) return Fail(error, badStep, i, "a step is a JSON object");
  std::string kind;
  for (auto& [key, _] : s.items())
    if (StepKeys().contains(key)) {
      if (!kind.empty()) return Fail(error, badStep, i, "both \"" + kind + "\" and \"" + key + "\" in one step");
      kind = key;
    }
  if (kind.empty()) return Fail(error, badStep, i, "no step kind (load, run, frames, clock, click, call, set, hold, press, mouse_look, pause_app, restart, autoplay, expect, expect_not)");
  for (auto& [key, _] : s.items())
    if (!StepKeys().at(kind).contains(key)) return Fail(error, badStep, i, "key \"" + key + "\" does not belong to a \"" + kind + "\" step");
  const json& v = s[kind];
  auto bad = [&](const std::string& key, const std::string& what) {
    return Fail(error, badStep, i, "\"" + key + "\" " + what);
  };
  if (kind == "load") {
    if (!v.is_string() || v.get<std::string>().empty()) return bad("load", "must name a scene");
    for (const char* k : {"mode", "level"})
      if (s.contains(k) && !s[k].is_number_integer()) return bad(k, "must be an integer");
  } else if (kind == "run") {
    if (!v.is_number() || v.get<double>() < 0) return bad("run", "must be a number of seconds >= 0");
  } else if (kind == "frames") {
    if (!v.is_number_integer() || v.get<int64_t>() < 0) return bad("frames", "must be an integer >= 0");
  } else if (kind == "clock") {
    if (!v.is_string()) return bad("clock", "must be \"+SECONDS\", \"-SECONDS\" or an ISO 8601 time");
    std::string t = v.get<std::string>();
    bool relative = !t.empty() && (t[0] == '+' || t[0] == '-');
    if (relative) {
      try {
        size_t used = 0;
        std::stod(t.substr(1), &used);
        if (used != t.size() - 1) return bad("clock", "has a bad number of seconds: " + t);
      } catch (...) {
        return bad("clock", "has a bad number of seconds: " + t);
      }
    } else if (!ParseIso8601(t)) {
      return bad("clock", "is not an ISO 8601 time: " + t);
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
    if (!s.contains("seconds") || !s["seconds"].is_number() || s["seconds"].get<double>() < 0)
      return bad("seconds", "must be a number >= 0");
  } else if (kind == "mouse_look") {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>()))
      return bad("mouse_look", "must be [x, y], the pointer motion in pixels");
  } else if (kind == "pause_app") {
    if (!v.is_boolean()) return bad("pause_app", "must be true or false");
  } else if (kind == "restart") {
    if (v != true) return bad("restart", "must be true");
  } else if (kind == "autoplay") {
    if (v != true) return bad("autoplay", "must be true");
    if (!s.contains("until") || !s["until"].is_string()) return bad("until", "must be \"complete\", \"fail\" or \"scene:NAME\"");
    std::string u = s["until"].get<std::string>();
    if (u != "complete" && u != "fail" && u.rfind("scene:", 0) != 0) return bad("until", "must be \"complete\", \"fail\" or \"scene:NAME\"");
    if (!s.contains("timeout") || !s["timeout"].is_number() || s["timeout"].get<double>() <= 0)
      return bad("timeout", "must be a number of seconds > 0");
  } else {  // expect, expect_not
    if (!v.is_object() || v.empty()) return bad(kind, "must be an object of expectations");
    for (auto& [key, _] : v.items())
      if (!ValidExpectKey(key)) return bad(kind, "has an unknown expectation key \"" + key + "\"");
  }
  out.kind = kind;
  out.body = s;
  return true;
}

}  // namespace

bool ParseScenario(const json& scenario, ScenarioPlan& plan, std::string& error, int& badStep) {
  badStep = -1;
  if (scenario.contains("prefs")) {
    if (!scenario["prefs"].is_object()) return Fail(error, badStep, -1, "\"prefs\" must be an object");
    for (auto& [key, value] : scenario["prefs"].items())
      if (!value.is_number() && !value.is_string())
        return Fail(error, badStep, -1, "\"prefs\": key " + key + ": value must be an int, a float or a string");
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
    auto t = scenario["clock"].is_string() ? ParseIso8601(scenario["clock"].get<std::string>()) : std::nullopt;
    if (!t) return Fail(error, badStep, -1, "\"clock\" must be an ISO 8601 time");
    plan.clockStart = t->utc;
    plan.utcOffsetMinutes = t->offsetMinutes;
  }
  if (scenario.contains("memory_mb")) {
    if (!scenario["memory_mb"].is_number_integer() || scenario["memory_mb"].get<int>() <= 0)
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
        if (value != "watched" && value != "closed_early")
          return Fail(error, badStep, -1, "\"ads\": \"rewarded\" must be \"watched\" or \"closed_early\"");
        plan.adsRewarded = value.get<std::string>();
      } else {
        return Fail(error, badStep, -1, "\"ads\": unknown key \"" + key + "\"");
      }
    }
  }
  if (scenario.contains("seed")) {
    if (!scenario["seed"].is_number_unsigned()) return Fail(error, badStep, -1, "\"seed\" must be a whole number >= 0");
    plan.seed = scenario["seed"].get<uint64_t>();
  }
  for (const char* key : {"data_dir", "scene"})
    if (scenario.contains(key)) {
      if (!scenario[key].is_string()) return Fail(error, badStep, -1, std::string("\"") + key + "\" must be a string");
      (std::string(key) == "data_dir" ? plan.dataDir : plan.firstScene) = scenario[key].get<std::string>();
    }
  const json& steps = scenario["steps"];
  for (size_t i = 0; i < steps.size(); ++i) {
    ScenarioStep step;
    if (!CheckStep(steps[i], static_cast<int>(i), step, error, badStep)) return false;
    plan.steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace fr::app
