/*
 * Passes held keys and axis values to the world's InputState and takes them back when they are no
 * longer renewed. Open clears the marks, Key and Axis set them, and Close releases and erases the
 * entries still unmarked. An entry in the maps therefore means that the input is still set by this
 * pad.
 */
#include "game/automation/PlayerPad.h"

#include "engine/input/InputState.h"

namespace game {

// The world must outlive the pad, because releasing still writes to its InputState.
PlayerPad::~PlayerPad() { ReleaseAll(); }

void PlayerPad::Open() {
  for (auto& [_, e] : keys_) e.touched = false;
  for (auto& [_, e] : axes_) e.touched = false;
}

void PlayerPad::Key(const std::string& name) {
  Entry& e = keys_[name];
  e.touched = true;
  // A new entry starts at 0, so the key press is sent once and not repeated while the key stays
  // held.
  if (e.value == 0.0f) fr::InputState::Of(world_).SetKey(name, true);
  e.value = 1.0f;
}

void PlayerPad::Axis(const std::string& name, float value) {
  Entry& e = axes_[name];
  e.touched = true;
  e.value = value;
  fr::InputState::Of(world_).SetAxis(name, value);
}

void PlayerPad::Close() {
  auto& input = fr::InputState::Of(world_);
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (!it->second.touched) {
      input.SetKey(it->first, false);
      it = keys_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = axes_.begin(); it != axes_.end();) {
    if (!it->second.touched) {
      input.SetAxis(it->first, 0.0f);
      it = axes_.erase(it);
    } else {
      ++it;
    }
  }
}

void PlayerPad::ReleaseAll() {
  // With nothing set between the two calls, every entry is unmarked and Close releases it.
  Open();
  Close();
}

float PlayerPad::AxisValue(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.value;
}

bool PlayerPad::KeyHeld(const std::string& name) const { return keys_.contains(name); }

}  // namespace game
