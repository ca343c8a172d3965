// Weapon, Launcher and Projectile: fire rate while held, ammunition, hits on "Enemy" objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/weapons/Damageable.h"
#include "engine/weapons/Launcher.h"
#include "engine/weapons/Projectile.h"
#include "engine/weapons/Weapon.h"

namespace fr {
namespace {

// Writes down every hit it takes.
class DamageJournal : public Component, public Damageable {
 public:
  explicit DamageJournal(std::vector<float>* out) : out_(out) {}
  // Hits are appended and not summed, so a projectile that damages twice shows up as two entries.
  void TakeDamage(float damage) override { out_->push_back(damage); }

 private:
  // Owned by the test, which reads it after the run; it has to stay alive as long as hits can
  // arrive.
  std::vector<float>* out_;
};

// A shooting range: Robot carries Gun, which has the Weapon, and Gun carries Muzzle, which has the
// Launcher. Firing the weapon makes the launcher call the factory below, which builds a bullet and
// records it. The members are initialised in the order they are declared, and each object needs
// the ones above it, so the order matters. The factory and the impact listeners keep a pointer to
// this object, so it must not be copied or moved.
struct Range {
  static constexpr double kFrame = 1.0 / 50.0;  // one physics step per frame
  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  GameObject* robot = world.CreateObject("Robot");
  GameObject* gun = world.CreateObject("Gun", robot);
  GameObject* muzzle = world.CreateObject("Muzzle", gun);
  Weapon* weapon = gun->AddComponent<Weapon>();
  Launcher* launcher = muzzle->AddComponent<Launcher>();
  std::vector<Projectile*> made;
  int impacts = 0;
  float damage = 25.0f;

