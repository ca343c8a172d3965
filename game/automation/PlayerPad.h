#pragma once
// PlayerPad: the autopilot's keyboard and gamepad. Each frame the autopilot opens the pad, sets
// the keys and axes it wants (through the world's InputState, as a player's devices would) and
// closes it; closing releases every key and centres every axis this pad set in an earlier frame
// and did not set again. Inputs set by anyone else are never touched.
#include <map>
#include <string>

namespace fr {
class World;
}

namespace game {

class PlayerPad {
 public:
  explicit PlayerPad(fr::World& world) : world_(world) {}
  ~PlayerPad();
  PlayerPad(const PlayerPad&) = delete;
  PlayerPad& operator=(const PlayerPad&) = delete;

  // Starts the inputs of a frame.
  void Open();
  // Holds the key down for this frame.
  void Key(const std::string& name);
  // Sets the axis for this frame (clamped by the input state).
  void Axis(const std::string& name, float value);
  // Releases what was not set since Open.
  void Close();
  // Releases and centres everything this pad set.
  void ReleaseAll();

  // The value this pad gave the axis in the current (or last) frame; 0 when it did not set it.
  float AxisValue(const std::string& name) const;
  // True when this pad holds the key in the current (or last) frame.
  bool KeyHeld(const std::string& name) const;

 private:
  struct Entry {
    float value = 0.0f;
    bool touched = false;
  };
  fr::World& world_;
  std::map<std::string, Entry> keys_;
  std::map<std::string, Entry> axes_;
};

}  // namespace game
