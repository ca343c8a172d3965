// The fight through the real robot mission controller: the shipped enemies appear with the robot
// form, their shots lower the robot's health, the robot's gun fires while the fire button is held,
// and the last enemy completes the level or hands the robot the extinguisher.
#include "tests/game_robo/RoboMissionTestSupport.h"

#include "engine/data/Prefabs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/GameTypes.h"
#include "game/missions/robo/combat/EnemyAI.h"
#include "game/missions/robo/combat/EnemyManager.h"
#include "game/missions/robo/refugees/MiscObjectHandler.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"

namespace game::test {
namespace {

class CombatMissionTest : public RoboMissionTest {
 protected:
  // The shipped prefabs need every type of the game (lights, particles, looks).
  void SetUp() override {
    RegisterGameTypes();
    RoboMissionTest::SetUp();
  }

  // Two shipped soldiers in the playing level, 10 m and 12 m in front of where the robot arrives.
  std::vector<EnemyAI*> Soldiers(glm::vec3 arrival, bool onlyKillEnemy) {
    fr::GameObject* level = m_.levels->Active();
    auto* manager = world().CreateObject("Enemies", level)->AddComponent<EnemyManager>();
    manager->OnlyKillEnemy = onlyKillEnemy;
    manager->NumberOfEnemies = 2;
    std::vector<EnemyAI*> soldiers;
    for (glm::vec3 offset : {glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(4.0f, 0.0f, 12.0f)}) {
      fr::GameObject* soldier = fr::Prefabs::Instantiate(world(), "prefabs/robo/Soldier.json", level);
      soldier->transform().SetPosition(arrival + offset);
      manager->Enemies.emplace_back(soldier);
      soldiers.push_back(soldier->GetComponent<EnemyAI>());
    }
    return soldiers;
  }
};

TEST_F(CombatMissionTest, EnemiesShootTheRobotAndTheLastOneEndsTheFight) {
  struct Case {
    bool onlyKillEnemy;
    bool completes;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.onlyKillEnemy ? "only enemies count" : "fires remain");
    TearDown();
    SetUp();
    RoboMission& m = Start(0);
    const glm::vec3 at(30.0f, 0.0f, 0.0f), arrival = at + glm::vec3(4.0f, 0.0f, 4.0f);
    std::vector<EnemyAI*> soldiers = Soldiers(arrival, c.onlyKillEnemy);
    m.robot->GetComponent<fr::BoxCollider>()->size = glm::vec3(1.0f, 4.0f, 1.0f);
    m.robot->GetComponent<fr::RigidBody>()->SetUseGravity(false);  // no ground under it here
    m.rm->BtnSkipCutScene();
    EXPECT_FALSE(soldiers[0]->gameObject().activeSelf());  // hidden until the robot form shows
    BecomeRobot(RoboActions::SwitchTruckToRobo, *m.trucks[0], at);
    ASSERT_TRUE(m.robot->activeInHierarchy());
    EXPECT_TRUE(soldiers[0]->gameObject().activeSelf());
    EXPECT_TRUE(m.rm->Crosshair->activeSelf());

    Run(4.8);
    EXPECT_EQ(m.rm->HealthAmount, 100);  // no shot in the first 5 s
    Run(1.0);
    EXPECT_LT(m.rm->HealthAmount, 100);
    EXPECT_LT(m.rm->HealthFG->fillAmount(), 1.0f);

    // The robot's gun, aimed at the first soldier, fires while the fire button is held.
    fr::GameObject* gun = fr::Prefabs::Instantiate(world(), "prefabs/robo/RobotGun.json", m.robot);
    gun->transform().SetPosition(m.robot->transform().position() + glm::vec3(0.0f, 0.9f, 0.8f));
    gun->transform().LookAt(soldiers[0]->transform().position() + glm::vec3(0.0f, 0.9f, 0.0f));
    m.rm->FireButtonPressed(true);
    Run(2.0);
    m.rm->FireButtonPressed(false);
    EXPECT_TRUE(soldiers[0]->Cardestroyed);
    EXPECT_FALSE(m.rm->MissionEnded());
    EXPECT_FALSE(m.rm->SprayButton->activeSelf());

    soldiers[1]->Destroy(1000);
    Run(0.1);
    EXPECT_EQ(m.rm->MissionEnded(), c.completes);
    EXPECT_EQ(m.rm->Phase() == MissionPhase::Completed, c.completes);
    EXPECT_EQ(m.rm->SprayButton->activeSelf(), !c.completes);
  }
}

TEST_F(CombatMissionTest, TheRobotCarriesARefugeeToTheDropOffAndTheNextOneIsBriefed) {
  RoboMission& m = Start(0);
  m.rm->BtnSkipCutScene();
  BecomeRobot(RoboActions::SwitchTruckToRobo, *m.trucks[0], {30.0f, 0.0f, 0.0f});
  m.robot->GetComponent<fr::RigidBody>()->SetUseGravity(false);  // no ground under it here
  m.rm->RefugeeInstruction = "TAKE THE CIVILIAN TO SAFETY";
  fr::GameObject* level = m_.levels->Active();
  fr::GameObject* first = fr::Prefabs::Instantiate(world(), "prefabs/robo/Refugee.json", level);
  fr::GameObject* second = fr::Prefabs::Instantiate(world(), "prefabs/robo/Refugee.json", level);
  fr::GameObject* dropOff = fr::Prefabs::Instantiate(world(), "prefabs/robo/DropOff.json", level);
  for (fr::GameObject* o : {first, second, dropOff}) o->SetActive(false);
  first->transform().SetPosition({60.0f, 0.0f, 0.0f});
  second->transform().SetPosition({60.0f, 0.0f, 40.0f});
  dropOff->transform().SetPosition({90.0f, 0.0f, 0.0f});
  auto* refugee = first->GetComponent<RefugeeCharacter>();
  refugee->NextPoint = dropOff;
  auto* handler = dropOff->GetComponent<MiscObjectHandler>();
  handler->ObjectToDisable = refugee->InjuredCharacter;
  handler->ObjectToEnable = second;

  first->SetActive(true);
  EXPECT_EQ(m.rm->InstructionText->text(), "RESCUE THE CIVILIAN.");
  EXPECT_FALSE(m.rm->SprayButton->activeSelf());
  m.robot->transform().SetPosition({60.0f, 0.0f, 0.0f});
  Run(0.1);
  EXPECT_TRUE(m.rm->PickButton->activeSelf());
  m.rm->PickRefugee();
  EXPECT_FALSE(m.rm->PickButton->activeSelf());
  EXPECT_EQ(refugee->InjuredCharacter->transform().parent(), &m.rm->RefugeeParent->transform());
  EXPECT_TRUE(dropOff->activeSelf());
  EXPECT_EQ(m.rm->InstructionText->text(), "TAKE THE CIVILIAN TO SAFETY");
  m.rm->PickRefugee();  // nobody left to pick here
  EXPECT_FALSE(m.rm->PickButton->activeSelf());

  m.robot->transform().SetPosition({90.0f, 0.0f, 0.0f});
  Run(0.1);
  EXPECT_FALSE(dropOff->activeSelf());
  EXPECT_FALSE(refugee->InjuredCharacter->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(RefugeeCharacter::Instance.Get(), second->GetComponent<RefugeeCharacter>());
  EXPECT_EQ(m.rm->InstructionText->text(), "PICK UP THE NEXT CIVILIAN!");
}

}  // namespace
}  // namespace game::test
