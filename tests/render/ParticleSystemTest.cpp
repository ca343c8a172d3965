// Particle systems: emission at the rate, lifetime, motion, play / stop / clear, determinism.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace fr {
namespace {

// Drives particle systems through world frames of fixed length and checks how many particles live,
// where they are and how they look. The step is a power of two, so it is exact in binary and half
// a second is exactly 32 frames, which lets the tests expect exact counts. Make gives each system
// the same simple settings, and a test then changes what it is about. Emission, ageing and
// movement happen as time runs, while Emit, Stop and deactivation show in the count at once.
constexpr double kFrame = 1.0 / 64.0;

struct ParticleSystemTest : ::testing::Test {
  World world;
  GameObject* nozzle = world.CreateObject("Nozzle");
  ParticleSystem* ps = Make(nozzle);
  // No cone and no radius mean that particles start at the nozzle and fly straight along its
  // forward axis, so their positions can be worked out by hand. Being static, it also serves tests
  // that build their own world.
  static ParticleSystem* Make(GameObject* o) {
    auto* p = o->AddComponent<ParticleSystem>();
    p->emissionRate = 10.0f;
    p->startLifetime = 1.0f;
    p->startSpeed = 2.0f;
    p->coneAngle = 0.0f;
    p->shapeRadius = 0.0f;
    return p;
  }
  void Run(double seconds) { world.RunFor(seconds, kFrame); }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
  EXPECT_TRUE(ps->isPlaying());  // playOnAwake
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 5);
  Run(0.5);
  // Ten births a second for one second, and even the oldest particle has not yet reached its
  // lifetime of 1.
  EXPECT_EQ(ps->particleCount(), 10);
  Run(2.0);
  EXPECT_GE(ps->particleCount(), 9);  // steady state: as many die as are born
  EXPECT_LE(ps->particleCount(), 10);
  for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);

  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);  // living particles finish their lives
  // One full lifetime is enough for even the youngest particle to die.
  Run(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveAtStartSpeedAlongForwardAndFallWithGravity) {
  nozzle->transform().SetEulerAngles({0, 90, 0});  // forward is +X
  nozzle->transform().SetPosition({0, 5, 0});
  ps->gravityModifier = 1.0f;
  Run(0.75);
  ASSERT_GT(ps->particleCount(), 0);
  for (const auto& p : ps->particles()) {
    // Holds for each particle whatever its birth time, since all start at x = 0 with speed 2: at
    // age 0.5 it is at x = 1.
    EXPECT_NEAR(p.position.x, 2.0f * p.age, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.81f * p.age, 1e-3f);
    EXPECT_LE(p.position.y, 5.0f);
  }
}

TEST_F(ParticleSystemTest, StopWithClearAndDeactivationRemoveEveryParticle) {
  Run(0.5);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Run(0.5);
  // Exactly 5 shows that the restarted system carries nothing over from before the clear.
  EXPECT_EQ(ps->particleCount(), 5);
  nozzle->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  nozzle->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());

  // The flag is read again on activation, so clearing it now affects the next switch-on.
  ps->playOnAwake = false;
  nozzle->SetActive(false);
  nozzle->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEmitsForItsDurationThenEndsWithItsLastParticle) {
  ps->looping = false;
  ps->duration = 0.5f;
  Run(0.75);
  // Emission ends at 0.5 s after 10 × 0.5 = 5 births, and at 0.75 s none is old enough to die. The
  // system counts as playing until they are gone, which takes until 1.5 s at the latest.
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  Run(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitBurstsRespectMaxParticles) {
  ps->Stop();
  ps->maxParticles = 8;
  // A burst works on a stopped system as well, and is cut from 20 to the limit of 8.
  ps->Emit(20);
  EXPECT_EQ(ps->particleCount(), 8);
  ps->Play();
  // One frame now owes 1e9 / 64, over 15 million births, so the limit has to hold for steady
  // emission too.
  ps->emissionRate = 1e9f;
  Run(kFrame);
  EXPECT_LE(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesUnlessUnscaled) {
  world.time().timeScale = 0.0f;
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->useUnscaledTime = true;
  Run(0.5);
  // Five, not ten: the half second spent frozen is not made up for.
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  ParticleSystem* a = Make(world.CreateObject("A"));
  ParticleSystem* b = Make(world.CreateObject("B"));
  ParticleSystem* c = Make(world.CreateObject("C"));
  // With the zero cone and radius from Make, particles would be alike whatever the seed.
  for (ParticleSystem* p : {a, b, c}) {
    p->coneAngle = 30.0f;
    p->shapeRadius = 0.5f;
  }
  a->randomSeed = b->randomSeed = 7;
  c->randomSeed = 8;
  Run(0.5);
  ASSERT_EQ(a->particleCount(), 5);
  ASSERT_EQ(b->particleCount(), 5);
  ASSERT_EQ(c->particleCount(), 5);
  bool cDiffers = false;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    // One differing particle is enough. The cone turns the direction but keeps the speed, hence
    // the length of 2 below.
    cDiffers = cDiffers || a->particles()[i].velocity != c->particles()[i].velocity;
    EXPECT_NEAR(glm::length(a->particles()[i].velocity), 2.0f, 1e-4f);
  }
  EXPECT_TRUE(cDiffers);
}

// Over its life a particle blends from its start colour to endColor and grows to endSize times
// its start size; later changes to startColor touch only new particles.
TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifeOfEachParticle) {
  ps->startColor = {1.0f, 0.5f, 0.0f, 1.0f};
  ps->colorOverLifetime = true;
  ps->endColor = {0.0f, 0.0f, 1.0f, 0.0f};
  ps->startSize = 2.0f;
  ps->endSize = 0.5f;
  ps->emissionRate = 0.0f;
  ps->Emit(1);
  ps->startColor = {0.0f, 1.0f, 0.0f, 1.0f};  // new particles only
  // Advances this system alone, without a world frame, to half of its particle's lifetime of 1 s.
  // Green, for example, goes from 0.5 halfway to 0, giving 0.25, and the size factor goes from 1
  // halfway to 0.5, giving 0.75.
  ps->Simulate(0.5);
  ASSERT_EQ(ps->particleCount(), 1);
  const ParticleSystem::Particle& p = ps->particles().front();
  EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.g, 0.25f, 1e-5f);
  EXPECT_NEAR(p.color.b, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(p.size, 2.0f * 0.75f, 1e-5f);
}

// Random starts vary within their band, and a system with them still repeats itself exactly.
TEST_F(ParticleSystemTest, RandomStartsStayInTheirBandAndRepeat) {
  // Each run builds a new world, so the seed is the only thing that can make two results differ.
  auto run = [](uint32_t seed) {
    World w;
    auto* p = Make(w.CreateObject("Nozzle"));
    p->randomSeed = seed;
    p->sizeRandomness = 0.5f;
    p->speedRandomness = 0.25f;
    p->turbulence = 3.0f;
    p->emissionRate = 100.0f;
    w.RunFor(0.5, kFrame);
    std::vector<glm::vec3> out;
    for (const auto& q : p->particles()) {
      // The band is the default start size of 1 plus or minus the randomness of 0.5; the small
      // margin allows for float rounding.
      EXPECT_GE(q.startSize, 0.5f - 1e-5f);
      EXPECT_LE(q.startSize, 1.5f + 1e-5f);
      out.push_back(q.position);
    }
    return out;
  };
  const auto a = run(4), b = run(4), c = run(5);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace fr
