/*
 * Records one mission at a time in tape_. The run loop must call BeforeStep and AfterStep around
 * each world step: events passed to Record gather in pending_, BeforeStep binds them to the coming
 * frame with its time, and AfterStep looks for scene loads and end panels to start or finish a
 * recording. Finish adds the closing state, writes the file and leaves the recorder ready for the
 * next fresh mission scene.
 */
#include "apps/firerig/MissionRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/robo/RoboModeManager.h"

namespace fr::app {
namespace {

// Counts the scene loads of a world, so a reload of the same mission is told from its going on.
class SceneLoads final : public WorldSystem {
 public:
  uint64_t count = 0;
  void OnSceneLoaded(World&) override { ++count; }
};

// The first call adds the counter to the world. The recorder's constructor reads it, so only loads
// after that count as fresh.
SceneLoads& LoadsOf(World& world) {
  if (SceneLoads* loads = world.GetSystem<SceneLoads>()) return *loads;
  return world.AddSystem<SceneLoads>();
}

bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

MissionRecorder::MissionRecorder(World& world, uint64_t seed, std::filesystem::path folder)
    : world_(world), seed_(seed), folder_(std::move(folder)), loadsSeen_(LoadsOf(world).count) {}

// Finish still reads the world, so the recorder must be destroyed before it.
MissionRecorder::~MissionRecorder() { Finish("left"); }

bool MissionRecorder::IsMissionScene(const std::string& scene) {
  for (int mode = 1; mode <= 3; ++mode)
    if (scene == game::Constants::GameSceneFor(mode)) return true;
  return scene == game::Constants::SurpriseLevelScene;
}

void MissionRecorder::Record(const InputEvent& event) {
  if (tape_) pending_.push_back(event);
}

void MissionRecorder::BeforeStep(double realDelta) {
  if (!tape_) {
    pending_.clear();
    return;
  }
  // A full frame list has no room for one more, while exactly kMaxEventsPerFrame events still fit.
  if (tape_->frames.size() >= InputTape::kMaxFrames || pending_.size() > InputTape::kMaxEventsPerFrame) {
    Log::Warning("The mission's recording is full and ends here");
    Finish("left");
    return;
  }
  tape_->frames.push_back({realDelta, std::move(pending_)});
  // A moved-from vector has no promised content in general, so it is emptied for the next frame.
  pending_.clear();
}

void MissionRecorder::AfterStep() {
  const uint64_t loads = LoadsOf(world_).count;
  const bool freshLoad = loads != loadsSeen_;
  loadsSeen_ = loads;
  // A reload ends the old recording before the panels are checked, and with tape_ empty the same
  // call can start the new one below.
  if (tape_ && freshLoad) Finish("left");
  if (tape_) {
    // After a decided mission nothing is recorded until the next scene load, even while its end
    // panel stays up.
    if (const std::string outcome = Outcome(world_); !outcome.empty()) Finish(outcome);
    return;
  }
  if (freshLoad && IsMissionScene(world_.activeSceneName())) {
    tape_.emplace();
    tape_->start = CaptureStart(world_, seed_);
  }
}

void MissionRecorder::Finish(const std::string& outcome) {
  if (!tape_) return;
  tape_->end = CaptureEnd(world_, tape_->start.time, outcome);
  Write();
  tape_.reset();
  pending_.clear();
}

std::string MissionRecorder::Outcome(World&) {
  if (game::GameManager* gm = game::GameManager::Instance.Get()) {
    if (Shown(gm->LevelCompletePanel)) return "won";
    if (Shown(gm->LevelFailPanel)) return "lost";
  }
  if (game::RoboModeManager* robo = game::RoboModeManager::Instance.Get()) {
    if (Shown(robo->LevelCompletePanel)) return "won";
    if (Shown(robo->LevelFailPanel)) return "lost";
  }
  return {};
}

TapeStart MissionRecorder::CaptureStart(World& world, uint64_t seed) {
  TapeStart s;
  s.seed = seed;
  s.scene = world.activeSceneName();
  s.mode = std::clamp(game::Constants::CurrentMode, 1, 3);
  s.level = std::clamp(game::Constants::CurrentLevel, 0, 99);
  s.truck = std::clamp(game::Constants::SelectedCharacter, 0, 99);
  s.clockUtcMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(world.clock().NowUtc().time_since_epoch()).count();
  s.utcOffsetMinutes = world.clock().UtcOffsetMinutes();
  const Time& t = world.time();
  s.time = t.time;
  s.unscaledTime = t.unscaledTime;
  s.realtime = t.realtimeSinceStartup;
  s.fixedTime = t.fixedTime;
  s.accumulator = world.fixedAccumulator();
  s.frameCount = t.frameCount;
  s.timeScale = t.timeScale;
  s.random = world.random().State();
  const glm::vec2 screen = UiSystem::Of(world).screenSize();
  s.screenWidth = screen.x;
  s.screenHeight = screen.y;
  s.adsAutoClose = AdMediation::Of(world).autoClose();
  for (PrefEntry& entry : PreferenceStore::Of(world).Keys()) {
    // Entries past the limit are left out of the recording.
    if (s.prefs.size() >= InputTape::kMaxPrefs) break;
    s.prefs.push_back({std::move(entry.key), std::move(entry.value)});
  }
  const Settings& settings = Settings::Of(world);
  for (const char* key : kPlaySettings)
    if (settings.Has(key)) s.settings[key] = settings.Get(key);
  return s;
}

TapeEnd MissionRecorder::CaptureEnd(World& world, double startTime, const std::string& outcome) {
  TapeEnd e;
  e.coins = PreferenceStore::Of(world).GetInt(game::Constants::CoinsKey, 0);
  GameObject* player = world.FindWithTag(game::Constants::PlayerTag);
  // The second tag is tried only when nothing has the first; with neither, the position stays
  // unset.
  if (!player) player = world.FindWithTag(game::Constants::RoboTag);
  if (player) {
    const glm::vec3 p = player->transform().position();
    e.position = std::array<float, 3>{p.x, p.y, p.z};
  }
  // A start at 12.5 and a time of 40.0 give 27.5; a clock behind the start gives 0.
  e.levelTime = std::max(0.0, world.time().time - startTime);
  e.outcome = outcome;
  return e;
}

void MissionRecorder::Write() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Named by the real time of writing, so the names sort oldest first.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::filesystem::path file;
  // Recordings of one scene written in the same second differ in the number: -000-, then -001-.
  for (int n = 0; n < 1000; ++n) {
    char name[96];
    std::snprintf(name, sizeof name, "%s-%03d-%s.json", stamp, n, tape_->start.scene.c_str());
    file = folder_ / name;
    if (!std::filesystem::exists(file, ec)) break;
  }
  std::string error;
  // A failed save keeps lastFile_ as it was and removes no older recording.
  if (!tape_->Save(file.string(), error)) {
    Log::Error(error);
    return;
  }
  lastFile_ = file;
  Log::Info("Replay saved to " + file.string());
  // Only the newest recordings stay.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  // Adding to i avoids the unsigned wrap of size() - kKeepFiles: with 5 files, 0 + 20 < 5 is false
  // and nothing goes; with 23, the first three go. Every .json file in the folder counts, whatever
  // its name.
  for (size_t i = 0; i + kKeepFiles < files.size(); ++i) std::filesystem::remove(files[i], ec);
}

}  // namespace fr::app
