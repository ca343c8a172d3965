#pragma once
// The state of the player's devices for one world: keys, gamepad axes and gamepad buttons by name.
// The window feeds it between frames (names as SDL reports them: keys "W", "Up", "Space",
// "Left Shift"; axes "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger";
// buttons "a", "b", "x", "y", "start", "leftshoulder", ...); headless runs and tests set it
// directly. Names are case-sensitive. Unknown names read as released / 0.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace fr {

class World;

class InputState final : public WorldSystem {
 public:
  explicit InputState(World& world) : world_(world) {}
  // The world's input state, added on first use.
  static InputState& Of(World& world);

  void SetKey(std::string_view name, bool down);
  bool GetKey(std::string_view name) const;
  // True during the frame in which the key went down (set before that frame's Step).
  bool GetKeyDown(std::string_view name) const;
  // True during the frame in which the key was released.
  bool GetKeyUp(std::string_view name) const;

  // Axes are clamped to -1..1 (triggers 0..1 by convention).
  void SetAxis(std::string_view name, float value);
  float Axis(std::string_view name) const;

  void SetButton(std::string_view name, bool down);
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;

  // The keys / gamepad buttons that went down in this frame, in name order (for "press a key").
  std::vector<std::string> KeysDownThisFrame() const { return DownThisFrame(keys_); }
  std::vector<std::string> ButtonsDownThisFrame() const { return DownThisFrame(buttons_); }

  // Everything released and centred (the window lost focus).
  void Clear();

  World& world() const { return world_; }

 private:
  struct Switch {
    bool down = false;
    int64_t changedFrame = -1;
  };
  using SwitchMap = std::map<std::string, Switch, std::less<>>;
  void Set(SwitchMap& map, std::string_view name, bool down);
  static const Switch* Find(const SwitchMap& map, std::string_view name);
  std::vector<std::string> DownThisFrame(const SwitchMap& map) const;

  World& world_;
  SwitchMap keys_;
  SwitchMap buttons_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace fr
