// Enemies: volley timing, chase and attack, hits and health bar, destruction and break-up, and
// the count-down that ends the fight.
#include <cmath>
#include <limits>

#include "tests/game_robo/EnemyTestSupport.h"

#include "engine/core/Log.h"

namespace game::test {
namespace {

// Steps frame by frame for `seconds` and returns the game times at which the enemy fired.
std::vector<double> VolleyTimes(fr::World& world, const EnemyAI& ai, double seconds) {
  std::vector<double> times;
  // Starting from the present count leaves out volleys fired before the call.
  int seen = ai.volleys();
  // Adding 0.02 repeatedly gathers rounding error; the 1e-9 keeps a sum that lands just under
  // `seconds` from adding one more frame. Each time returned is that of the frame's end, so it can
  // be up to 0.02 s late, and volleys within one frame would give a single entry.
  for (double t = 0.0; t < seconds - 1e-9; t += 0.02) {
    world.RunFor(0.02, 0.02);
    if (ai.volleys() != seen) {
      seen = ai.volleys();
      times.push_back(world.time().time);
    }
  }
  return times;
}

TEST_F(CombatTest, InRangeVolleysBeginAfterFiveSecondsAndRepeatEveryOneAndAHalf) {
  Controller();
  Floor();
  fr::GameObject* robot = Robot({0.0f, 0.5f, 10.0f});
  EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, 0.0f});
  const double enabledAt = Now();

  // Volleys are due 5.0, 6.5 and 8.0 s after enabling, so 8.2 s holds exactly the three that are
  // checked.
  const std::vector<double> times = VolleyTimes(world(), *e.ai, 8.2);
  ASSERT_GE(times.size(), 3u);
  // One frame of 0.02 s plus a small margin. The gaps below compare two times that are each
  // rounded to a frame, hence two frames.
  EXPECT_NEAR(times[0] - enabledAt, 5.0, 0.021);
  EXPECT_NEAR(times[1] - times[0], 1.5, 0.041);
  EXPECT_NEAR(times[2] - times[1], 1.5, 0.041);
  EXPECT_TRUE(e.ai->shooting);

  // Out of attack range (and beyond the chasing distance): the volleys stop at once, the chase goes on.
  robot->transform().SetPosition({0.0f, 0.5f, 45.0f});
  const int fired = e.ai->volleys();
  // The robot is not moved again after this, so the drop of more than 5 m measures the enemy's own
  // way.
  const float before = glm::length(robot->transform().position() - e.ai->transform().position());
  Run(3.0);
  EXPECT_EQ(e.ai->volleys(), fired);
  EXPECT_FALSE(e.ai->shooting);
  EXPECT_TRUE(e.ai->isAlert());
  EXPECT_LT(glm::length(robot->transform().position() - e.ai->transform().position()), before - 5.0f);
}

TEST_F(CombatTest, AShownAgainEnemyWaitsFiveSecondsBeforeItsFirstVolley) {
  Controller();
  Robot({0.0f, 0.5f, 10.0f});
  EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, 0.0f});
  auto* manager = Object("Enemies")->AddComponent<EnemyManager>();
  manager->Enemies = {&e.ai->gameObject()};
  // 3 s shown and 4 s hidden are more than the wait together. A timer that ran on while hidden
  // would fire at once when shown, and one that merely paused would fire after 2 s; only a
  // restarted wait gives 5 s.
  Run(3.0);
  manager->EnemyActive(false);  // hidden at the intro's end ...
  Run(4.0);
  manager->EnemyActive(true);   // ... and shown with the robot form
  const double shownAt = Now();
  const std::vector<double> times = VolleyTimes(world(), *e.ai, 5.2);
  // The next volley would be due at 6.5 s, outside the 5.2 s window.
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0] - shownAt, 5.0, 0.021);
}

