// The enemy and civilian models as shipped: the soldier's and the refugees' state machines move
// the right bones for each bool the game sets, the armed vehicle's turret turns its twin gun onto
// the robot within its turn rate and elevation limits, a muzzle flash shows for one moment, and
// a model detached into pieces keeps every piece where it was once its skeleton is removed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTypes.h"
#include "game/core/Constants.h"
#include "game/world/robo/BreakPieces.h"
#include "game/world/robo/MuzzleFlash.h"
#include "game/world/robo/TurretAim.h"

namespace game {
namespace {

// Loads the enemy and civilian prefabs into a world, runs it for fixed spans and measures the
// result on the bones themselves. The animator tests set bools or play a state, let time pass,
// then compare state names and bone directions. The turret, flash and break tests work on a
// component of the prefab directly. Time moves only through RunFor, so a change has to be followed
// by a run before its pose can be checked.
class EnemyLookTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGameTypes(); }
  // Records a failure and still returns the null pointer, because a fatal assertion cannot be used
  // in a function that returns a value.
  fr::GameObject* Make(const std::string& prefab) {
    fr::GameObject* o = fr::Prefabs::Instantiate(world, "prefabs/robo/" + prefab + ".json");
    EXPECT_NE(o, nullptr) << prefab;
    return o;
  }
  // Turns a bone's local axis into a unit vector in world space, so a test can read a pose from
  // one component: y near 1 is up, y near -1 is down, z near 1 is ahead. A wrong path is reported
  // and gives the zero vector.
  static glm::vec3 Dir(fr::GameObject* o, const char* path, const glm::vec3& local) {
    fr::Transform* t = o->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? glm::normalize(t->TransformDirection(local)) : glm::vec3(0.0f);
  }
  fr::World world;
  // Exists before a test body loads its first prefab, so messages from loading are captured along
  // with those from playing.
  fr::LogCapture log;
};

TEST_F(EnemyLookTest, TheSoldiersBoolsPlayRunShootAndFall) {
  fr::GameObject* soldier = Make("SoldierLook");
  auto* animator = soldier->GetComponent<fr::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  world.RunFor(0.5);
  EXPECT_EQ(animator->currentStateName(0), "Idle");
  // At the ready the rifle points ahead and down; shooting raises it level.
  EXPECT_LT(Dir(soldier, "Rig/Hips/Torso/ArmR/Muzzle", {0, 0, 1}).y, -0.3f);
  animator->SetBool("isRunning", true);
  world.RunFor(0.3);
  EXPECT_EQ(animator->currentStateName(0), "Run");
  // Running and shooting sit on different layers: layer 0 has to fall back to Idle while layer 1
  // goes to Shoot.
  animator->SetBool("isRunning", false);
  animator->SetBool("isShooting", true);
  world.RunFor(0.4);
  EXPECT_EQ(animator->currentStateName(0), "Idle");
  EXPECT_EQ(animator->currentStateName(1), "Shoot");
  const glm::vec3 aim = Dir(soldier, "Rig/Hips/Torso/ArmR/Muzzle", {0, 0, 1});
  EXPECT_GT(aim.z, 0.95f) << "the rifle levelled ahead";
  // isShooting is still true here, so this also checks that death overrides shooting on layer 1.
  animator->SetBool("isDead", true);
  world.RunFor(1.0);
  EXPECT_EQ(animator->currentStateName(0), "Fall");
  EXPECT_EQ(animator->currentStateName(1), Constants::FighterIdleAnimation);
  // The rig's up axis has y = 1 when upright; below 0.15 it is at most about 9 degrees above the
  // horizontal.
  EXPECT_LT(Dir(soldier, "Rig", {0, 1, 0}).y, 0.15f) << "lying on the ground";
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Texts(fr::LogLevel::Warning).empty()) << log.Texts(fr::LogLevel::Warning).front();
}

