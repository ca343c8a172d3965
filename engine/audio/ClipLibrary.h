#pragma once
// Every sound the game plays, synthesized in code (no audio files ship). Each clip is made once, on
// its first request, and then shared; synthesis is deterministic (the same samples every run).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace fr {

class AppContext;
class World;

class ClipLibrary {
 public:
  // The library of the world's application context, which its scenes take their clips from;
  // made (empty) on first use.
  static ClipLibrary& Of(World& world);
  static ClipLibrary& Of(AppContext& app);

  ClipLibrary();
  // Waits for a background preload to finish.
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // Every clip name, in a fixed order: "siren", "horn1".."horn5", "water", "extinguisher", "bell",
  // "coins", "button", "crane", "glass_break", "axe", "transform", "cash", "instruction_tick",
  // "level_complete", "level_fail", "fire_crackle", "door_break", "cheers",
  // "music1".."music3".
  static const std::vector<std::string>& Names();
  // True for the looping clips (siren, water, extinguisher, crane, fire crackle, music): their end runs on into
  // their start without a seam.
  static bool IsLoop(std::string_view name);
  // A fresh clip, made now and not cached; nullptr for an unknown name.
  static std::shared_ptr<AudioClip> Synthesize(std::string_view name);

  // The named clip, synthesized on first request and the same object afterwards; an unknown name
  // logs the warning "Unknown audio clip: <name>" and gives nullptr. Safe from any thread; a call
  // waits only for the clip it asks for.
  std::shared_ptr<const AudioClip> Find(std::string_view name);
  // Synthesizes every clip not made yet, now.
  void Preload();
  // Starts synthesizing every clip on a background thread (once; later calls do nothing), so
  // that the first Find of each clip does not stall a frame.
  void PreloadAsync();
  // Number of clips made so far.
  size_t cachedCount() const;

 private:
  struct Slot {
    std::once_flag once;
    std::shared_ptr<const AudioClip> clip;
    std::atomic<bool> made{false};
  };
  std::unique_ptr<Slot[]> slots_;
  std::mutex preloadMutex_;
  std::thread preloader_;
  std::atomic<bool> stopPreload_{false};
};

}  // namespace fr