TEST_F(CombatTest, AnEnemyWaitsUntilTheRobotComesNearThenChasesForGood) {
  Controller();
  Floor();
  fr::GameObject* robot = Robot({0.0f, 0.5f, 40.0f});
  EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, 0.0f}, /*walking=*/true);
  fr::Animator* anim = e.ai->gameObject().GetComponent<fr::Animator>();
  Run(2.0);
  EXPECT_FALSE(e.ai->isAlert());
  const glm::vec3 waited = e.ai->transform().position();
  // Height is left out, since only movement over the ground would mean a chase.
  EXPECT_NEAR(std::hypot(waited.x, waited.z), 0.0f, 1e-3f);  // it has not moved on the ground

  robot->transform().SetPosition({0.0f, 0.5f, 29.0f});  // inside ChasingDistance 30
  Run(1.0);
  EXPECT_TRUE(e.ai->isAlert());
  EXPECT_TRUE(anim->GetBool("isRunning"));
  EXPECT_GT(e.ai->transform().position().z, 1.0f);
  // Facing the robot horizontally.
  EXPECT_GT(e.ai->transform().forward().z, 0.99f);

  robot->transform().SetPosition({0.0f, 0.5f, 200.0f});  // far away again: still chasing
  Run(1.0);
  EXPECT_TRUE(e.ai->isAlert());
  EXPECT_TRUE(anim->GetBool("isRunning"));
}

TEST_F(CombatTest, AVehicleEnemyLeavesItsParentAndTurnsItsWheelsWhileDriving) {
  Controller();
  Floor();
  Robot({0.0f, 0.5f, 25.0f});
  fr::GameObject* convoy = Object("Convoy", {3.0f, 0.0f, 0.0f});
  EnemyParts e = Enemy("Tank", {3.0f, 0.0f, 0.0f});
  fr::GameObject* wheel = Object("Wheel", {3.0f, 0.0f, 0.0f}, &e.ai->gameObject());
  e.ai->Wheels.emplace_back(wheel);
  e.ai->WheelSpeed = glm::vec3(3.0f, 0.0f, 0.0f);
  // Leaving the parent happens when the enemy is enabled, so it is hidden while it is put under
  // the convoy and then shown again.
  e.ai->gameObject().SetActive(false);
  e.ai->transform().SetParent(&convoy->transform(), true);
  e.ai->gameObject().SetActive(true);
  EXPECT_EQ(e.ai->transform().parent(), nullptr);
  // The convoy stands at x = 3 as well, so the enemy's local x under it is 0. Reading 3 here shows
  // that detaching kept the world position.
  EXPECT_NEAR(e.ai->transform().position().x, 3.0f, 1e-4f);

  world().RunFrames(1, 0.02);  // looks up the robot
  world().RunFrames(10, 0.02);  // ten frames of chase
  // WheelSpeed is in degrees per frame, not per second: ten frames of 3 degrees make 30. The first
  // frame, spent on finding the robot, does not turn the wheel.
  const glm::quat expected = fr::Transform::QuatFromEuler(glm::vec3(30.0f, 0.0f, 0.0f));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(wheel->transform().localRotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(CombatTest, HitsLowerHealthAndTheBarAndAlertTheEnemyFromAfar) {
  Controller();
  Robot({0.0f, 0.5f, 500.0f});
  EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, 0.0f});
  Run(0.1);
  ASSERT_FALSE(e.ai->isAlert());

  struct Hit {
    int damage;
    int health;
    float bar;
  };
  // The fourth hit takes 30 from 10 and stops at 0 instead of -20; the fifth, on the wreck,
  // changes nothing. The bar shows health / 100 along z alone.
  const Hit hits[] = {{30, 70, 0.7f}, {30, 40, 0.4f}, {30, 10, 0.1f}, {30, 0, 0.0f}, {30, 0, 0.0f}};
  for (const Hit& hit : hits) {
    e.ai->Destroy(hit.damage);
    EXPECT_TRUE(e.ai->isAlert());
    EXPECT_EQ(e.ai->Health, hit.health);
    EXPECT_NEAR(e.bar->transform().localScale().z, hit.bar, 1e-5f);
    EXPECT_NEAR(e.bar->transform().localScale().x, 1.0f, 1e-6f);
  }
  EXPECT_TRUE(e.ai->Cardestroyed);
  EXPECT_FALSE(e.frame->activeSelf());
}

