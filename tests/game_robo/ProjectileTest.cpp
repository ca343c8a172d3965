// Guns and projectiles: muzzles in turn, homing shots that hurt the robot once, and the robot's
// own weapon that fires while its button or the V key is held and destroys enemies.
#include "tests/game_robo/EnemyTestSupport.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/weapons/Launcher.h"
#include "engine/weapons/Projectile.h"
#include "engine/weapons/Weapon.h"
#include "game/missions/robo/combat/RoboGunTrigger.h"

namespace game::test {
namespace {

// Steps the enemy cannon, the AddForce projectile and the robot's weapon through short stretches
// of simulated time and compares positions, shot counts and recorded damage. Three tests work with
// the projectile template of the combat fixture, while the last two arm a robot through
// ArmedRobot, whose trigger component takes its input from the controller double or from the key
// state. The table-driven tests call TearDown and SetUp at the top of a row to rebuild the scene,
// so pointers from an earlier row must not be used afterwards.
TEST_F(CombatTest, MuzzlesFireInTurnAndAGunWithoutMuzzleFiresNothing) {
  struct Case {
    int muzzles;
    std::vector<int> order;  // muzzle of each of four shots; empty: no shot at all
  };
  for (const Case& c : {Case{3, {0, 1, 2, 0}}, Case{2, {0, 1, 0, 1}}, Case{1, {0, 0, 0, 0}}, Case{0, {}}}) {
    SCOPED_TRACE(c.muzzles);
    TearDown();
    SetUp();
    fr::LogCapture log;
    EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, 0.0f}, false, c.muzzles);
    for (int shot = 0; shot < 4; ++shot) {
      fr::GameObject* made = e.gun->ShotLaser();
      // The loop goes on after a null result, so a gun without muzzles is asked four times and has
      // to log four errors.
      if (c.order.empty()) {
        EXPECT_EQ(made, nullptr);
        continue;
      }
      ASSERT_NE(made, nullptr);
      EXPECT_TRUE(made->activeSelf());
      EXPECT_EQ(made->transform().parent(), nullptr);
      // Neighbouring muzzles stand one unit apart in x, so a shot from the wrong one misses the
      // tolerance by far. No step runs in between, so the shot has not moved yet.
      const fr::GameObject* muzzle = e.gun->m_muzzle[c.order[shot]].Get();
      EXPECT_NEAR(glm::length(made->transform().position() - muzzle->transform().position()), 0.0f, 1e-5f);
    }
    EXPECT_EQ(log.Count(fr::LogLevel::Error, "Muzzle Not Assigned in CannonBehavior Gun!!!"), c.order.empty() ? 4 : 0);
  }
}

