#pragma once
// PlayerOptions: the options of the settings screen — what each one is called, the values it may
// take and its default — kept in settings.json under their keys. Reading checks every value the
// file holds: a bad one is reported and replaced by its default for the run.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fr {
class Settings;
}

namespace game {

struct PlayerOption {
  enum class Kind { Choice, Toggle, Slider };
  const char* key;
  const char* label;
  Kind kind;
  nlohmann::json defaultValue;
  // Choice: the values in screen order and their names on screen.
  std::vector<nlohmann::json> choices;
  std::vector<std::string> choiceNames;
  // Slider: the screen's range and step, and the wider range a hand-edited file may hold.
  double min = 0.0, max = 1.0, step = 0.1;
  double acceptMin = 0.0, acceptMax = 1.0;
};

class PlayerOptions {
 public:
  // Every option, in the order the settings screen lists them.
  static const std::vector<PlayerOption>& All();
  static const PlayerOption* Find(const std::string& key);

  // Checks every option held in `settings`; a bad value logs
  // "Setting <key>: <value> is not valid; the default <default> is used" and the default replaces it.
  static void CheckAll(fr::Settings& settings);
  // The value of an option as held, or its default.
  static nlohmann::json Value(const fr::Settings& settings, const PlayerOption& option);
  // The value shown on screen: "Fullscreen", "On", "80 %", ...
  static std::string Display(const PlayerOption& option, const nlohmann::json& value);
  // The value one step on (+1) or back (-1): choices go round, sliders stop at their ends, a
  // toggle flips.
  static nlohmann::json Step(const PlayerOption& option, const nlohmann::json& value, int direction);
  // Whether `value` is one the option takes.
  static bool Valid(const PlayerOption& option, const nlohmann::json& value);
};

}  // namespace game
