// How a fire looks and sounds as water puts it out, how a stream shows its arc and splash, and
// the day and evening looks of a level.
#include <vector>

#include <gtest/gtest.h>

#include "FireWorldTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/world/FireLook.h"
#include "game/world/LevelLook.h"
#include "game/world/ParticleCollision.h"
#include "game/world/StreamLook.h"
#include "game/world/StreetLamp.h"

namespace game::test {
namespace {

// MakeFire fills the pointers below; a test that does not call it, such as the street lamp one,
// must not use them because they stay null. The fire sits at the origin, so moving a water body
// there starts the extinguishing.
class FireLookTest : public FireWorldTest {
 protected:
  // A fire of two systems (flames 6, smoke 4; ratio 0.5: a stream takes 1 per step) with its look:
  // the glow as flicker light, the smoke, a crackle source and a spark layer of rate 10.
  void MakeFire() {
    MakeGameManager();
    fire_ = TriggerAt("Fire");
    collision_ = fire_->AddComponent<ParticleCollision>();
    collision_->ratio = 0.5f;
    auto* flames = Object("Flames", glm::vec3(0.0f), fire_)->AddComponent<fr::ParticleSystem>();
    flames->emissionRate = 6.0f;
    smoke_ = Object("Smoke", glm::vec3(0.0f), fire_)->AddComponent<fr::ParticleSystem>();
    smoke_->emissionRate = 4.0f;
    // Smoke is listed here and also given to the look: the collision lowers the emission of its
    // systems, while the look is checked by the smoke's colour.
    collision_->Particles = {flames, smoke_};
    collision_->ObjectToShrink = Object("Visual", glm::vec3(0.0f), fire_);
    // A separate object, so fire_ and the components on it outlive the fire going out and can
    // still be read afterwards.
    collision_->ObjectToDestroy = Object("Remains");
    light_ = Object("Glow", glm::vec3(0.0f), fire_)->AddComponent<fr::Light>();
    collision_->GlowLight = light_;
    // The sparks are left out of the collision's Particles, so a change in their rate comes from
    // the look and not from the water directly.
    sparks_ = Object("Sparks", glm::vec3(0.0f), fire_)->AddComponent<fr::ParticleSystem>();
    sparks_->emissionRate = 10.0f;
    crackle_ = Object("Crackle", glm::vec3(0.0f), fire_)->AddComponent<fr::AudioSource>();
    crackle_->clip = fr::ClipLibrary::Of(world()).Find("fire_crackle");
    look_ = fire_->AddComponent<FireLook>();
    // The same light is also the collision's GlowLight. The flicker band the test expects holds
    // only if the look's value is the one left standing at the end of a frame.
    look_->FlickerLight = light_;
    look_->Smoke = smoke_;
    look_->Crackle = crackle_;
    look_->Layers = {sparks_};
  }
  // The expected smoke colour at strength s.
  glm::vec4 SmokeAt(float s) const { return look_->weakSmoke + (look_->strongSmoke - look_->weakSmoke) * s; }

