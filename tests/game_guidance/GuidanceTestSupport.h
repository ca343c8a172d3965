#pragma once
// Shared by the cut-scene, typed-text and tutorial tests: the fire world fixture with the cut-scene
// types registered, the drone tutorial's statics reset, and a robot mission controller double that
// records its intro hand-over and skips.
#include <string>

#include "tests/game_world/FireWorldTestSupport.h"

#include "engine/core/Log.h"
#include "game/guidance/CutSceneHost.h"
#include "game/guidance/CutSceneTypes.h"
#include "game/guidance/DroneTutorial.h"

namespace game::test {

// A robot mission controller as the cut-scenes see it: registers itself in its first frame,
// counts its skips and ends its intro on the first one, like the real controllers.
class RobotIntroDouble : public fr::Component, public MissionController, public CutSceneHost {
 public:
  fr::Ref<fr::GameObject> MiniMap;
  fr::Ref<fr::GameObject> CutSceneObject;
  int skips = 0;

  void OnStart() override { MissionController::Register(MissionController::Kind::Robot, this); }
  void OnDestroy() override { MissionController::Unregister(MissionController::Kind::Robot, this); }

  void BtnSkipCutScene() override {
    ++skips;
    if (CutSceneObject) CutSceneObject->SetActive(false);
    if (MiniMap && MiniMap->transform().parent()) MiniMap->transform().parent()->gameObject().SetActive(true);
  }
  void SetCutSceneObject(fr::GameObject* root) override { CutSceneObject = root; }
  bool CutScenePlaying() const override { return skips == 0; }
  fr::GameObject* CutSceneMiniMap() const override { return MiniMap.Get(); }

  void LevelComplete() override {}
  void GameOver() override {}
  void FillFireSlider(float) override {}
  FireDisplay FireDisplayParts() const override { return {}; }
  fr::GameObject* MissionDrone() const override { return nullptr; }
  void GiveLevelCompleteReward(int) override {}
  void GiveRewardTime() override {}
};

class GuidanceTest : public FireWorldTest {
 protected:
  void SetUp() override {
    FireWorldTest::SetUp();
    RegisterCutSceneTypes(fr::TypeRegistry::Get());
    if (!fr::TypeRegistry::Get().Find<RobotIntroDouble>())
      fr::TypeRegistry::Get().Register<RobotIntroDouble>("RobotIntroDouble");
    DroneTutorial::Instance.Reset();
  }
  void TearDown() override {
    DroneTutorial::Instance.Reset();
    FireWorldTest::TearDown();
  }

  // The fire mission controller with a hidden briefing panel; its first frame has not run yet.
  GameManager* Mission() {
    gm_ = MakeGameManager();
    gm_->InstructionsPanel = Hidden("InstructionsPanel");
    return gm_;
  }
  bool BriefingShown() const { return gm_->InstructionsPanel->activeSelf(); }
  // The player presses START on the briefing: the drive phase starts and the panel goes.
  void PressStart() {
    gm_->OneTimeAStart();
    gm_->InstructionsPanel->SetActive(false);
  }

  GameManager* gm_ = nullptr;
};

}  // namespace game::test
