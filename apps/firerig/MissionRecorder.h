#pragma once
// MissionRecorder: records every mission a world plays. It starts when a mission scene
// (Gameplay1-3, SurpriseLevel) has just loaded, keeps each frame's time and the input events the
// feed applied before it, and writes the recording when the mission is won or lost, when the
// scene is left or reloaded, or when the run ends. Files go to the given folder, of which only
// the newest kKeepFiles recordings are kept.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "apps/firerig/InputFeed.h"
#include "engine/input/InputTape.h"

namespace fr {
class World;
}

namespace fr::app {

class MissionRecorder final : public InputSink {
 public:
  static constexpr size_t kKeepFiles = 20;
  // The settings that change how input plays: bindings, look, hold-or-toggle and the UI's scale
  // (which moves every button a pointer can hit). A recording holds these and no others.
  static constexpr const char* kPlaySettings[] = {"input.bindings", "input.hold_buttons", "mouse.look_sensitivity",
                                                  "mouse.invert_y", "ui.scale"};

  // Records the missions of `world`, started with `seed`, into `folder` (created when needed).
  MissionRecorder(World& world, uint64_t seed, std::filesystem::path folder);
  // Writes a recording still running (outcome "left").
  ~MissionRecorder() override;
  MissionRecorder(const MissionRecorder&) = delete;
  MissionRecorder& operator=(const MissionRecorder&) = delete;

  void Record(const InputEvent& event) override;
  // Just before the world steps by `realDelta`: the events recorded since become that frame's. A
  // recording that reaches the most frames or events per frame a replay file may hold ends there
  // (outcome "left"), so every file written can be read.
  void BeforeStep(double realDelta);
  // Just after the step: starts a recording on a fresh mission scene, ends one on a decided
  // mission or a scene change.
  void AfterStep();
  // Ends the running recording, if any, with `outcome` and writes it.
  void Finish(const std::string& outcome);

  bool recording() const { return tape_.has_value(); }
  // The file the last recording went to (nothing before one was written).
  const std::optional<std::filesystem::path>& lastFile() const { return lastFile_; }

  // True for the scenes a recording is made of.
  static bool IsMissionScene(const std::string& scene);
  // What a replay of a mission starting now needs (the running world's clocks, random state,
  // level, saved progress and play settings).
  static TapeStart CaptureStart(World& world, uint64_t seed);
  // The state the mission is in now; the level time counts from `startTime` (game seconds).
  static TapeEnd CaptureEnd(World& world, double startTime, const std::string& outcome);
  // "won" or "lost" once the mission's end panel shows, else "".
  static std::string Outcome(World& world);

 private:
  void Write();

  World& world_;
  uint64_t seed_;
  std::filesystem::path folder_;
  std::optional<InputTape> tape_;
  std::vector<InputEvent> pending_;
  uint64_t loadsSeen_ = 0;
  std::optional<std::filesystem::path> lastFile_;
};

}  // namespace fr::app
