/*
 * Holds one fixed table of options and the rules for checking, showing and stepping their values.
 * Make fills the table through three small builders and All hands it out. Valid is the common
 * gate: CheckAll uses it to replace bad held values, Value to fall back to the default, Step to
 * choose a slider's starting point. Current values are not kept here but read from the
 * fr::Settings passed in.
 */
#include "game/frontend/settings/PlayerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/Settings.h"

namespace game {
namespace {

using Kind = PlayerOption::Kind;
using nlohmann::json;

// The values and names are parallel lists of equal length, because Display looks up a name with
// the index found among the values.
PlayerOption Choice(const char* key, const char* label, json def, std::vector<json> values,
                    std::vector<std::string> names) {
  PlayerOption o{key, label, Kind::Choice, std::move(def)};
  o.choices = std::move(values);
  o.choiceNames = std::move(names);
  return o;
}

PlayerOption Toggle(const char* key, const char* label, bool def) { return {key, label, Kind::Toggle, def}; }

// Step stays within min and max, while Valid tests acceptMin and acceptMax, so the second range
// must contain the first.
PlayerOption Slider(const char* key, const char* label, double def, double min, double max, double step,
                    double acceptMin, double acceptMax) {
  PlayerOption o{key, label, Kind::Slider, def};
  o.min = min;
  o.max = max;
  o.step = step;
  o.acceptMin = acceptMin;
  o.acceptMax = acceptMax;
  return o;
}

// The settings screen builds its rows in this order and addresses an option by its index. Each
// default must itself be valid, since it is the fallback for bad values.
std::vector<PlayerOption> Make() {
  return {
      Choice("window.mode", "Window", "windowed", {"windowed", "borderless", "fullscreen"},
             {"Windowed", "Borderless", "Fullscreen"}),
      Choice("window.resolution", "Resolution", "1280x720",
             {"1280x720", "1600x900", "1920x1080", "2560x1440", "3840x2160"},
             {"1280 x 720", "1600 x 900", "1920 x 1080", "2560 x 1440", "3840 x 2160"}),
      Toggle("window.vsync", "Vertical sync", true),
      Choice("window.frame_cap", "Frame cap", 0, {0, 30, 60, 120, 144}, {"Display rate", "30", "60", "120", "144"}),
      Choice("render.scale", "Render scale", "auto", {"auto", 1.0, 0.75, 0.5}, {"Automatic", "100 %", "75 %", "50 %"}),
      Choice("render.shadows", "Shadows", "high", {"off", "low", "high"}, {"Off", "Low", "High"}),
      Choice("render.particles", "Particles", "high", {"low", "medium", "high"}, {"Low", "Medium", "High"}),
      Slider("audio.music_volume", "Music volume", 1.0, 0.0, 1.0, 0.1, 0.0, 1.0),
      Slider("audio.effects_volume", "Effects volume", 1.0, 0.0, 1.0, 0.1, 0.0, 1.0),
      Slider("audio.siren_volume", "Siren volume", 1.0, 0.0, 1.0, 0.1, 0.0, 1.0),
      // The look camera takes 0.05 to 10; the screen steps through the useful middle.
      Slider("mouse.look_sensitivity", "Mouse sensitivity", 1.0, 0.25, 4.0, 0.25, 0.05, 10.0),
      Toggle("mouse.invert_y", "Invert mouse Y", false),
      Choice("ui.scale", "UI scale", 1.0, {0.75, 1.0, 1.25, 1.5, 1.75, 2.0},
             {"75 %", "100 %", "125 %", "150 %", "175 %", "200 %"}),
      Toggle("input.hold_buttons", "Spray only while held", false),
      Toggle("ui.colour_blind", "Colour-blind safe palette", false),
  };
}

// Choice values compare as numbers when both are numbers (a file may hold 1 for 1.0).
bool Same(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-9;
  return a == b;
}

int ChoiceIndex(const PlayerOption& o, const json& value) {
  for (size_t i = 0; i < o.choices.size(); ++i)
    if (Same(o.choices[i], value)) return static_cast<int>(i);
  return -1;
}

}  // namespace

const std::vector<PlayerOption>& PlayerOptions::All() {
  static const std::vector<PlayerOption> all = Make();
  return all;
}

const PlayerOption* PlayerOptions::Find(const std::string& key) {
  for (const PlayerOption& o : All())
    if (key == o.key) return &o;
  return nullptr;
}

bool PlayerOptions::Valid(const PlayerOption& o, const json& value) {
  switch (o.kind) {
    case Kind::Choice: return ChoiceIndex(o, value) >= 0;
    case Kind::Toggle: return value.is_boolean();
    case Kind::Slider:
      // The 1e-9 margin keeps a value at the very end of the range from failing on rounding error.
      return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= o.acceptMin - 1e-9 &&
             value.get<double>() <= o.acceptMax + 1e-9;
  }
  return false;
}

void PlayerOptions::CheckAll(fr::Settings& settings) {
  for (const PlayerOption& o : All()) {
    if (!settings.Has(o.key)) continue;
    const json value = settings.Get(o.key);
    if (Valid(o, value)) continue;
    fr::Log::Error(std::string("Setting ") + o.key + ": " + fr::BriefJson(value) + " is not valid; the default " +
                   Display(o, o.defaultValue) + " is used");
    settings.Set(o.key, o.defaultValue);
  }
}

json PlayerOptions::Value(const fr::Settings& settings, const PlayerOption& o) {
  if (!settings.Has(o.key)) return o.defaultValue;
  json value = settings.Get(o.key);
  return Valid(o, value) ? value : o.defaultValue;
}

std::string PlayerOptions::Display(const PlayerOption& o, const json& value) {
  switch (o.kind) {
    case Kind::Choice: {
      const int i = ChoiceIndex(o, value);
      return i >= 0 ? o.choiceNames[i] : fr::BriefJson(value);
    }
    case Kind::Toggle: return value.is_boolean() && value.get<bool>() ? "On" : "Off";
    case Kind::Slider: {
      if (!value.is_number()) return fr::BriefJson(value);
      char text[32];
      // Ranges within 0 to 1 show as whole percent, others with two decimals: 0.29 gives "29 %"
      // and a sensitivity of 1.5 gives "1.50".
      if (o.max <= 1.0 + 1e-9 && o.min >= 0.0)
        std::snprintf(text, sizeof(text), "%d %%", static_cast<int>(std::lround(value.get<double>() * 100.0)));
      else
        std::snprintf(text, sizeof(text), "%.2f", value.get<double>());
      return text;
    }
  }
  return "";
}

json PlayerOptions::Step(const PlayerOption& o, const json& value, int direction) {
  switch (o.kind) {
    case Kind::Choice: {
      const int n = static_cast<int>(o.choices.size());
      int i = ChoiceIndex(o, value);
      if (i < 0) i = std::max(0, ChoiceIndex(o, o.defaultValue));
      // Adding n keeps the index from going negative: from "windowed" (0 of 3), a step of -1 gives
      // -1 % 3 = -1, then (-1 + 3) % 3 = 2, "fullscreen".
      return o.choices[((i + direction) % n + n) % n];
    }
    case Kind::Toggle: return !(value.is_boolean() && value.get<bool>());
    case Kind::Slider: {
      // An accepted value outside the screen's range starts from the nearest end: a sensitivity of
      // 0.05 counts as 0.25, so +1 leads to 0.5.
      const double v = std::clamp(Valid(o, value) ? value.get<double>() : o.defaultValue.get<double>(), o.min, o.max);
      // Onto the step grid, so values typed into the file join it at the next press.
      const double steps = std::round((v - o.min) / o.step) + direction;
      // A sensitivity of 0.6 lies 1.4 steps above 0.25, rounded to 1; +1 makes 2 steps, so 0.75.
      // At 4.0 the clamp absorbs a further +1.
      const double next = std::clamp(o.min + steps * o.step, o.min, o.max);
      // Three decimals keep noise such as 0.30000000000000004 out of the result; a step finer than
      // 0.001 would be lost here.
      return std::round(next * 1000.0) / 1000.0;
    }
  }
  return value;
}

}  // namespace game
