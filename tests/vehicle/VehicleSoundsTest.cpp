// Vehicle sounds obey the game's effect switch: muted, each start attempt logs "Sound Muted" and
// nothing plays; unmuted, the engine runs and gear changes are heard.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/vehicle/VehicleSounds.h"
#include "tests/vehicle/VehicleTestKit.h"

namespace fr::test {
namespace {

// Checks vehicle sounds by counting "Sound Muted" log entries and asking the audio sources whether
// they play. An effect switch, installed before the sounds component is added, decides whether a
// start may play. The tests then drive the vehicle through its gears or into a wall and compare
// the log with what happened on the way. A LogCapture has to exist before the attempts it is meant
// to count.
class VehicleSoundsTest : public ::testing::Test, protected VehicleScene {
 protected:
  // The switch is shared by the whole class of sounds, not held per vehicle. One test installs a
  // lambda that refers to its own local variable, so the switch must not outlive that test.
  void TearDown() override { VehicleSounds::SetEffectSwitch(nullptr); }
  // Drives flat out for 8 s, counting the gear changes between driving gears.
  int DriveThroughGears(VehicleController* vc, VehicleSounds* sounds) {
    vc->input.throttle = 1.0f;
    int changes = 0, last = sounds->gear();
    for (int i = 0; i < 400; ++i) {
      Step();
      // Shifts into or out of gear 0 or below are left out, so pulling away from 0 to 1 does not
      // count.
      if (sounds->gear() != last && last > 0 && sounds->gear() > 0) ++changes;
      last = sounds->gear();
    }
    return changes;
  }
};

TEST_F(VehicleSoundsTest, MutedVehicleStaysSilentAndLogsEachAttempt) {
  bool canPlaySound = false;
  VehicleSounds::SetEffectSwitch([&](World&) { return canPlaySound; });
  LogCapture cap;
  VehicleController* vc = Vehicle();
  vc->maxSpeed = 100.0f;
  auto* sounds = vc->gameObject().AddComponent<VehicleSounds>();
  sounds->skidSlip = 2.0f;  // only the engine and the gears here
  EXPECT_EQ(cap.Count(LogLevel::Error, "Sound Muted"), 1);  // the engine would have started
  EXPECT_FALSE(sounds->engineSource()->isPlaying());
  Step(50);
  int changes = DriveThroughGears(vc, sounds);
  EXPECT_GE(changes, 3);
  // One entry from the engine's start plus one for each counted gear change; with 4 changes the
  // log holds 5.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Sound Muted"), 1 + changes);
  EXPECT_FALSE(sounds->engineSource()->isPlaying());
  EXPECT_FALSE(sounds->gearSource()->isPlaying());

  // The switch is asked each time: switched on, the next start plays.
  canPlaySound = true;
  // Switching the object off and on makes the engine start again, which gives the switch a new
  // question to answer.
  vc->gameObject().SetActive(false);
  vc->gameObject().SetActive(true);
  Step();
  EXPECT_TRUE(sounds->engineSource()->isPlaying());
  EXPECT_EQ(cap.Count(LogLevel::Error, "Sound Muted"), 1 + changes);
}

TEST_F(VehicleSoundsTest, UnmutedEngineRunsAndItsPitchRisesWithSpeed) {
  VehicleSounds::SetEffectSwitch([](World&) { return true; });
  LogCapture cap;
  VehicleController* vc = Vehicle();
  vc->maxSpeed = 100.0f;
  auto* sounds = vc->gameObject().AddComponent<VehicleSounds>();
  Step(50);
  AudioSource* engine = sounds->engineSource();
  ASSERT_TRUE(engine->isPlaying());
  float idle = engine->pitch;
  vc->input.throttle = 1.0f;
  Step(40);
  // Still in first gear, so the higher pitch comes from speed and not from a gear change.
  EXPECT_EQ(sounds->gear(), 1);
  EXPECT_GT(engine->pitch, idle);
  EXPECT_GT(DriveThroughGears(vc, sounds), 2);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Sound Muted"), 0);
}

TEST_F(VehicleSoundsTest, CrashIntoAWallIsAnAttemptedSound) {
  VehicleSounds::SetEffectSwitch([](World&) { return false; });
  GameObject* wall = world.CreateObject("wall");
  wall->transform().SetPosition(glm::vec3(0, 1, 25));
  wall->AddComponent<BoxCollider>()->size = glm::vec3(20, 3, 1);
  VehicleController* vc = Vehicle();
  vc->maxSpeed = 60.0f;
  vc->gameObject().AddComponent<VehicleSounds>();
  Step(50);
  LogCapture cap;
  vc->input.throttle = 1.0f;
  int before = 0;
  // The wall's face is at z 24.5 and the truck's nose 2.1 ahead of its origin, so the loop ends
  // about 3.4 m short of contact. The cap of 300 steps ends it if the truck never gets there.
  for (int i = 0; i < 300 && vc->transform().position().z < 19.0f; ++i) Step();
  before = cap.Count(LogLevel::Error, "Sound Muted");  // gear changes on the way
  Step(100);
  EXPECT_GT(cap.Count(LogLevel::Error, "Sound Muted"), before);  // the crash
  EXPECT_LT(vc->transform().position().z, 24.0f);
}

}  // namespace
}  // namespace fr::test

#include "engine/EngineTypes.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"

namespace fr::test {
namespace {

int SourcesBelow(GameObject& o) { return static_cast<int>(o.GetComponentsInChildren<AudioSource>(true).size()); }

TEST(VehicleSoundsFileTest, SavedAndCopiedVehiclesKeepFourSources) {
  RegisterEngineTypes(TypeRegistry::Get());
  World world;
  GameObject* truck = world.CreateObject("Truck");
  truck->AddComponent<VehicleSounds>();
  // Adding the component creates the four sources. If a loaded or copied vehicle kept the stored
  // ones and made a new set as well, the count would be 8.
  ASSERT_EQ(SourcesBelow(*truck), 4);
  nlohmann::json saved = SceneFile::SaveObject(*truck);
  auto loaded = SceneFile::Load(world, nlohmann::json{{"objects", {saved}}}, "<saved truck>");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(SourcesBelow(*loaded[0]), 4);
  GameObject* copy = Instantiate(*truck, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SourcesBelow(*copy), 4);
}

}  // namespace
}  // namespace fr::test
