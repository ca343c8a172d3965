// The shipped enemy and refugee prefabs: they load without errors, and a soldier and an armed
// vehicle placed near the robot wait 5 s, fire homing shots that hurt it, and break up under its fire.
#include "tests/game_robo/EnemyTestSupport.h"

#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneFile.h"
#include "game/world/robo/TurretAim.h"

namespace game::test {
namespace {

TEST_F(CombatTest, TheRobotLevelPrefabsLoadWithoutErrors) {
  for (const char* prefab : {"prefabs/robo/Soldier.json", "prefabs/robo/ArmedVehicle.json", "prefabs/robo/Refugee.json",
                             "prefabs/robo/DropOff.json", "prefabs/robo/RobotGun.json",
                             "prefabs/robo/VehicleGun.json"}) {
    SCOPED_TRACE(prefab);
    // The framework has already run SetUp once, so each pass closes that state before opening its
    // own, and the last one is left for the framework's TearDown. No prefab meets objects of the
    // one before it.
    TearDown();
    SetUp();
    Controller();
    // Capturing starts after the setup, so only messages from the prefab itself count in the
    // checks below.
    fr::LogCapture log;
    fr::GameObject* o = fr::Prefabs::Instantiate(world(), prefab);
    ASSERT_NE(o, nullptr);
    // front() needs a non-empty list. The streamed text is evaluated only when the expectation
    // fails, and then there is an entry to show.
    EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty()) << log.Texts(fr::LogLevel::Error).front();
    EXPECT_TRUE(log.Texts(fr::LogLevel::Warning).empty()) << log.Texts(fr::LogLevel::Warning).front();
  }
}

TEST_F(CombatTest, AGunWithoutMuzzlesAndAMiscountedManagerAreReportedWhenTheyLoad) {
  fr::LogCapture log;
  // "#a" refers to the object whose id is "a". The manager claims 3 enemies but lists 1, and the
  // gun has a shot but no m_muzzle. Both mistakes sit in one file to show that the first does not
  // stop the second from being reported.
  fr::SceneFile::Load(world(), nlohmann::json::parse(R"({"objects": [
    {"id": "a", "name": "A"},
    {"name": "Enemies", "components": [{"type": "EnemyManager", "NumberOfEnemies": 3, "Enemies": ["#a"]}]},
    {"name": "Gun", "components": [{"type": "CannonBehavior", "m_shotPrefab": "#a"}]}
  ]})"), "robo.json");
  const std::vector<std::string> errors = log.Texts(fr::LogLevel::Error);
  const std::vector<std::string> expected = {
      "Scene file robo.json: Enemies: EnemyManager.Enemies: NumberOfEnemies is 3 but 1 enemies are listed",
      "Scene file robo.json: Gun: CannonBehavior.m_muzzle: a gun needs at least one muzzle"};
  EXPECT_EQ(errors, expected);
}

TEST_F(CombatTest, ShippedEnemiesShootTheRobotAndBreakUpUnderItsFire) {
  struct Case {
    const char* prefab;
    int shotDamage;
  };
  for (const Case c : {Case{"prefabs/robo/Soldier.json", 5}, Case{"prefabs/robo/ArmedVehicle.json", 8}}) {
    SCOPED_TRACE(c.prefab);
    TearDown();
    SetUp();
    RoboDouble* controller = Controller();
    Floor();
    // A robot as tall as the real one: the shots aim 1 m above its origin.
    Robot({0.0f, 0.5f, 12.0f})->GetComponent<fr::BoxCollider>()->size = glm::vec3(1.0f, 4.0f, 1.0f);
    auto* manager = Object("Enemies")->AddComponent<EnemyManager>();
    // A single kill has to bring the count to zero, which is what raises `completes` to 1 at the
    // end.
    manager->NumberOfEnemies = 1;
    fr::GameObject* enemy = fr::Prefabs::Instantiate(world(), c.prefab);
    ASSERT_NE(enemy, nullptr);
    auto* ai = enemy->GetComponent<EnemyAI>();
    ASSERT_NE(ai, nullptr);
    // Ends 0.1 s before the five-second wait is over. The 2 s run further down then leaves time
    // for the first shot to reach the robot; later hits do not matter, as only the front entry is
    // compared.
    Run(4.9);
    EXPECT_TRUE(controller->damage.empty());
    ASSERT_NE(ai->Player.Get(), nullptr);
    for (TurretAim* turret : enemy->GetComponentsInChildren<TurretAim>()) EXPECT_EQ(turret->Target.Get(), ai->Player.Get());
    if (auto* look = enemy->GetComponentInChildren<fr::Animator>()) EXPECT_TRUE(look->GetBool("isShooting"));
    Run(2.0);
    ASSERT_FALSE(controller->damage.empty());
    EXPECT_EQ(controller->damage.front(), c.shotDamage);

    // The enemy is deleted during the run below, so its raw pointers must not be used after it.
    // The Ref can still be asked, and turns false once the object is gone.
    fr::Ref<fr::GameObject> ref(enemy);
    fr::LogCapture log;
    while (!ai->Cardestroyed) ai->TakeDamage(40.0f);
    Run(7.0);
    EXPECT_FALSE(ref);
    // This error text is the only one accepted during the break-up; a run that logs no error
    // passes too.
    for (const std::string& error : log.Texts(fr::LogLevel::Error)) EXPECT_EQ(error, "Work Here");
    EXPECT_EQ(controller->completes, 1);
  }
}

TEST_F(CombatTest, TheShippedGunsDestroyASoldierWhileTheFireButtonIsHeld) {
  for (const char* gunPrefab : {"prefabs/robo/RobotGun.json", "prefabs/robo/VehicleGun.json"}) {
    SCOPED_TRACE(gunPrefab);
    TearDown();
    SetUp();
    RoboDouble* controller = Controller();
    fr::GameObject* robot = Robot({0.0f, 0.5f, -30.0f});
    fr::GameObject* gun = fr::Prefabs::Instantiate(world(), gunPrefab, robot);
    ASSERT_NE(gun, nullptr);
    gun->transform().SetLocalPosition({0.0f, 0.5f, 1.0f});
    fr::GameObject* soldier = fr::Prefabs::Instantiate(world(), "prefabs/robo/Soldier.json");
    soldier->transform().SetPosition({0.0f, -1.0f, 0.0f});  // its chest in the line of fire
    auto* ai = soldier->GetComponent<EnemyAI>();
    // One second without the button shows that the gun does not fire by itself. With the 2 s
    // below, the run stays within the enemy's five-second wait.
    Run(1.0);
    EXPECT_EQ(ai->Health, 100);
    controller->firePressed = true;
    Run(2.0);
    EXPECT_TRUE(ai->Cardestroyed);
  }
}

}  // namespace
}  // namespace game::test
