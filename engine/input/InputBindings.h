#pragma once
// InputBindings: the keys and the gamepad input the player uses for each rebindable action.
// The drive, on-foot and drone controls read their actions through it, so a rebound key drives at
// once; menus keep their fixed keys (arrows, Enter, Esc, d-pad, A, B) and the sticks stay sticks.
// One set per application, saved in settings.json under "input.bindings".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fr {

class AppContext;
class InputState;
class Settings;
class World;

enum class InputAction { Forward, Back, Left, Right, Handbrake, Run, FlyUp, FlyDown, Fire, Count };

// Where an action is read: two actions conflict only when they share an input in one of these.
enum InputContext : unsigned { kDriveContext = 1, kOnFootContext = 2, kDroneContext = 4 };

struct InputActionInfo {
  const char* id;     // the key in settings.json
  const char* label;  // what the settings screen and the help panel call it
  std::array<const char*, 2> keys;  // default keys ("" for none)
  const char* pad;                  // default gamepad button or trigger ("" for none)
  unsigned keyContexts;             // where its keys are read
  unsigned padContexts;             // where its gamepad input is read
};

class InputBindings {
 public:
  static constexpr int kKeySlots = 2;
  static constexpr const char* kSettingsKey = "input.bindings";

  // The application's bindings, read from its settings on first use.
  static InputBindings& Of(World& world);
  static InputBindings& Of(AppContext& app);

  static const InputActionInfo& Info(InputAction action);
  static std::optional<InputAction> FromId(std::string_view id);
  // Gamepad inputs that can be bound: the buttons by SDL name and the two triggers.
  static bool IsPadInput(std::string_view name);
  // "Right trigger", "B", "Left stick press", ...; the name itself when unknown.
  static std::string PadLabel(std::string_view name);

  InputBindings() { ResetDefaults(); }

  // The key in a slot ("" when empty) and the gamepad input ("" when none).
  const std::string& Key(InputAction action, int slot) const;
  const std::string& Pad(InputAction action) const;

  // Binds a key name into a slot or a gamepad input ("" clears it). Returns the other actions that
  // now share that input in a context where both are read: the conflicts the screen shows. The
  // binding is made either way; both actions then answer to the input.
  std::vector<InputAction> BindKey(InputAction action, int slot, const std::string& key);
  std::vector<InputAction> BindPad(InputAction action, const std::string& pad);
  // The actions that share any of this action's inputs in a common context.
  std::vector<InputAction> Conflicts(InputAction action) const;
  void ResetDefaults();

  // True while any key bound to the action is down.
  bool KeyHeld(const InputState& input, InputAction action) const;
  // The bound gamepad input: a button reads 0 or 1, a trigger its travel from 0 to 1.
  float PadValue(const InputState& input, InputAction action) const;

  // Takes the bindings from settings; an entry that is not valid logs
  // "Settings: input.bindings.<action>: <problem>; the default is used" and keeps the default.
  void Load(const Settings& settings);
  nlohmann::json ToJson() const;
  // Writes the bindings into settings.json (Settings::Persist).
  bool Save(Settings& settings) const;

  // "W or Up", "Space", "unbound".
  std::string DescribeKeys(InputAction action) const;
  // "Right trigger", "" when none.
  std::string DescribePad(InputAction action) const;

 private:
  struct Binding {
    std::array<std::string, kKeySlots> keys;
    std::string pad;
  };
  static constexpr int kCount = static_cast<int>(InputAction::Count);
  const Binding& At(InputAction action) const { return bindings_[static_cast<int>(action)]; }
  Binding& At(InputAction action) { return bindings_[static_cast<int>(action)]; }

  std::array<Binding, kCount> bindings_;
};

}  // namespace fr