TEST_F(CombatTest, AProjectileHomesOneUnitPerStepAndOnlyTheRobotIsHurt) {
  struct Case {
    const char* what;
    std::string tag;
    bool trigger;
    std::vector<int> damage;
  };
  const Case cases[] = {{"robot", Constants::RoboTag, false, {7}},
                        {"vehicle tagged Player", Constants::PlayerTag, false, {}},
                        {"untagged trigger volume", "Untagged", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    RoboDouble* controller = Controller();
    Robot({0.0f, 0.0f, 100.0f});  // the homing target, far behind what is hit
    fr::GameObject* obstacle = Object("Obstacle", {0.0f, 0.0f, 10.0f});
    obstacle->tag = c.tag;
    auto* box = obstacle->AddComponent<fr::BoxCollider>();
    box->size = glm::vec3(4.0f);
    box->isTrigger = c.trigger;
    auto* body = obstacle->AddComponent<fr::RigidBody>();
    body->SetKinematic(true);

    fr::GameObject* shot = ShotTemplate(7);
    // With no offset the aim point lies straight ahead on the z axis, which lets z alone measure
    // the distance flown.
    shot->GetComponent<AddForce>()->offset = glm::vec3(0.0f, 0.0f, 0.0f);
    shot->SetActive(true);
    fr::Ref<fr::GameObject> ref(shot);
    // One step of 0.02 s moves the shot to z 1, and two more bring it to z 3.
    Run(0.02);
    EXPECT_NEAR(shot->transform().position().z, 1.0f, 1e-4f);
    Run(0.04);
    EXPECT_NEAR(shot->transform().position().z, 3.0f, 1e-4f);

    double touched = -1.0;
    // The box reaches from z 8 to z 12 and the shot has radius 0.2, so contact is due around z 8.
    // Twenty steps leave ample room, and the bound ends the loop if nothing is touched.
    for (int step = 0; step < 20 && touched < 0.0; ++step) {
      Run(0.02);
      if (shot->GetComponent<AddForce>()->removing()) touched = Now();
    }
    ASSERT_GT(touched, 0.0);
    EXPECT_EQ(controller->damage, c.damage);
    EXPECT_EQ(controller->hapticPulses, static_cast<int>(c.damage.size()));
    // A spent shot stays in the world for a moment: it still exists after 0.12 s and is gone by
    // 0.18 s. The Ref turns empty then, whereas the raw pointer would dangle.
    Run(0.12);
    EXPECT_TRUE(ref);
    Run(0.06);
    EXPECT_FALSE(ref);
  }
}

TEST_F(CombatTest, AProjectileLandsOnTheAimPointAndHurtsARobotOfSeveralCollidersOnce) {
  RoboDouble* controller = Controller();
  fr::GameObject* robot = Robot({0.0f, 0.0f, 4.5f});
  fr::GameObject* arm = Object("Arm", {0.0f, 0.0f, 3.0f}, robot);
  arm->tag = Constants::RoboTag;
  arm->AddComponent<fr::BoxCollider>()->size = glm::vec3(1.0f);
  fr::GameObject* shot = ShotTemplate(12);
  shot->GetComponent<AddForce>()->offset = glm::vec3(0.0f, 0.5f, 0.0f);
  shot->SetActive(true);
  // The aim point is sqrt(0.5² + 4.5²) = 4.53 units away, so four full steps and a short fifth
  // reach it. The sixth shows that the shot does not overshoot. It passes through the arm on the
  // way, yet one entry of 12 is recorded.
  for (int step = 0; step < 6; ++step) Run(0.02);
  EXPECT_NEAR(glm::length(shot->transform().position() - glm::vec3(0.0f, 0.5f, 4.5f)), 0.0f, 1e-4f);
  EXPECT_EQ(controller->damage, std::vector<int>{12});
}

// The robot: a tagged body carrying a gun whose shots are weapon-kit projectiles.
struct Gunner {
  fr::Weapon* weapon = nullptr;
};

Gunner ArmedRobot(fr::GameObject* robot, float damage) {
  fr::World& world = robot->world();
  fr::GameObject* bullet = world.CreateObject("Bullet");
  auto* projectile = bullet->AddComponent<fr::Projectile>();
  projectile->damage = damage;
  projectile->speed = 50.0f;
  // The template is inactive so that it does not fly off itself; the launcher is given it as the
  // pattern for its shots.
  bullet->SetActive(false);
  fr::GameObject* gun = world.CreateObject("Gun", robot);
  gun->transform().SetPosition(robot->transform().position() + glm::vec3(0.0f, 0.0f, 1.5f));
  gun->AddComponent<fr::Launcher>()->projectileTemplate = bullet;
  Gunner g;
  g.weapon = gun->AddComponent<fr::Weapon>();
  g.weapon->fireRate = 4.0f;
  g.weapon->infiniteAmmunition = true;
  gun->AddComponent<RoboGunTrigger>();
  return g;
}

TEST_F(CombatTest, TheRobotGunFiresWhileTheButtonOrVIsHeldAndItsShotsDestroyEnemies) {
  fr::LogCapture log;
  RoboDouble* controller = Controller();
  fr::GameObject* robot = Robot({0.0f, 0.0f, -200.0f});
  Gunner g = ArmedRobot(robot, 25.0f);
  EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, -190.0f});
  e.ai->Health = 50;
  // Health was changed after the enemy had been built, so the object is switched off and on to
  // enable its components again with 50.
  e.ai->gameObject().SetActive(false);
  e.ai->gameObject().SetActive(true);
  Run(0.5);
  EXPECT_EQ(g.weapon->shotsFired(), 0);

  controller->firePressed = true;
  Run(0.01 + 0.02);
  EXPECT_EQ(g.weapon->shotsFired(), 1);  // the press fires in its own frame
  Run(0.5);
  controller->firePressed = false;
  // Gives shots in flight time to arrive, and would also reveal a shot fired after the release.
  Run(0.5);
  const int held = g.weapon->shotsFired();
  EXPECT_EQ(held, 3);  // 4 shots a second over 0.52 s
  EXPECT_TRUE(e.ai->Cardestroyed);
  EXPECT_EQ(e.ai->Health, 0);
  // Two hits of 25 use up the health of 50, so the third shot adds no further entry.
  EXPECT_EQ(log.Count(fr::LogLevel::Error, "Work Here"), 2);
  Run(0.5);
  EXPECT_EQ(g.weapon->shotsFired(), held);  // released: no more shots

  fr::InputState::Of(world()).SetKey("V", true);
  Run(0.3);
  EXPECT_GT(g.weapon->shotsFired(), held);
}

TEST_F(CombatTest, WithoutTheRobotMissionControllerOnlyTheVKeyFires) {
  fr::GameObject* robot = Robot({0.0f, 0.0f, 0.0f});
  Gunner g = ArmedRobot(robot, 10.0f);
  Run(0.5);
  EXPECT_EQ(g.weapon->shotsFired(), 0);
  fr::InputState::Of(world()).SetKey("V", true);
  // At four shots a second the next one is due after 0.25 s, so 0.1 s allows exactly one.
  Run(0.1);
  EXPECT_EQ(g.weapon->shotsFired(), 1);
}

}  // namespace
}  // namespace game::test
