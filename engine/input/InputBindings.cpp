/*
 * Maps each rebindable action to up to two keys and one gamepad input, and tells from an
 * InputState whether the action is held or how far it is pressed. A constant table gives each
 * action its id, label, defaults and contexts; the table and the live bindings are both indexed by
 * the InputAction value. Loading starts from the defaults and lays the saved entries over them,
 * one action at a time. Rebinding changes memory only and returns the conflicts, and the settings
 * are written when Save is called.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

#include "engine/core/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/input/InputState.h"

namespace fr {
namespace {

constexpr unsigned kAll = kDriveContext | kOnFootContext | kDroneContext;

// Row order has to follow the InputAction enum, whose value is the index. Contexts let defaults
// share an input: handbrake and fly_up both have Space, but drive (1) & drone (4) is 0, so they do
// not conflict. The ids are also the names in the settings, so after an id is changed, entries
// saved under the old one are ignored.
constexpr InputActionInfo kActions[] = {
    {"forward", "Forward / accelerate", {"W", "Up"}, "righttrigger", kAll, kDriveContext},
    {"back", "Back / brake, reverse", {"S", "Down"}, "lefttrigger", kAll, kDriveContext},
    {"left", "Left / steer left", {"A", "Left"}, "", kAll, 0},
    {"right", "Right / steer right", {"D", "Right"}, "", kAll, 0},
    {"handbrake", "Handbrake", {"Space", ""}, "b", kDriveContext, kDriveContext},
    {"run", "Run", {"Left Shift", "Right Shift"}, "leftstick", kOnFootContext, kOnFootContext},
    {"fly_up", "Drone up", {"E", "Space"}, "righttrigger", kDroneContext, kDroneContext},
    {"fly_down", "Drone down", {"Q", "Left Ctrl"}, "lefttrigger", kDroneContext, kDroneContext},
    {"fire", "Robot: fire", {"V", ""}, "rightshoulder", kOnFootContext, kOnFootContext},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kActions) == static_cast<size_t>(InputAction::Count));

struct PadName {
  const char* name;
  const char* label;
};
// Apart from "" for none, these are the only gamepad names BindPad and Load accept.
constexpr PadName kPadInputs[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"start", "Start"},
    {"leftstick", "Left stick press"},
    {"rightstick", "Right stick press"},
    {"leftshoulder", "Left shoulder"},
    {"rightshoulder", "Right shoulder"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"lefttrigger", "Left trigger"},
    {"righttrigger", "Right trigger"},
};

// Triggers are read as axes and the other inputs as buttons, so PadValue has to tell them apart.
bool IsTrigger(std::string_view name) { return name == "lefttrigger" || name == "righttrigger"; }

// Key names are SDL's ("W", "Left Shift", "Keypad 8"): printable text of modest length.
bool IsKeyName(const std::string& name) {
  // The size is in bytes. Taking each one as unsigned char lets the bytes of a UTF-8 name (0x80
  // and up) pass the 0x20 test, which they would fail as negative values where char is signed.
  return !name.empty() && name.size() <= 32 &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

}  // namespace

InputBindings& InputBindings::Of(World& world) { return Of(world.app()); }

InputBindings& InputBindings::Of(AppContext& app) {
  return app.GetOr<InputBindings>([&app] {
    auto bindings = std::make_shared<InputBindings>();
    bindings->Load(Settings::Of(app));
    return bindings;
  });
}

const InputActionInfo& InputBindings::Info(InputAction action) { return kActions[static_cast<int>(action)]; }

std::optional<InputAction> InputBindings::FromId(std::string_view id) {
  for (int i = 0; i < kCount; ++i)
    if (id == kActions[i].id) return static_cast<InputAction>(i);
  return std::nullopt;
}

bool InputBindings::IsPadInput(std::string_view name) {
  return std::any_of(std::begin(kPadInputs), std::end(kPadInputs), [&](const PadName& p) { return name == p.name; });
}

std::string InputBindings::PadLabel(std::string_view name) {
  for (const PadName& p : kPadInputs)
    if (name == p.name) return p.label;
  return std::string(name);
}

const std::string& InputBindings::Key(InputAction action, int slot) const {
  // The result is a reference, so a slot out of range needs a string that outlives the call.
  static const std::string none;
  return slot >= 0 && slot < kKeySlots ? At(action).keys[slot] : none;
}

const std::string& InputBindings::Pad(InputAction action) const { return At(action).pad; }

// A bad slot or key name changes nothing and returns an empty list, which is also the result of a
// binding without conflicts.
std::vector<InputAction> InputBindings::BindKey(InputAction action, int slot, const std::string& key) {
  if (slot < 0 || slot >= kKeySlots || (!key.empty() && !IsKeyName(key))) return {};
  At(action).keys[slot] = key;
  return Conflicts(action);
}

std::vector<InputAction> InputBindings::BindPad(InputAction action, const std::string& pad) {
  if (!pad.empty() && !IsPadInput(pad)) return {};
  At(action).pad = pad;
  return Conflicts(action);
}

// Contexts are bit sets, and inputs are compared only where they overlap. With Run bound to W, on
// foot (2) & all (7) is 2, so Forward, which has W by default, is reported.
std::vector<InputAction> InputBindings::Conflicts(InputAction action) const {
  std::vector<InputAction> out;
  const Binding& mine = At(action);
  const InputActionInfo& info = Info(action);
  for (int i = 0; i < kCount; ++i) {
    const auto other = static_cast<InputAction>(i);
    if (other == action) continue;
    const Binding& theirs = At(other);
    const InputActionInfo& otherInfo = Info(other);
    bool shared = false;
    // Empty slots are skipped; otherwise two actions with an unused slot would count as sharing a
    // key.
    if (info.keyContexts & otherInfo.keyContexts)
      for (const std::string& k : mine.keys)
        shared = shared || (!k.empty() && std::find(theirs.keys.begin(), theirs.keys.end(), k) != theirs.keys.end());
    if ((info.padContexts & otherInfo.padContexts) && !mine.pad.empty()) shared = shared || mine.pad == theirs.pad;
    if (shared) out.push_back(other);
  }
  return out;
}

void InputBindings::ResetDefaults() {
  for (int i = 0; i < kCount; ++i) {
    bindings_[i].keys = {kActions[i].keys[0], kActions[i].keys[1]};
    bindings_[i].pad = kActions[i].pad;
  }
}

bool InputBindings::KeyHeld(const InputState& input, InputAction action) const {
  for (const std::string& k : At(action).keys)
    if (!k.empty() && input.GetKey(k)) return true;
  return false;
}

float InputBindings::PadValue(const InputState& input, InputAction action) const {
  const std::string& pad = At(action).pad;
  if (pad.empty()) return 0.0f;
  // An axis can hold -1 to 1, so the negative half is cut off here.
  if (IsTrigger(pad)) return std::clamp(input.Axis(pad), 0.0f, 1.0f);
  return input.GetButton(pad) ? 1.0f : 0.0f;
}

void InputBindings::Load(const Settings& settings) {
  // Actions that the settings leave out, or give wrongly, end up with these defaults and not with
  // an earlier binding.
  ResetDefaults();
  if (!settings.Has(kSettingsKey)) return;
  const nlohmann::json doc = settings.Get(kSettingsKey);
  const std::string prefix = std::string("Settings: ") + kSettingsKey;
  if (!doc.is_object()) {
    Log::Error(prefix + ": not an object; the defaults are used");
    return;
  }
  for (const auto& [id, entry] : doc.items()) {
    const auto action = FromId(id);
    const std::string where = prefix + "." + id + ": ";
    if (!action) {
      Log::Error(where + "no such action; it is ignored");
      continue;
    }
    // Works on a copy that is stored only if the whole entry is valid: a bad pad name also drops
    // the good keys beside it.
    Binding parsed = At(*action);
    std::string problem;
    if (!entry.is_object()) {
      problem = "not an object";
    } else {
      if (entry.contains("keys")) {
        const auto& keys = entry["keys"];
        if (!keys.is_array() || keys.size() > kKeySlots) {
          problem = "keys must be a list of at most 2 key names";
        } else {
          // A given list replaces both slots: ["T"] for forward leaves the second slot empty and
          // does not keep Up, and [] unbinds both.
          parsed.keys = {};
          for (size_t i = 0; i < keys.size() && problem.empty(); ++i) {
            if (!keys[i].is_string() || (!keys[i].get<std::string>().empty() && !IsKeyName(keys[i].get<std::string>())))
              problem = "keys[" + std::to_string(i) + "] is not a key name";
            else
              parsed.keys[i] = keys[i].get<std::string>();
          }
        }
      }
      if (problem.empty() && entry.contains("pad")) {
        const auto& pad = entry["pad"];
        if (!pad.is_string() || (!pad.get<std::string>().empty() && !IsPadInput(pad.get<std::string>())))
          problem = "pad is not a gamepad button or trigger";
        else
          parsed.pad = pad.get<std::string>();
      }
    }
    if (!problem.empty()) {
      Log::Error(where + problem + "; the default is used");
      continue;
    }
    At(*action) = parsed;
  }
}

nlohmann::json InputBindings::ToJson() const {
  nlohmann::json doc = nlohmann::json::object();
  // Both slots are written, an empty one as "", so a key in the second slot is still there after
  // loading.
  for (int i = 0; i < kCount; ++i)
    doc[kActions[i].id] = {{"keys", {bindings_[i].keys[0], bindings_[i].keys[1]}}, {"pad", bindings_[i].pad}};
  return doc;
}

bool InputBindings::Save(Settings& settings) const { return settings.Persist(kSettingsKey, ToJson()); }

std::string InputBindings::DescribeKeys(InputAction action) const {
  std::string out;
  for (const std::string& k : At(action).keys) {
    if (k.empty()) continue;
    out += (out.empty() ? "" : " or ") + k;
  }
  return out.empty() ? "unbound" : out;
}

std::string InputBindings::DescribePad(InputAction action) const {
  const std::string& pad = At(action).pad;
  return pad.empty() ? "" : PadLabel(pad);
}

}  // namespace fr
