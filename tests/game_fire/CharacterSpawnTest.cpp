// The mission scene's spawn point: the chosen truck is placed there, parented and kinematic, in the
// first frame (during the intro), and released when the intro ends; the on-road line is shown and
// hidden through it; the level-end trigger completes or fails the mission; the ladder view's drag
// surface turns the ladder camera once the ladder tutorial is done.
#include <string>

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/Image.h"
#include "game/frontend/CharacterSpawn.h"
#include "game/frontend/DragRotate.h"
#include "game/frontend/FrontendTypes.h"
#include "game/frontend/LevelStateHandler.h"
#include "game/world/TruckAdOns.h"

namespace game::test {
namespace {

using fr::LogLevel;

class CharacterSpawnTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    RegisterFrontendTypes(fr::TypeRegistry::Get());  // the controller reaches the spawn point by name
    CharacterSpawn::Instance.Reset();
    realSpawn_ = true;
  }
};

TEST_F(CharacterSpawnTest, TheChosenTruckStandsAtTheSpawnDuringTheIntroAndIsReleasedAfterIt) {
  Constants::SelectedCharacter = 2;
  fr::LogCapture log;
  Mission& m = Start(1, 0);
  fr::GameObject* truck = m.trucks[2];
  ASSERT_EQ(m.gm->SelectedCharacter.Get(), truck);
  EXPECT_TRUE(truck->activeSelf());
  EXPECT_FALSE(m.trucks[0]->activeSelf());
  EXPECT_EQ(truck->transform().parent(), &m.spawn->transform());
  EXPECT_EQ(truck->transform().position(), m.spawn->transform().position());
  EXPECT_TRUE(truck->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_EQ(CharacterSpawn::Instance.Get(), m.spawn->GetComponent<CharacterSpawn>());
  Run(2.0);  // the intro plays; the truck waits
  EXPECT_TRUE(truck->GetComponent<fr::RigidBody>()->isKinematic());
  m.gm->BtnSkipCutScene();
  EXPECT_FALSE(truck->GetComponent<fr::RigidBody>()->isKinematic());
  EXPECT_FALSE(log.Has(LogLevel::Error, "CharacterSpawn Not Found!!!"));
}

TEST_F(CharacterSpawnTest, TheOnRoadLineNeedsATargetAndAPathAndHidesOnRequest) {
  SetRemote(RemoteValues::OnRoadNavKey, true);
  Mission& m = Start(1, 0);
  auto* spawn = m.spawn->GetComponent<CharacterSpawn>();
  fr::GameObject* line = &spawn->lineR->gameObject();
  fr::LogCapture log;
  m.gm->SetNavigationTarget();  // the controller's hook; no navigation target in this level
  EXPECT_TRUE(log.Has(LogLevel::Error, "CharacterSpawn: no navigation target for the on-road line!!!"));
  EXPECT_FALSE(line->activeSelf());
  fr::GameObject* target = world().CreateObject("Fire");
  target->transform().SetPosition({60.0f, 0.0f, 60.0f});
  GameManager::NavigationTarget = target;
  spawn->ShowNavigation();  // no navigation mesh in this scene: no path
  EXPECT_TRUE(log.Has(LogLevel::Error, "CharacterSpawn: no navigation path to Fire!!!"));
  EXPECT_EQ(spawn->target.Get(), target);
  EXPECT_EQ(spawn->line_renderer_length, 0);
  EXPECT_FALSE(line->activeSelf());
  line->SetActive(true);
  spawn->HideNavigation();
  EXPECT_FALSE(line->activeSelf());
  EXPECT_TRUE(m.trucks[0]->activeInHierarchy());  // the line hides alone, never the parked truck
}

TEST_F(CharacterSpawnTest, TheLevelEndTriggerActsOnThePlayerOnly) {
  struct Case {
    LevelStateHandler::GameStateHandler action;
    const char* tag;
    bool ends;
  };
  const Case cases[] = {{LevelStateHandler::GameStateHandler::LevelComplete, "Player", true},
                        {LevelStateHandler::GameStateHandler::LevelFail, "Player", true},
                        {LevelStateHandler::GameStateHandler::LevelComplete, "Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(static_cast<int>(c.action)));
    Mission& m = Start(1, 0);
    auto* handler = world().CreateObject("LevelEnd")->AddComponent<LevelStateHandler>();
    handler->ActionToPerform = c.action;
    fr::GameObject* other = world().CreateObject("Other");
    other->tag = c.tag;
    handler->OnTriggerEnter(*other->AddComponent<fr::BoxCollider>());
    EXPECT_EQ(m.gm->MissionEnded(), c.ends);
    Run(1.5);
    const bool won = m.gm->LevelCompletePanel->activeSelf();
    EXPECT_EQ(won, c.ends && c.action == LevelStateHandler::GameStateHandler::LevelComplete);
  }
}

TEST_F(CharacterSpawnTest, TheLadderViewTurnsOnlyAfterTheLadderTutorialAndResetsWhenHidden) {
  Mission& m = Start(1, 0);
  fr::GameObject* pivot = world().CreateObject("LadderCamPivot", m.trucks[0]);
  m.trucks[0]->AddComponent<TruckAdOns>()->LadderCamPivot = pivot;
  fr::GameObject* water = world().CreateObject("LadderWaterButton");
  m.gm->LadderWaterButton = water->AddComponent<fr::Image>();
  m.gm->LadderWaterButtonUnPressed = "water_up";
  fr::GameObject* surface = world().CreateObject("LadderDrag");
  surface->SetActive(false);
  auto* drag = surface->AddComponent<fr::DragSurface>();
  surface->AddComponent<DragRotate>();
  surface->SetActive(true);
  Run(0.1);
  auto yaw = [&] {
    drag->onBeginDrag.Call({100.0f, 100.0f});
    Run(0.02);
    drag->onDrag.Call({50.0f, 100.0f});  // left of the start: the negative way
    const float y = pivot->transform().localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  };
  EXPECT_FLOAT_EQ(yaw(), 0.0f);  // the ladder tutorial is not done
  fr::PreferenceStore::Of(world()).SetInt(Constants::LadderTutorialKey, 2);
  EXPECT_LT(yaw(), -0.5f);
  surface->SetActive(false);
  EXPECT_EQ(pivot->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(water->activeSelf());
  EXPECT_EQ(m.gm->LadderWaterButton->sprite(), "water_up");
}

}  // namespace
}  // namespace game::test
