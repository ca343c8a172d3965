#pragma once
// Typed reads of the services' settings. A key holding a value of the wrong type or out of range
// logs "Setting <key> <problem>; <fallback> is used" and reads as the fallback; a missing key
// reads as the fallback silently.
#include <string>

namespace fr {

class Settings;

class ServiceSettings {
 public:
  // true / false values only.
  static bool Bool(const Settings& settings, const std::string& key, bool fallback);
  // A finite number of seconds that is 0 or more.
  static double Seconds(const Settings& settings, const std::string& key, double fallback);
  // Any text.
  static std::string Text(const Settings& settings, const std::string& key, const std::string& fallback);
};

}  // namespace fr