TEST_F(CombatTest, HostileDamageValuesKeepHealthWithinItsRange) {
  struct Case {
    float projectileDamage;
    int health;
  };
  // Negative damage heals, as the formula says; beyond the int range it counts as 2e9.
  const Case cases[] = {{std::nanf(""), 100}, {1e30f, 0}, {-1e30f, 2000000100}, {30.4f, 70}, {30.6f, 69}};
  // NaN counts as no damage. Fractions round to the nearest whole number: 30.4 takes 30 and 30.6
  // takes 31. The healing case ends at 100 + 2e9, which still fits an int.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.projectileDamage);
    TearDown();
    SetUp();
    EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, 0.0f});
    e.ai->TakeDamage(c.projectileDamage);
    EXPECT_EQ(e.ai->Health, c.health);
  }
  // An int hit at the limit of the range leaves Health within its range.
  EnemyParts e = Enemy("Tank", {5.0f, 0.0f, 0.0f});
  // Taking this value from 100 would give 2147483748, 101 above the largest int, so Health has to
  // stop at the limit rather than wrap to a negative number and destroy the enemy.
  e.ai->Destroy(std::numeric_limits<int>::min());
  EXPECT_EQ(e.ai->Health, std::numeric_limits<int>::max());
  EXPECT_FALSE(e.ai->Cardestroyed);
}

TEST_F(CombatTest, ADestroyedEnemyBreaksIntoPiecesAndIsRemovedAfterItsDeath) {
  struct Case {
    bool walking;
    double removedAfter;  // seconds from the killing hit
  };
  // The walker takes 0.8 s longer because it plays its death before it breaks up; the same 0.8 s
  // appears in the run that leads to the break-up below.
  for (const Case c : {Case{false, 5.5}, Case{true, 6.3}}) {
    SCOPED_TRACE(c.walking ? "walking enemy" : "vehicle enemy");
    TearDown();
    SetUp();
    fr::LogCapture log;
    RoboDouble* robot = Controller();
    Robot({0.0f, 0.5f, 500.0f});
    auto* manager = Object("Enemies")->AddComponent<EnemyManager>();
    // Two, so that this kill leaves 1 and does not end the fight.
    manager->NumberOfEnemies = 2;
    EnemyParts e = Enemy("Tank", {0.0f, 0.0f, 0.0f}, c.walking);
    auto ruin = std::make_shared<fr::Material>("Burnt");
    e.ai->DestroyedMaterial = ruin;
    e.ai->Factor = 8;
    fr::GameObject* rig = Object("Rig", {0.0f, 0.0f, 0.0f}, &e.ai->gameObject());
    e.ai->Rig = rig;
    const fr::Ref<fr::GameObject> rigRef(rig);
    // Removing the rig would take its children along, so the body must be detached before that
    // happens.
    e.body->transform().SetParent(&rig->transform(), true);  // a model built on its bones
    Run(0.1);
    const glm::vec3 start = e.body->transform().position();

    e.ai->Destroy(1000);
    const double killedAt = Now();
    EXPECT_EQ(robot->hapticPulses, 1);
    EXPECT_EQ(manager->NumberOfEnemies, 1);
    if (c.walking) {
      auto* anim = e.ai->gameObject().GetComponent<fr::Animator>();
      EXPECT_TRUE(anim->GetBool("isDead"));
      EXPECT_FALSE(anim->GetBool("isRunning"));
    }
    Run(0.04);
    EXPECT_EQ(e.ai->gameObject().GetComponent<fr::Collider>(), nullptr);
    EXPECT_EQ(e.ai->gameObject().GetComponent<fr::NavAgent>()->speed, 0.0f);
    // Compares two truths: the vehicle's body is a loose piece by now, the walker's is not.
    EXPECT_EQ(e.body->GetComponent<fr::RigidBody>() != nullptr, !c.walking);  // the walker still plays its death

    Run(c.walking ? 0.8 : 0.02);
    ASSERT_NE(e.body->GetComponent<fr::RigidBody>(), nullptr);
    EXPECT_NE(e.body->GetComponent<fr::BoxCollider>(), nullptr);
    EXPECT_EQ(e.body->GetComponent<fr::MeshRenderer>()->sharedMaterial(), ruin);
    EXPECT_EQ(log.Count(fr::LogLevel::Info, "Force Added : Tank Body"), 1);
    EXPECT_FALSE(rigRef);  // removed; the piece that hung from it was not
    Run(0.3);
    EXPECT_GT(glm::length(e.body->transform().position() - start), 0.05f);  // the impulse threw it

    fr::Ref<fr::GameObject> enemy(&e.ai->gameObject()), piece(e.body);
    // Runs up to 0.1 s before the removal is due, whatever time the steps above used. For the
    // vehicle that is 5.5 - 0.1 - 0.36 = 5.04 s. The 0.2 s after it pass the due time, so the
    // removal is pinned to within 0.1 s on either side.
    Run(killedAt + c.removedAfter - 0.1 - Now());
    EXPECT_TRUE(enemy);
    EXPECT_TRUE(piece);
    Run(0.2);
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(piece);
    EXPECT_EQ(manager->NumberOfEnemies, 1);  // counted once
  }
}

