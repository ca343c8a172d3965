/*
 * Maps clip names to synthesis functions and caches one shared result per name. A name resolves to
 * its index in a static table, and the same index picks the cache slot, whose once flag lets a
 * single caller make the clip. A background thread can fill the slots through the same Find that
 * the game uses, so both may run together.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>

#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/core/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

using Recipe = std::shared_ptr<AudioClip> (*)();

// One row of the clip table; its position there is also its index in slots_.
struct Entry {
  const char* name;
  Recipe make;
  bool loop;
};

// Built on first use, which C++ makes thread-safe, and constant afterwards, so threads can read it
// without a lock.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> kEntries = {
      {"siren", &EffectSynth::Siren, true},
      {"horn1", [] { return EffectSynth::Horn(1); }, false},
      {"horn2", [] { return EffectSynth::Horn(2); }, false},
      {"horn3", [] { return EffectSynth::Horn(3); }, false},
      {"horn4", [] { return EffectSynth::Horn(4); }, false},
      {"horn5", [] { return EffectSynth::Horn(5); }, false},
      {"water", &EffectSynth::Water, true},
      {"extinguisher", &EffectSynth::Extinguisher, true},
      {"bell", &EffectSynth::Bell, false},
      {"coins", &EffectSynth::Coins, false},
      {"button", &EffectSynth::Button, false},
      {"crane", &EffectSynth::Crane, true},
      {"glass_break", &EffectSynth::GlassBreak, false},
      {"axe", &EffectSynth::Axe, false},
      {"transform", &EffectSynth::Transform, false},
      {"cash", &EffectSynth::Cash, false},
      {"instruction_tick", &EffectSynth::InstructionTick, false},
      {"level_complete", &EffectSynth::LevelComplete, false},
      {"level_fail", &EffectSynth::LevelFail, false},
      {"fire_crackle", &EffectSynth::FireCrackle, true},
      {"door_break", &EffectSynth::DoorBreak, false},
      {"cheers", &EffectSynth::Cheers, false},
      {"music1", [] { return MusicSynth::Loop(1); }, true},
      {"music2", [] { return MusicSynth::Loop(2); }, true},
      {"music3", [] { return MusicSynth::Loop(3); }, true},
  };
  return kEntries;
}

int IndexOf(std::string_view name) {
  const auto& entries = Entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (name == entries[i].name) return static_cast<int>(i);
  return -1;
}

const Entry* EntryOf(std::string_view name) {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &Entries()[static_cast<size_t>(i)];
}

}  // namespace

ClipLibrary& ClipLibrary::Of(World& world) { return Of(world.app()); }

ClipLibrary& ClipLibrary::Of(AppContext& app) {
  return app.GetOr<ClipLibrary>([] { return std::make_shared<ClipLibrary>(); });
}

ClipLibrary::ClipLibrary() : slots_(std::make_unique<Slot[]>(Entries().size())) {
  // The name list must outlive the library (statics die in reverse order of construction), since
  // a background preload may still read it while the library shuts down.
  Names();
}

// The flag is set before the join, so the wait lasts for one clip at most instead of the rest of
// the table. Joining under the mutex cannot deadlock, because Preload does not take it.
ClipLibrary::~ClipLibrary() {
  stopPreload_ = true;  // the preload ends after the clip it is making
  std::lock_guard lock(preloadMutex_);
  if (preloader_.joinable()) preloader_.join();
}

const std::vector<std::string>& ClipLibrary::Names() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.emplace_back(e.name);
    return names;
  }();
  return kNames;
}

bool ClipLibrary::IsLoop(std::string_view name) {
  const Entry* e = EntryOf(name);
  return e && e->loop;
}

// Bypasses the slots: each call makes a separate clip that the caller may modify.
std::shared_ptr<AudioClip> ClipLibrary::Synthesize(std::string_view name) {
  const Entry* e = EntryOf(name);
  return e ? e->make() : nullptr;
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Warning("Unknown audio clip: " + std::string(name));
    return nullptr;
  }
  Slot& slot = slots_[static_cast<size_t>(index)];
  // Callers wanting the same clip wait here until it is made, while other slots stay independent.
  // If synthesis throws, the flag remains unset and the next call tries again.
  std::call_once(slot.once, [&] {
    slot.clip = Entries()[static_cast<size_t>(index)].make();
    slot.made = true;
  });
  return slot.clip;
}

void ClipLibrary::Preload() {
  for (const std::string& name : Names()) {
    // Checked between clips, so one already being made is finished first.
    if (stopPreload_) return;
    Find(name);
  }
}

void ClipLibrary::PreloadAsync() {
  std::lock_guard lock(preloadMutex_);
  // A thread stays joinable after its work is done, until joined, so this also prevents a second
  // preload later on.
  if (preloader_.joinable()) return;
  preloader_ = std::thread([this] { Preload(); });
}

size_t ClipLibrary::cachedCount() const {
  size_t n = 0;
  // Reads the atomic flag instead of the clip pointer, which another thread may be writing at that
  // moment.
  for (size_t i = 0; i < Entries().size(); ++i) n += slots_[i].made ? 1 : 0;
  return n;
}

}  // namespace fr