TEST_F(EnemyLookTest, EveryRefugeeWavesFollowsAndIsCarried) {
  for (const char* kind : {"RefugeeLook", "RefugeeWoman", "RefugeeChild", "RefugeeElder"}) {
    SCOPED_TRACE(kind);
    fr::GameObject* refugee = Make(kind);
    auto* animator = refugee->GetComponent<fr::Animator>();
    ASSERT_NE(animator, nullptr);
    world.RunFor(0.3);
    // Local -Y runs down the leg, and -0.99 allows about 8 degrees away from vertical.
    EXPECT_LT(Dir(refugee, "Rig/LegL", {0, -1, 0}).y, -0.99f) << "standing";
    animator->SetBool("isWaving", true);
    world.RunFor(0.3);
    EXPECT_GT(Dir(refugee, "Rig/Hips/Torso/ArmR", {0, -1, 0}).y, 0.6f) << "the hand up, waving";
    animator->SetBool("isWaving", false);
    ASSERT_TRUE(animator->Play("Follow"));
    float widest = 0.0f;
    // Samples one second in 40 steps and keeps the widest swing, since a single sample could catch
    // the leg as it passes through the middle. The 0.3 limit is a swing of about 17 degrees.
    for (int i = 0; i < 40; ++i) {
      world.RunFor(1.0 / 40.0);
      widest = std::max(widest, std::abs(Dir(refugee, "Rig/LegL", {0, -1, 0}).z));
    }
    EXPECT_GT(widest, 0.3f) << "the legs step while following";
    animator->SetBool("isCarried", true);
    world.RunFor(0.3);
    EXPECT_EQ(animator->currentStateName(0), "Carried");
    EXPECT_GT(Dir(refugee, "Rig/LegL", {0, -1, 0}).z, 0.9f) << "sitting in the robot's arms, legs forward";
    // Clearing the bool has to lead back to Idle, not to the Follow state that was playing before
    // the refugee was picked up.
    animator->SetBool("isCarried", false);
    world.RunFor(0.3);
    EXPECT_EQ(animator->currentStateName(0), "Idle");
  }
  EXPECT_TRUE(log.Texts(fr::LogLevel::Warning).empty()) << log.Texts(fr::LogLevel::Warning).front();
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty()) << log.Texts(fr::LogLevel::Error).front();
}

TEST_F(EnemyLookTest, TheTurretTurnsItsGunsOntoTheRobotWithinItsLimits) {
  fr::GameObject* car = Make("ArmedVehicleLook");
  fr::GameObject* robot = world.CreateObject("Robot");
  robot->tag = Constants::RoboTag;
  fr::Transform* turretT = car->transform().Find("Turret");
  ASSERT_NE(turretT, nullptr);
  auto* turret = turretT->gameObject().GetComponent<TurretAim>();
  ASSERT_NE(turret, nullptr);
  struct Case {
    glm::vec3 robotAt;
    float yaw;    // where the turret ends, degrees
    bool level;   // within the elevation limits, so the guns point right at the aim point
  };
  // Yaw is measured from +Z towards +X, so a robot at (20, 0, 0) is at 90 and one at (-15, 0, -15)
  // at -135. The last one is 60 up and only 6 ahead, over 80 degrees of elevation. The order
  // matters too, as each case starts from the yaw the previous one left.
  const Case cases[] = {{{20, 0, 0}, 90, true}, {{-15, 0, -15}, -135, true}, {{0, 0, 25}, 0, true}, {{0, 60, 6}, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.robotAt.x << ", " << c.robotAt.y << ", " << c.robotAt.z);
    robot->transform().SetPosition(c.robotAt);
    // Kept to measure the turn in the first half second: 90 degrees a second allows 45, plus half
    // a degree of tolerance.
    const float before = turret->yaw;
    world.RunFor(0.5);
    // At most 90 degrees a second.
    EXPECT_LE(std::abs(std::remainder(turret->yaw - before, 360.0f)), 45.5f);
    // Three seconds in all cover 270 degrees, more than the 180 that the shorter way round can
    // ever need.
    world.RunFor(2.5);
    // The remainder brings the difference into -180 to 180, so a yaw of 225 counts as equal to
    // -135.
    EXPECT_NEAR(std::remainder(turret->yaw - c.yaw, 360.0f), 0.0f, 1.0f);
    const glm::vec3 aimAt = c.robotAt + glm::vec3(0, turret->aimHeight, 0);
    fr::Transform* muzzle = car->transform().Find("Turret/Gun/MuzzleL");
    ASSERT_NE(muzzle, nullptr);
    // The cosine of the angle between the barrel and the line from the muzzle to the aim point;
    // above 0.99 the two are within about 8 degrees.
    const float along = glm::dot(glm::normalize(muzzle->TransformDirection({0, 0, 1})), glm::normalize(aimAt - muzzle->position()));
    if (c.level) {
      EXPECT_TRUE(turret->onTarget);
      EXPECT_GT(along, 0.99f);
    } else {
      EXPECT_FALSE(turret->onTarget) << "too steep for the guns";
      // The yaw still follows the robot, but the pitch stops at its limit.
      EXPECT_NEAR(turret->pitch, turret->maxPitch, 0.5f);
    }
  }
}

