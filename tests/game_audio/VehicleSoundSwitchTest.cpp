// The vehicles' own sounds (engine, gears, tyres, crashes) follow the scene's effect switch: each
// start reads SoundManager.Instance.CanPlaySound, and where no manager exists the saved switch.
#include <gtest/gtest.h>

#include "engine/vehicle/VehicleSounds.h"
#include "tests/game_audio/SoundTestScene.h"

namespace game::audiotest {
namespace {

class VehicleSoundSwitchTest : public SoundTest {
 protected:
  // A vehicle's sounds in the active scene; its engine is the first sound it tries to start.
  fr::VehicleSounds* AddVehicle() {
    auto* sounds = world.CreateObject("Truck")->AddComponent<fr::VehicleSounds>();
    world.Step(kFrame);
    return sounds;
  }
  // Switches the vehicle off and on again, so it tries to start its engine once more.
  void Restart(fr::VehicleSounds* sounds) {
    sounds->gameObject().SetActive(false);
    sounds->gameObject().SetActive(true);
    world.Step(kFrame);
  }
};

TEST_F(VehicleSoundSwitchTest, EachStartReadsTheManagersSwitch) {
  prefs().SetInt(Constants::SoundsKey, 0);
  SoundManager* m = Load();
  ASSERT_NE(m, nullptr);
  fr::LogCapture log;
  fr::VehicleSounds* truck = AddVehicle();
  EXPECT_FALSE(truck->engineSource()->isPlaying());
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "Sound Muted"), 1);

  m->EnableSounds();  // the pause panel's resume: effects on whatever was saved
  Restart(truck);
  EXPECT_TRUE(truck->engineSource()->isPlaying());
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "Sound Muted"), 1);

  m->DisableSound();
  Restart(truck);
  EXPECT_FALSE(truck->engineSource()->isPlaying());
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "Sound Muted"), 2);
}

TEST_F(VehicleSoundSwitchTest, WithoutAManagerTheSavedSwitchDecides) {
  Load();  // a scene with a manager, then one without
  world.RegisterScene("NoSounds", fr::SceneFromFunction([](fr::World&) {}));
  world.LoadScene("NoSounds");
  world.Step(kFrame);
  ASSERT_FALSE(SoundManager::Instance);
  for (int saved : {0, 1}) {
    SCOPED_TRACE(saved);
    prefs().SetInt(Constants::SoundsKey, saved);
    fr::LogCapture log;
    fr::VehicleSounds* truck = AddVehicle();
    EXPECT_EQ(truck->engineSource()->isPlaying(), saved == 1);
    EXPECT_EQ(log.Count(fr::LogLevel::Error, "Sound Muted"), saved == 1 ? 0 : 1);
  }
}

}  // namespace
}  // namespace game::audiotest
