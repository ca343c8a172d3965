#pragma once
// InputFeed: the one way input reaches a world, live from the window or from a recording. Every
// call both applies its event (to InputState, the Cursor, UiSystem, the advert and review
// services or the focus pause) and hands it to the attached recorder, so a recording played back
// makes exactly the calls the live run made.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/InputTape.h"
#include "engine/input/PlayPause.h"

namespace fr {
class World;
}

namespace fr::app {

// Receives every event a feed applies, in order (the recorder of the running mission).
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void Record(const InputEvent& event) = 0;
};

class InputFeed {
 public:
  explicit InputFeed(World& world) : world_(world), pause_(world) {}

  // Events applied from now on also go to `sink` (nullptr: to nobody).
  void SetSink(InputSink* sink) { sink_ = sink; }

  // A muted feed drops every event (the live player's input while a recording plays).
  void SetMuted(bool muted) { muted_ = muted; }

  // Applies the event and records it.
  void Apply(const InputEvent& event);

  void Key(std::string_view name, bool down) { Apply(Make(InputEventKind::Key, name, down)); }
  void Button(std::string_view name, bool down) { Apply(Make(InputEventKind::Button, name, down)); }
  void Axis(std::string_view name, float value) { Apply(Make(InputEventKind::Axis, name, false, 0, value)); }
  void Look(glm::vec2 pixels) { Apply(Make(InputEventKind::Look, {}, false, 0, pixels.x, pixels.y)); }
  // phase: 1 down, 0 move, -1 up.
  void Pointer(int id, int phase, glm::vec2 at);
  void CancelPointer(int id) { Apply(Make(InputEventKind::PointerCancel, {}, false, id)); }
  void CancelAllPointers() { Apply(Make(InputEventKind::PointersCancel)); }
  void ScreenSize(glm::vec2 pixels) { Apply(Make(InputEventKind::ScreenSize, {}, false, 0, pixels.x, pixels.y)); }
  void ClearInput() { Apply(Make(InputEventKind::ClearInput)); }
  void CloseAd() { Apply(Make(InputEventKind::CloseAd)); }
  void CloseReview() { Apply(Make(InputEventKind::CloseReview)); }
  void Pause(InputEventKind change) { Apply(Make(change)); }
  // Runs the focus or gamepad countdown on; recorded only while a countdown runs (otherwise the
  // call changes nothing).
  void PauseUpdate(double realDeltaSeconds, bool advertShown);

  // The pause made for focus loss or a pulled gamepad.
  const PlayPause& pause() const { return pause_; }

 private:
  static InputEvent Make(InputEventKind kind, std::string_view name = {}, bool down = false, int id = 0, double x = 0.0,
                         double y = 0.0) {
    return InputEvent{kind, std::string(name), down, id, x, y};
  }

  World& world_;
  PlayPause pause_;
  InputSink* sink_ = nullptr;
  bool muted_ = false;
};

}  // namespace fr::app