TEST_F(EnemyLookTest, AMuzzleFlashShowsForAMomentPerShot) {
  fr::GameObject* o = Make("MuzzleFlash");
  auto* flash = o->GetComponent<MuzzleFlash>();
  ASSERT_NE(flash, nullptr);
  fr::GameObject* flare = flash->Flare.Get();
  ASSERT_NE(flare, nullptr);
  world.RunFor(0.2);
  EXPECT_FALSE(flare->activeSelf()) << "dark until a shot";
  flash->Flash();
  EXPECT_TRUE(flare->activeSelf());
  EXPECT_GT(flash->Glow->intensity, 0.0f);
  EXPECT_EQ(flash->Sparks->particleCount(), flash->sparks);
  world.RunFor(0.15);
  EXPECT_FALSE(flare->activeSelf());
  EXPECT_EQ(flash->Glow->intensity, 0.0f);
}

TEST_F(EnemyLookTest, DetachedPiecesStayPutWhenTheSkeletonIsRemoved) {
  struct Case {
    const char* prefab;
    const char* skeleton;
    std::set<std::string> mustHave;
  };
  const Case cases[] = {{"SoldierLook", "Rig", {"Helmet", "Vest", "Rifle", "BootL", "SleeveR"}},
                        {"ArmedVehicleLook", "Turret", {"Hull", "TurretBody", "BarrelL", "BarrelR", "WheelFL", "WheelRR"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    fr::GameObject* model = Make(c.prefab);
    model->transform().SetPosition({3, 0, 4});
    // A pose that differs from the prefab's own shows that Detach keeps the pieces where they are
    // at that moment.
    world.RunFor(0.5);  // posed by its animator, turret turned
    auto* pieces = model->GetComponent<BreakPieces>();
    ASSERT_NE(pieces, nullptr);
    pieces->Detach();
    pieces->Detach();  // a second call changes nothing
    std::set<std::string> names;
    std::vector<glm::vec3> where;
    for (const auto& p : pieces->Pieces) {
      ASSERT_TRUE(p);
      EXPECT_EQ(p->transform().parent(), &model->transform());
      // insert reports false for a repeated name; only Hub may occur more than once.
      EXPECT_TRUE(names.insert(p->name).second || p->name == "Hub") << "piece names are unique: " << p->name;
      where.push_back(p->transform().position());
    }
    for (const std::string& n : c.mustHave) EXPECT_TRUE(names.contains(n)) << n;
    EXPECT_FALSE(names.contains("Fill")) << "the health bar stays in its frame";
    // A piece still parented below the skeleton would be destroyed with it, and its reference in
    // Pieces would then test false.
    world.Destroy(&model->transform().Find(c.skeleton)->gameObject());
    world.RunFor(0.1);
    ASSERT_EQ(where.size(), pieces->Pieces.size());
    for (size_t i = 0; i < where.size(); ++i) {
      ASSERT_TRUE(pieces->Pieces[i]) << "a piece went with the skeleton";
      EXPECT_LT(glm::length(pieces->Pieces[i]->transform().position() - where[i]), 1e-4f);
    }
  }
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty()) << log.Texts(fr::LogLevel::Error).front();
}

}  // namespace
}  // namespace game