  Range() {
    robot->AddComponent<BoxCollider>()->size = {1, 2, 1};  // the shooter's own body
    robot->AddComponent<RigidBody>()->SetKinematic(true);
    // This point lies inside the robot's box, which reaches to z 0.5, so every shot relies on the
    // shooter being ignored.
    muzzle->transform().SetLocalPosition({0, 0, 0.2f});
    launcher->projectileFactory = [this](Launcher&) {
      GameObject* o = world.CreateObject("Bullet");
      auto* p = o->AddComponent<Projectile>();
      // Read when the bullet is made, so a test has to set damage before it fires.
      p->damage = damage;
      // At 20 m/s a bullet covers 0.4 m per frame.
      p->speed = 20.0f;
      p->onImpact.AddListener([this] { ++impacts; });
      // These plain pointers go stale once a projectile is removed. Tests that look at a shot
      // afterwards take a Ref first, which then turns false.
      made.push_back(p);
      return o;
    };
  }
  GameObject* Target(const char* name, const char* tag, glm::vec3 at, bool trigger) {
    GameObject* o = world.CreateObject(name);
    o->tag = tag;
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = trigger;
    return o;
  }
  void Frames(int n) { world.RunFrames(n, kFrame); }
};

TEST(WeaponTest, FiresAtItsRateWhileHeld) {
  Range r;
  r.weapon->fireRate = 5.0f;  // a shot every 10 frames of 0.02 s
  r.weapon->ammunition = 100;
  std::vector<int64_t> shotFrames;
  r.weapon->onFire.AddListener([&] { shotFrames.push_back(r.world.time().frameCount); });
  r.Frames(3);
  EXPECT_TRUE(shotFrames.empty());
  r.weapon->held = true;
  r.Frames(50);  // frames 3..52
  // The first shot goes in the first held frame, and the next ones follow every 10 frames.
  EXPECT_EQ(shotFrames, (std::vector<int64_t>{3, 13, 23, 33, 43}));
  EXPECT_EQ(r.weapon->ammunition, 95);
  EXPECT_EQ(r.launcher->launchedCount(), 5);

  r.Frames(1);  // frame 53: the sixth shot
  r.weapon->held = false;
  // The shot at frame 53 makes the next one due at 63. The new hold begins at 58, so it waits five
  // frames and does not fire at once.
  r.Frames(4);  // released for 4 frames: a quick new hold waits out the rest of the interval
  r.weapon->held = true;
  r.Frames(10);  // frames 58..67
  EXPECT_EQ(shotFrames.size(), 7u);
  EXPECT_EQ(shotFrames[5], 53);
  EXPECT_EQ(shotFrames[6], 63);

  r.weapon->held = false;
  // Twenty idle frames are longer than the interval of 10, so nothing is left to wait for.
  r.Frames(20);
  const size_t before = shotFrames.size();
  r.weapon->held = true;
  r.Frames(1);
  EXPECT_EQ(shotFrames.size(), before + 1);  // the first shot of a fresh hold goes at once
}

TEST(WeaponTest, RunsOutOfAmmunitionOnce) {
  Range r;
  r.weapon->fireRate = 25.0f;
  r.weapon->ammunition = 3;
  int empty = 0;
  r.weapon->onOutOfAmmunition.AddListener([&] { ++empty; });
  r.weapon->held = true;
  r.Frames(30);
  EXPECT_EQ(r.weapon->shotsFired(), 3);
  EXPECT_EQ(r.weapon->ammunition, 0);
  EXPECT_FALSE(r.weapon->hasAmmunition());
  // The trigger stays held long after the last round, yet the event comes once and not in every
  // frame.
  EXPECT_EQ(empty, 1);
  EXPECT_FALSE(r.weapon->Fire());
  EXPECT_EQ(r.launcher->launchedCount(), 3);

  r.weapon->maxAmmunition = 5;
  // The refill stops at the maximum: 0 + 10 becomes 5. A negative amount below changes nothing.
  r.weapon->AddAmmunition(10);
  EXPECT_EQ(r.weapon->ammunition, 5);
  r.weapon->AddAmmunition(-4);
  EXPECT_EQ(r.weapon->ammunition, 5);
  r.Frames(10);
  // At 25 shots a second one goes every second frame, so 10 frames use up the 5 new rounds: 3 + 5
  // = 8. Running dry again raises the event a second time.
  EXPECT_EQ(r.weapon->shotsFired(), 8);
  EXPECT_EQ(empty, 2);

  r.weapon->infiniteAmmunition = true;
  r.Frames(10);
  EXPECT_GT(r.weapon->shotsFired(), 8);
  // Unlimited fire works from an empty magazine and does not count below zero.
  EXPECT_EQ(r.weapon->ammunition, 0);
}

TEST(WeaponTest, TheHoldKeyAndASemiAutomaticRate) {
  Range r;
  r.weapon->holdKey = "V";
  r.weapon->fireRate = 0.0f;  // one shot per hold
  InputState& input = InputState::Of(r.world);
  input.SetKey("V", true);
  r.Frames(20);
  EXPECT_EQ(r.weapon->shotsFired(), 1);
  input.SetKey("V", false);
  // A frame has to run with the key up, so that the weapon sees the hold end before the next one
  // begins.
  r.Frames(1);
  input.SetKey("V", true);
  r.Frames(5);
  EXPECT_EQ(r.weapon->shotsFired(), 2);

  r.world.time().timeScale = 0.0f;  // a stopped clock fires nothing
  input.SetKey("V", false);
  r.Frames(1);
  input.SetKey("V", true);
  r.Frames(5);
  EXPECT_EQ(r.weapon->shotsFired(), 2);
}

TEST(WeaponTest, AWeaponWithoutLaunchersLogsAndKeepsItsAmmunition) {
  World world;
  GameObject* o = world.CreateObject("Empty");
  auto* weapon = o->AddComponent<Weapon>();
  LogCapture cap;
  EXPECT_FALSE(weapon->Fire());
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Weapon Empty has no launcher"));
  // The untouched default of 30 shows that a failed shot costs no round.
  EXPECT_EQ(weapon->ammunition, 30);
}

TEST(WeaponTest, ALauncherWithoutProjectileLogs) {
  Range r;
  r.launcher->projectileFactory = nullptr;
  LogCapture cap;
  EXPECT_TRUE(r.launcher->Launch(r.robot).empty());
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Launcher Robot/Gun/Muzzle has no projectile to launch"));
  r.launcher->projectileFactory = [&](Launcher&) { return r.world.CreateObject("NotAProjectile"); };
  // An object without a Projectile is not counted as launched, so the result is empty here too.
  EXPECT_TRUE(r.launcher->Launch(r.robot).empty());
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Launcher Robot/Gun/Muzzle: the projectile object has no Projectile"));
}

// One target and what is expected of it: whether it takes damage and whether the projectile ends
// there.
struct HitCase {
  const char* name;
  const char* tag;
  bool trigger;
  bool damaged;
  bool impact;
};

TEST(ProjectileTest, EnemiesAreDamagedOnceOtherSolidsStopItOtherTriggersDoNot) {
  const HitCase cases[] = {
      {"enemy trigger", "Enemy", true, true, true},
      {"solid enemy", "Enemy", false, true, true},
      {"wall", "Untagged", false, false, true},
      {"checkpoint trigger", "Untagged", true, false, false},
      {"other tag", "Player", true, false, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Range r;
    std::vector<float> hits;
    GameObject* target = r.Target("Target", c.tag, {0, 0, 6}, c.trigger);
    // Every target gets a receiver, even the wall, so an empty list means the projectile chose not
    // to damage it and not that nobody was listening.
    target->AddComponent<DamageJournal>(&hits);
    ASSERT_TRUE(r.weapon->Fire());
    ASSERT_EQ(r.made.size(), 1u);
    Ref<Projectile> shot = r.made[0];
    r.Frames(40);  // 0.8 s at 20 m/s: 16 m, past the target
    EXPECT_EQ(hits, c.damaged ? std::vector<float>{25.0f} : std::vector<float>{});
    EXPECT_EQ(r.impacts, c.impact ? 1 : 0);
    if (c.impact) {
      EXPECT_FALSE(shot);  // removed after its impact
    } else {
      ASSERT_TRUE(shot);
      // The target's far face is at z 7, so beyond 10 the shot has passed right through.
      EXPECT_GT(shot->transform().position().z, 10.0f);  // flew on
    }
  }
}

TEST(ProjectileTest, HitsOnlyOnceEvenWithTwoEnemyCollidersAndRunsItsImpactThere) {
  Range r;
  std::vector<float> hits;
  GameObject* enemy = r.Target("Soldier", "Enemy", {0, 0, 6}, true);
  enemy->AddComponent<DamageJournal>(&hits);
  auto* second = enemy->AddComponent<BoxCollider>();
  second->size = {2.2f, 2.2f, 2.2f};
  GameObject* effect = r.world.CreateObject("Sparks");
  effect->SetActive(false);
  r.damage = 40.0f;
  ASSERT_TRUE(r.weapon->Fire());
  Projectile* p = r.made[0];
  p->impactEffect = effect;
  // The bullet needs about 12 frames to reach the enemy and the effect lasts 50. It is therefore
  // still there after 40 frames and gone after 80.
  p->impactEffectLifetime = 1.0f;
  Ref<Projectile> shot = p;
  glm::vec3 impactAt(0.0f);
  // Copied inside the event, because the projectile no longer exists when the frames have run.
  p->onImpact.AddListener([&] { impactAt = p->impactPoint(); });
  r.Frames(40);
  EXPECT_EQ(hits, std::vector<float>{40.0f});
  EXPECT_EQ(r.impacts, 1);
  // The larger box has its face at z 4.9. The tolerance leaves room for the 0.4 m a bullet moves
  // in one frame.
  EXPECT_NEAR(impactAt.z, 6.0f - 1.1f, 0.5f);  // at the enemy's face
  EXPECT_FALSE(shot);
  std::vector<GameObject*> sparks;
  for (GameObject* o : r.world.AllObjects(false))
    if (o->name == "Sparks") sparks.push_back(o);
  // The listing holds active objects, so the inactive original does not appear in it.
  ASSERT_EQ(sparks.size(), 1u);  // the copy, active at the impact point
  EXPECT_NEAR(sparks[0]->transform().position().z, impactAt.z, 1e-4f);
  r.Frames(40);  // removed after its lifetime
  sparks.clear();
  for (GameObject* o : r.world.AllObjects(false))
    if (o->name == "Sparks") sparks.push_back(o);
  EXPECT_TRUE(sparks.empty());
}

TEST(ProjectileTest, TheDamageGoesToTheBodyObjectWhenTheTaggedColliderHasNoReceiver) {
  Range r;
  std::vector<float> hits;
  GameObject* tank = r.world.CreateObject("Tank");
  tank->transform().SetPosition({0, 0, 6});
  tank->AddComponent<RigidBody>()->SetKinematic(true);
  tank->AddComponent<DamageJournal>(&hits);
  GameObject* hull = r.world.CreateObject("Hull", tank);
  // Tag and collider sit on the child, while the body and the receiver sit on the parent. The hit
  // is recognised by the child's tag and handed up to the parent.
  hull->tag = "Enemy";
  hull->AddComponent<BoxCollider>()->size = {2, 2, 2};
  ASSERT_TRUE(r.weapon->Fire());
  Projectile* p = r.made[0];
  GameObject* damaged = nullptr;
  p->onImpact.AddListener([&] { damaged = p->damagedObject(); });
  r.Frames(40);
  EXPECT_EQ(hits, std::vector<float>{25.0f});
  EXPECT_EQ(r.impacts, 1);
  EXPECT_EQ(damaged, tank);
}

TEST(ProjectileTest, TheShooterIsIgnoredAndAnUnhitShotExpires) {
  Range r;
  r.muzzle->transform().SetLocalPosition({0, 0, 0});  // starts inside the shooter's box
  ASSERT_TRUE(r.weapon->Fire());
  Ref<Projectile> shot = r.made[0];
  EXPECT_EQ(shot->owner(), r.robot);
  // Set after the launch and still obeyed: 0.5 s is 25 frames, so the shot is alive after 10 and
  // gone after 30.
  shot->lifetime = 0.5f;
  r.Frames(10);
  ASSERT_TRUE(shot);
  EXPECT_FALSE(shot->hasHit());
  EXPECT_NEAR(shot->transform().position().z, 20.0f * 0.2f, 1e-3f);
  r.Frames(20);
  EXPECT_FALSE(shot);
  // Expiring does not count as an impact, so the event stays silent.
  EXPECT_EQ(r.impacts, 0);
}

TEST(ProjectileTest, SpreadScattersShotsDeterministically) {
  auto directions = [] {
    // Each call starts from a new world, so equal directions mean the scatter does not depend on
    // earlier shots.
    Range r;
    r.launcher->spread = 10.0f;
    r.launcher->projectilesPerShot = 4;
    r.weapon->Fire();
    std::vector<glm::vec3> out;
    for (Projectile* p : r.made) out.push_back(glm::normalize(p->velocity()));
    return out;
  };
  const std::vector<glm::vec3> a = directions(), b = directions();
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a, b);
  // The spread is the largest angle away from straight ahead, so the z part of a unit direction is
  // at least cos 10°, about 0.985.
  for (const glm::vec3& d : a) EXPECT_GE(d.z, std::cos(glm::radians(10.0f)) - 1e-5f);
  EXPECT_NE(a[0], a[1]);
}

}  // namespace
}  // namespace fr