  fr::GameObject* fire_ = nullptr;
  ParticleCollision* collision_ = nullptr;
  fr::ParticleSystem* smoke_ = nullptr;
  fr::ParticleSystem* sparks_ = nullptr;
  fr::Light* light_ = nullptr;
  fr::AudioSource* crackle_ = nullptr;
  FireLook* look_ = nullptr;
};

TEST_F(FireLookTest, SmokeSparksLightAndCrackleFollowTheStrengthUntilTheFireIsOut) {
  MakeFire();
  // Parked 100 m away, so the first frame runs without water and shows the fire at full strength.
  fr::GameObject* stream = Body("Stream", Constants::WaterTag);
  Step();
  // Full strength: thick dark smoke, the crackle at full volume, the light pulsing around 2.5.
  EXPECT_FLOAT_EQ(look_->Strength, 1.0f);
  EXPECT_EQ(smoke_->startColor, SmokeAt(1.0f));
  // This test has no SoundManager, so the crackle must also play when there is none to ask.
  EXPECT_TRUE(crackle_->isPlaying());
  EXPECT_FLOAT_EQ(crackle_->volume, look_->crackleVolume);
  EXPECT_FLOAT_EQ(sparks_->emissionRate, 10.0f);
  // With flickerIntensity at 2.5 the band runs from 1.75 to 2.875. A plain glow equal to the
  // remaining fraction, 1.0 here, would fall below it.
  EXPECT_GE(light_->intensity, look_->flickerIntensity * 0.7f);
  EXPECT_LE(light_->intensity, look_->flickerIntensity * 1.15f);

  stream->transform().SetPosition(glm::vec3(0.0f));
  Step(5);  // 2 in, 3 more: the water has taken about half
  // The total starts at 10 and loses 1 per step, so five steps leave about 0.5. The asserts keep s
  // well away from both ends, where the scaled checks below would prove little.
  const float s = collision_->RemainingFraction();
  ASSERT_GT(s, 0.2f);
  ASSERT_LT(s, 0.8f);
  EXPECT_FLOAT_EQ(look_->Strength, s);
  EXPECT_NEAR(smoke_->startColor.r, SmokeAt(s).r, 1e-5f) << "lighter, steamier smoke";
  EXPECT_LT(smoke_->startColor.a, look_->strongSmoke.a) << "thinner smoke";
  EXPECT_FLOAT_EQ(crackle_->volume, look_->crackleVolume * s);
  // The rate must be scaled from the starting 10, not from the previous frame's value: 0.9, 0.8,
  // 0.7, 0.6 and 0.5 multiplied up would leave about 1.5 instead of 5.
  EXPECT_FLOAT_EQ(sparks_->emissionRate, 10.0f * s);
  EXPECT_LE(light_->intensity, look_->flickerIntensity * 1.15f * s + 1e-5f);

  // About five steps finish the fire; the others check that everything stays at zero under
  // continued water.
  Step(10);
  ASSERT_TRUE(collision_->IsExtinguished);
  EXPECT_FLOAT_EQ(look_->Strength, 0.0f);
  EXPECT_FALSE(crackle_->isPlaying());
  EXPECT_FLOAT_EQ(crackle_->volume, 0.0f);
  EXPECT_FLOAT_EQ(light_->intensity, 0.0f);
  EXPECT_FLOAT_EQ(sparks_->emissionRate, 0.0f);
}

TEST_F(FireLookTest, TheCrackleKeepsToTheEffectSwitchAndToAFrozenGame) {
  MakeFire();
  SoundManager* sound = MakeSoundManager();
  Step();
  ASSERT_TRUE(crackle_->isPlaying());
  sound->CanPlaySound = false;
  Step();
  EXPECT_FALSE(crackle_->isPlaying()) << "effects switched off";
  sound->CanPlaySound = true;
  Step();
  EXPECT_TRUE(crackle_->isPlaying());
  // The frame is still stepped but no game time passes, and the crackle must fall silent within
  // that one frame.
  world().time().timeScale = 0.0f;
  world_->Step(0.02);
  EXPECT_FALSE(crackle_->isPlaying()) << "the game is frozen";
}

TEST(FireLookPulse, StaysInItsBandAndFlickers) {
  // Both start outside the band, so the first sample replaces them. The loop covers ten seconds at
  // 60 samples a second.
  float lo = 10.0f, hi = -10.0f;
  for (int i = 0; i < 600; ++i) {
    const float p = FireLook::Pulse(i / 60.0);
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  EXPECT_GE(lo, 0.7f);
  EXPECT_LE(hi, 1.15f);
  EXPECT_GT(hi - lo, 0.2f) << "a visible flicker";
  // The pulse depends on the time passed in alone, with no random state, so the same moment gives
  // the same brightness.
  EXPECT_EQ(FireLook::Pulse(1.25), FireLook::Pulse(1.25));
}

class StreamLookTest : public FireWorldTest {
 protected:
  // A nozzle 2 m above a solid floor whose top is at y = 0, aimed along +x and 10° down, with its
  // droplets (9 m/s, 1 s, half gravity), a ribbon and a splash system.
  void MakeStream() {
    // The shared set-up turns gravity off; without this the drops would fly straight and the arc
    // would have no fall.
    fr::PhysicsWorld::Of(world()).SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
    fr::GameObject* floor = Object("Floor", glm::vec3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<fr::BoxCollider>()->size = glm::vec3(100.0f, 1.0f, 100.0f);
    nozzle_ = Object("Nozzle", glm::vec3(0.0f, 2.0f, 0.0f));
    // The 10° about x tips the forward axis +z downwards, then the 90° about y turns it to +x. A
    // negative first angle therefore aims up.
    nozzle_->transform().SetRotation(glm::quat(glm::radians(glm::vec3(10.0f, 90.0f, 0.0f))));
    drops_ = nozzle_->AddComponent<fr::ParticleSystem>();
    drops_->startSpeed = 9.0f;
    drops_->startLifetime = 1.0f;
    drops_->gravityModifier = 0.5f;
    drops_->emissionRate = 60.0f;
    ribbon_ = nozzle_->AddComponent<fr::LineRenderer>();
    splash_ = Object("Splash", glm::vec3(0.0f), nozzle_)->AddComponent<fr::ParticleSystem>();
    // With no emission and no automatic start, particles found in the splash later come from the
    // look's doing.
    splash_->emissionRate = 0.0f;
    splash_->playOnAwake = false;
    look_ = nozzle_->AddComponent<StreamLook>();
    look_->Splash = splash_;
    // The test turns the nozzle and reads the new landing point after a single Step, so the trace
    // must not skip frames.
    look_->traceEvery = 1;
  }
  fr::GameObject* nozzle_ = nullptr;
  fr::ParticleSystem* drops_ = nullptr;
  fr::ParticleSystem* splash_ = nullptr;
  fr::LineRenderer* ribbon_ = nullptr;
  StreamLook* look_ = nullptr;
};

TEST_F(StreamLookTest, TheRibbonFollowsTheArcToWhereItLandsAndSplashesThere) {
  MakeStream();
  Step(10);
  ASSERT_TRUE(look_->Lands);
  EXPECT_NEAR(look_->LandingPoint.y, 0.0f, 1e-3f) << "on the floor's top";
  // Worked out: 9 m/s at 10° down gives 8.86 m/s forward and 1.56 down; under 4.905 m/s² the 2 m
  // drop takes about 0.64 s, so the water lands near x = 5.7.
  EXPECT_GT(look_->LandingPoint.x, 2.0f) << "ahead of the nozzle";
  EXPECT_LT(look_->LandingPoint.x, 9.0f) << "short of where a drop's life would end";
  ASSERT_EQ(ribbon_->positionCount(), look_->segments);
  const std::vector<glm::vec3> line = ribbon_->WorldPositions();
  EXPECT_TRUE(Near(line.front(), nozzle_->transform().position()));
  EXPECT_NEAR(line.back().x, look_->LandingPoint.x, 0.05f);
  EXPECT_NEAR(line.back().y, 0.0f, 0.05f);
  for (size_t i = 1; i < line.size(); ++i) EXPECT_LT(line[i].y, line[i - 1].y + 1e-4f) << "falling along the arc";
  EXPECT_TRUE(Near(splash_->transform().position(), look_->LandingPoint));
  EXPECT_GT(splash_->particleCount(), 0);

  // The nozzle turns up: the arc reaches further; the stream stops: the ribbon goes.
  const float before = look_->LandingPoint.x;
  nozzle_->transform().SetRotation(glm::quat(glm::radians(glm::vec3(-20.0f, 90.0f, 0.0f))));
  Step();
  // At 20° up a drop covers about 8.5 m in its one second of life and is then still some 2.6 m
  // high, so only the reach is compared, not a floor height.
  EXPECT_GT(look_->LandingPoint.x, before + 1.0f);
  drops_->Stop();
  Step();
  EXPECT_EQ(ribbon_->positionCount(), 0);
}

TEST(StreamLookArc, StartsAtTheNozzleAndFallsUnderGravity) {
  // Three points over 1 s fall at 0, 0.5 and 1 s. At 0.5 s the drop is 5 m along and 0.5 · 4 ·
  // 0.25 = 0.5 m down; at 1 s it is 10 m along and 2 m down.
  const auto arc = StreamLook::Arc(glm::vec3(1, 2, 3), glm::vec3(1, 0, 0), 10.0f, 4.0f, 1.0f, 3);
  ASSERT_EQ(arc.size(), 3u);
  EXPECT_TRUE(Near(arc[0], glm::vec3(1, 2, 3)));
  EXPECT_TRUE(Near(arc[1], glm::vec3(6, 1.5f, 3)));
  EXPECT_TRUE(Near(arc[2], glm::vec3(11, 0, 3)));
  EXPECT_EQ(StreamLook::Arc(glm::vec3(0), glm::vec3(0, 0, 1), 1, 0, 1, 0).size(), 2u) << "at least two points";
}

TEST_F(FireLookTest, EveningLightsTheLampsAndDarkensTheSkyDayPutsThemOut) {
  fr::GameObject* lampObject = Object("Lamp");
  auto* lamp = lampObject->AddComponent<StreetLamp>();
  auto* lampLight = Object("LampLight", glm::vec3(0.0f), lampObject)->AddComponent<fr::Light>();
  // Starts switched off, so finding it on later shows that the lamp did it.
  lampLight->SetEnabled(false);
  lamp->LampLight = lampLight;
  auto* sun = Object("Sun")->AddComponent<fr::Light>();
  auto* day = Object("Look")->AddComponent<LevelLook>();
  day->Sun = sun;
  // Hidden before the look is added, so the first frame belongs to the day look although both
  // share one sun.
  fr::GameObject* level = Hidden("Level 2");
  auto* evening = level->AddComponent<LevelLook>();
  evening->evening = true;
  evening->Sun = sun;
  Step();
  const fr::RenderSettings& settings = fr::RenderSettings::Of(world());
  EXPECT_FALSE(lamp->IsLit);
  EXPECT_FALSE(lampLight->enabled());
  EXPECT_TRUE(settings.fog);
  // Copied by value, because settings and sun are live and change once the evening look applies.
  const float daySun = sun->intensity;
  const glm::vec3 dayZenith = settings.skyZenith;

  level->SetActive(true);  // the level is chosen
  Step();
  EXPECT_TRUE(lamp->IsLit);
  EXPECT_TRUE(lampLight->enabled());
  EXPECT_LT(sun->intensity, daySun);
  EXPECT_LT(settings.skyZenith.b, dayZenith.b);

  // A pause deactivates the level and shows it again: still evening.
  level->SetActive(false);
  level->SetActive(true);
  Step();
  EXPECT_TRUE(lamp->IsLit);
  // The day look has been active throughout, so it is applied by hand to take over again; it must
  // restore the sun exactly and put the lamp out.
  day->Apply();
  EXPECT_FALSE(lamp->IsLit);
  EXPECT_FLOAT_EQ(sun->intensity, daySun);
}

}  // namespace
}  // namespace game::test