TEST_F(CombatTest, ADestroyedEnemyFiresNoMore) {
  Controller();
  Robot({0.0f, 0.5f, 5.0f});
  EnemyParts e = Enemy("Soldier", {0.0f, 0.0f, 0.0f});
  Run(5.1);
  ASSERT_EQ(e.ai->volleys(), 1);
  e.ai->Destroy(1000);
  // Up to 8.1 s in all: a living enemy would have fired again at 6.5 and 8.0 s.
  Run(3.0);
  EXPECT_EQ(e.ai->volleys(), 1);
}

TEST_F(CombatTest, TheLastEnemyCompletesTheLevelOrTurnsTheRobotToFireFighting) {
  struct Case {
    bool onlyKillEnemy;
    int completes;
    int fireFighters;
  };
  for (const Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
    SCOPED_TRACE(c.onlyKillEnemy ? "only enemies count" : "fires remain");
    TearDown();
    SetUp();
    RoboDouble* robot = Controller();
    // Far out of range, so no chase or volley mixes with the count.
    Robot({0.0f, 0.5f, 500.0f});
    auto* manager = Object("Enemies")->AddComponent<EnemyManager>();
    manager->NumberOfEnemies = 3;
    manager->OnlyKillEnemy = c.onlyKillEnemy;
    std::vector<EnemyAI*> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(Enemy("Enemy" + std::to_string(i), {4.0f * i, 0.0f, 0.0f}).ai);
    Run(0.1);
    for (int i = 0; i < 2; ++i) {
      enemies[i]->Destroy(1000);
      Run(0.1);
    }
    EXPECT_EQ(robot->completes + robot->fireFighters, 0);
    enemies[2]->Destroy(1000);
    // If it counted, NumberOfEnemies would end at -1 instead of 0.
    enemies[2]->Destroy(1000);  // a hit on the wreck counts nothing
    Run(0.1);
    EXPECT_EQ(robot->completes, c.completes);
    EXPECT_EQ(robot->fireFighters, c.fireFighters);
    EXPECT_EQ(manager->NumberOfEnemies, 0);
  }
}

TEST_F(CombatTest, EnemyActiveSkipsRemovedEnemiesAndTheManagerIsMissingOnceDeactivated) {
  Controller();
  fr::GameObject* managerObject = Object("Enemies");
  auto* manager = managerObject->AddComponent<EnemyManager>();
  fr::GameObject* a = Object("A");
  fr::GameObject* b = Object("B");
  manager->Enemies = {a, b};
  Run(0.02);
  EXPECT_EQ(EnemyManager::Instance.Get(), manager);
  world().Destroy(a);
  // The removed enemy's entry stays in the manager's list ahead of B, so EnemyActive has to pass
  // over it to reach B.
  Run(0.02);
  manager->EnemyActive(false);
  EXPECT_FALSE(b->activeSelf());
  manager->EnemyActive(true);
  EXPECT_TRUE(b->activeSelf());
  managerObject->SetActive(false);
  // Instance is empty while the manager's object is inactive, so code that uses it must check it
  // first.
  EXPECT_FALSE(EnemyManager::Instance);
}

}  // namespace
}  // namespace game::test
