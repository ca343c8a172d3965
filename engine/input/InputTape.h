#pragma once
// InputTape: a recording of one mission. Per frame it holds the real time the frame was stepped
// with and the input events applied before that step, in order; the header holds what the start
// needs to be rebuilt (seed, scene, level, saved progress, play settings, clocks, random state) and
// the state the mission ended in. The world is deterministic, so applying the same events and
// stepping the same times from the same start gives the same end.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace fr {

// What one input event does when applied.
enum class InputEventKind : uint8_t {
  Key,             // name, down
  Button,          // gamepad button: name, down
  Axis,            // gamepad axis: name, value
  Look,            // pointer motion for looking: x, y pixels
  PointerDown,     // id, x, y
  PointerMove,     // id, x, y
  PointerUp,       // id, x, y
  PointerCancel,   // id
  PointersCancel,  // every pointer
  ScreenSize,      // x, y pixels
  ClearInput,      // every key and button released, axes centred
  CloseAd,         // the shown advert (or store review dialog) closed
  CloseReview,     // the store review dialog closed
  FocusLost,
  FocusGained,
  PadAdded,
  PadRemoved,
  PlayerActed,
  PauseUpdate,  // the focus or gamepad pause advanced by x seconds; down: an advert was shown
};

// One applied input event; the fields a kind does not use stay at their defaults.
struct InputEvent {
  InputEventKind kind = InputEventKind::Key;
  std::string name;
  bool down = false;
  int id = 0;
  double x = 0.0;
  double y = 0.0;

  bool operator==(const InputEvent&) const = default;
};

// One stepped frame: the events applied before it, then a step of `dt` real seconds.
struct InputFrame {
  double dt = 0.0;
  std::vector<InputEvent> events;
};

// One saved progress key with its value, as the mission found it.
struct TapePref {
  std::string key;
  std::variant<int, float, std::string> value;
};

// What the start of the mission needs.
struct TapeStart {
  uint64_t seed = 1;
  std::string scene;
  int mode = 1;
  int level = 0;  // zero-based, as the game stores it
  int truck = 0;  // the selected fire truck
  int64_t clockUtcMs = 0;
  int utcOffsetMinutes = 0;
  // The world's clocks and fixed-step remainder when the mission's first frame was about to run.
  double time = 0.0, unscaledTime = 0.0, realtime = 0.0, fixedTime = 0.0, accumulator = 0.0;
  int64_t frameCount = 0;
  float timeScale = 1.0f;
  std::array<uint32_t, 4> random{1, 0, 0, 0};
  float screenWidth = 1280.0f, screenHeight = 720.0f;
  bool adsAutoClose = true;
  std::vector<TapePref> prefs;
  nlohmann::json settings = nlohmann::json::object();  // play settings by key
};

// The state the mission ended in.
struct TapeEnd {
  int coins = 0;
  std::optional<std::array<float, 3>> position;  // the player's vehicle or fighter
  double levelTime = 0.0;                         // game seconds since the mission's start
  std::string outcome;                            // "won", "lost" or "left"
};

class InputTape {
 public:
  // Largest replay file read, in bytes, and the most frames, events per frame and saved keys kept.
  static constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;
  static constexpr size_t kMaxFrames = 2'000'000;
  static constexpr size_t kMaxEventsPerFrame = 4096;
  static constexpr size_t kMaxPrefs = 4096;
  static constexpr size_t kMaxTextLength = 4096;

  TapeStart start;
  TapeEnd end;
  std::vector<InputFrame> frames;

  // The whole tape as JSON text; Parse reads it back to an equal tape (doubles exactly).
  std::string ToText() const;
  // Reads a tape; a malformed or oversized text, or values out of range, give nothing and a
  // one-line reason in `error`.
  static std::optional<InputTape> Parse(std::string_view text, std::string& error);
  // Reads a tape file (at most kMaxFileBytes); errors name the file.
  static std::optional<InputTape> Load(const std::string& file, std::string& error);
  // Writes the tape to `file` through a temporary file; false with the reason in `error`.
  bool Save(const std::string& file, std::string& error) const;
};

}  // namespace fr
