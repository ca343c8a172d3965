// The mission phase of the fire mission controller: it only moves forward, the mission ends once,
// and the flags the scenes read (isOneTimeCalled, MissionEnded) follow it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "game/missions/MissionPhase.h"
#include "tests/game_fire/GameManagerTestSupport.h"

namespace game::test {
namespace {

class MissionPhaseTest : public GameManagerTest {
 protected:
  static std::string FieldText(GameManager& gm, const char* field) {
    nlohmann::json value;
    std::string error;
    EXPECT_TRUE(fr::TypeRegistry::Get().GetField(gm, field, value, error)) << error;
    return value.dump();
  }
};

TEST(MissionPhaseRules, PhasesOnlyMoveForwardAndNeverOutOfAnEnd) {
  using P = MissionPhase;
  struct Case {
    P from, to;
    bool allowed;
  };
  const Case cases[] = {
      {P::Intro, P::Briefing, true},      {P::Intro, P::Drive, true},       {P::Intro, P::Failed, true},
      {P::Briefing, P::Drive, true},      {P::Drive, P::Completed, true},   {P::Drive, P::Failed, true},
      {P::Drive, P::Briefing, false},     {P::Drive, P::Drive, false},      {P::Completed, P::Failed, false},
      {P::Failed, P::Completed, false},   {P::Completed, P::Completed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " -> " + std::to_string(static_cast<int>(c.to)));
    EXPECT_EQ(CanEnter(c.from, c.to), c.allowed);
  }
}

TEST_F(MissionPhaseTest, TheMissionGoesFromIntroThroughDriveToOneEnd) {
  Mission& m = Start(1, 0);
  GameManager& gm = *m.gm;
  EXPECT_EQ(gm.Phase(), MissionPhase::Intro);
  EXPECT_EQ(FieldText(gm, "MissionPhase"), "\"Intro\"");
  gm.BtnSkipCutScene();
  EXPECT_EQ(gm.Phase(), MissionPhase::Briefing);
  EXPECT_FALSE(gm.isOneTimeCalled());
  gm.OneTimeAStart();
  EXPECT_EQ(gm.Phase(), MissionPhase::Drive);
  EXPECT_TRUE(gm.isOneTimeCalled());
  // A skip pressed again later does not take the mission back to the briefing.
  gm.BtnSkipCutScene();
  EXPECT_EQ(gm.Phase(), MissionPhase::Drive);

  gm.LevelComplete();
  EXPECT_EQ(gm.Phase(), MissionPhase::Completed);
  EXPECT_TRUE(gm.MissionEnded());
  EXPECT_EQ(FieldText(gm, "MissionEnded"), "true");
  gm.GameOver();
  EXPECT_EQ(gm.Phase(), MissionPhase::Completed);
  EXPECT_EQ(m.levels->timer, (std::vector<int>{1, 0}));
}

TEST_F(MissionPhaseTest, TheDrivePhaseDoesNotStartAfterTheMissionEnded) {
  Mission& m = Start(1, 0);
  GameManager& gm = *m.gm;
  gm.BtnSkipCutScene();
  gm.GameOver();
  EXPECT_EQ(gm.Phase(), MissionPhase::Failed);
  // A briefing start pressed after the end neither restarts the level timer nor the siren.
  gm.OneTimeAStart();
  EXPECT_EQ(m.levels->timer, std::vector<int>{0});
  EXPECT_FALSE(gm.SirenPlaying);
  EXPECT_EQ(gm.Phase(), MissionPhase::Failed);
}

TEST_F(MissionPhaseTest, TheViewsOfThePhaseAreReadOnly) {
  Mission& m = Start(1, 0);
  for (const char* field : {"MissionPhase", "isOneTimeCalled", "MissionEnded"}) {
    SCOPED_TRACE(field);
    std::string error;
    EXPECT_FALSE(fr::TypeRegistry::Get().SetField(*m.gm, field, nlohmann::json(true), error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  }
  EXPECT_EQ(m.gm->Phase(), MissionPhase::Intro);
}

}  // namespace
}  // namespace game::test
