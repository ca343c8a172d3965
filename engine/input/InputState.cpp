/*
 * Holds the named keys and buttons of one world as switches, and its axes as plain values. Each
 * real change of a switch is stamped with the world's frame count, and the queries for "this
 * frame" compare that stamp with the current count. Nothing has to be reset between frames, but a
 * change is seen as new only while the count still equals its stamp.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace fr {

InputState& InputState::Of(World& world) {
  if (auto* s = world.GetSystem<InputState>()) return *s;
  return world.AddSystem<InputState>(world);
}

void InputState::Set(SwitchMap& map, std::string_view name, bool down) {
  auto it = map.find(name);
  if (it == map.end()) it = map.emplace(std::string(name), Switch{}).first;
  // A repeated press keeps the first stamp: down at frame 10 and again at 11 is not a new press at
  // 11.
  if (it->second.down == down) return;
  it->second.down = down;
  it->second.changedFrame = world_.time().frameCount;
}

const InputState::Switch* InputState::Find(const SwitchMap& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

void InputState::SetKey(std::string_view name, bool down) { Set(keys_, name, down); }

std::vector<std::string> InputState::DownThisFrame(const SwitchMap& map) const {
  std::vector<std::string> out;
  for (const auto& [name, s] : map)
    if (s.down && s.changedFrame == world_.time().frameCount) out.push_back(name);
  return out;
}

bool InputState::GetKey(std::string_view name) const {
  const Switch* s = Find(keys_, name);
  return s && s->down;
}

bool InputState::GetKeyDown(std::string_view name) const {
  const Switch* s = Find(keys_, name);
  return s && s->down && s->changedFrame == world_.time().frameCount;
}

bool InputState::GetKeyUp(std::string_view name) const {
  const Switch* s = Find(keys_, name);
  return s && !s->down && s->changedFrame == world_.time().frameCount;
}

void InputState::SetAxis(std::string_view name, float value) {
  // std::clamp would let NaN through, since its comparisons with NaN are all false.
  if (std::isnan(value)) value = 0.0f;
  value = std::clamp(value, -1.0f, 1.0f);
  auto it = axes_.find(name);
  if (it == axes_.end())
    axes_.emplace(std::string(name), value);
  else
    it->second = value;
}

float InputState::Axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void InputState::SetButton(std::string_view name, bool down) { Set(buttons_, name, down); }

bool InputState::GetButton(std::string_view name) const {
  const Switch* s = Find(buttons_, name);
  return s && s->down;
}

bool InputState::GetButtonDown(std::string_view name) const {
  const Switch* s = Find(buttons_, name);
  return s && s->down && s->changedFrame == world_.time().frameCount;
}

void InputState::Clear() {
  // Goes through Set so that held keys get a stamp and GetKeyUp reports their release in this
  // frame. The names already exist, so the map does not grow during the loop.
  for (auto& [name, s] : keys_) Set(keys_, name, false);
  for (auto& [name, s] : buttons_) Set(buttons_, name, false);
  axes_.clear();
}

}  // namespace fr
