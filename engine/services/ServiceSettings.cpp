/*
 * Reads settings that may hold a value of another type, and falls back with a logged error when
 * the value does not fit. Types are found by probing: a key is read twice with two different
 * fallbacks, and equal answers mean the stored value came back rather than the fallback. Each
 * public reader asks HoldsScalar first, so an unset key gives its fallback without a log line.
 */
#include "engine/services/ServiceSettings.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

namespace fr {
namespace {

std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A boolean, number or text is held under the key (null and structured values count as unset).
bool HoldsScalar(const Settings& s, const std::string& key) {
  if (!s.Has(key)) return false;
  return s.GetBool(key, true) == s.GetBool(key, false) || s.GetString(key, "a") == s.GetString(key, "b") ||
         s.GetDouble(key, -1.0) == s.GetDouble(key, -2.0);
}

void Complain(const std::string& key, const std::string& problem, const std::string& fallback) {
  Log::Error("Setting " + key + " " + problem + "; " + fallback + " is used");
}

}  // namespace

bool ServiceSettings::Bool(const Settings& s, const std::string& key, bool fallback) {
  if (!HoldsScalar(s, key)) return fallback;
  // A boolean reads the same whatever the fallback; any other value reads as each fallback.
  const bool asTrue = s.GetBool(key, true);
  if (asTrue != s.GetBool(key, false)) {
    Complain(key, "must be true or false", fallback ? "true" : "false");
    return fallback;
  }
  return asTrue;
}

double ServiceSettings::Seconds(const Settings& s, const std::string& key, double fallback) {
  if (!HoldsScalar(s, key)) return fallback;
  const double a = s.GetDouble(key, -1.0);
  const double b = s.GetDouble(key, -2.0);
  // Differing reads mean the value is not a number. A stored -1 reads as -1 both times, so it
  // passes that test and is refused by the sign check instead; 0 is accepted.
  if (a != b || !std::isfinite(a) || a < 0.0) {
    Complain(key, "must be a number of seconds of 0 or more", NumberText(fallback));
    return fallback;
  }
  return a;
}

std::string ServiceSettings::Text(const Settings& s, const std::string& key, const std::string& fallback) {
  if (!HoldsScalar(s, key)) return fallback;
  const std::string a = s.GetString(key, "a");
  if (a != s.GetString(key, "b")) {
    Complain(key, "must be a text", "\"" + fallback + "\"");
    return fallback;
  }
  return a;
}

}  // namespace fr
