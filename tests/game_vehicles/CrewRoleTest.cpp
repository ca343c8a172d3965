// The one crew-role state of the fire mission controller: each role operation enters its role
// through the one switch path, the scene-visible flags read that role, the fire-out exits return
// exactly the active role to the truck, and a role entered over another leaves that one first.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "game/missions/fire/CrewRole.h"
#include "tests/game_vehicles/VehiclesTestScene.h"

namespace game::vehiclestest {
namespace {

const char* const kFlags[] = {"FireFighterUsed", "HosePipeUsed", "TruckControlsUsed", "RCTruckControlsUsed",
                              "DroneUsed"};

class CrewRoleTest : public VehiclesTest {
 public:
  // The points the role cases start their roles at.
  using VehiclesTest::ambulanceSpawn;
  using VehiclesTest::dronePoint;
  using VehiclesTest::rcSpawn;

 protected:
  // The flags of the field table that read true.
  std::vector<std::string> FlagsOn() {
    std::vector<std::string> on;
    for (const char* flag : kFlags) {
      nlohmann::json value;
      std::string error;
      EXPECT_TRUE(fr::TypeRegistry::Get().GetField(*gm, flag, value, error)) << error;
      if (value == true) on.push_back(flag);
    }
    return on;
  }
  std::string Field(const char* name) {
    nlohmann::json value;
    std::string error;
    EXPECT_TRUE(fr::TypeRegistry::Get().GetField(*gm, name, value, error)) << error;
    return value.is_string() ? value.get<std::string>() : value.dump();
  }
};

struct RoleCase {
  const char* name;
  std::function<void(CrewRoleTest&, GameManager&)> enter;
  FireCrew crew;
  std::vector<std::string> flags;  // the flags that read true while it is active
  bool endsAtFireOut;              // the fire-out exits return it to the truck
  bool sirenOff;                   // the siren (and its button) is off while it is active
};

std::vector<RoleCase> RoleCases() {
  return {
      {"FireFighter", [](CrewRoleTest&, GameManager& g) { g.EnableFireFighter(g.Drone, g.Drone); },
       {CrewRole::FireFighter, HandTool::Extinguisher}, {"FireFighterUsed"}, true, true},
      {"FireFighter", [](CrewRoleTest&, GameManager& g) { g.EnableAxeFireFighter(g.Drone); },
       {CrewRole::FireFighter, HandTool::Axe}, {"FireFighterUsed"}, true, true},
      {"Hose", [](CrewRoleTest&, GameManager& g) { g.EnablePipeFireFighter(g.Drone); },
       {CrewRole::Hose, HandTool::None}, {"HosePipeUsed"}, true, true},
      {"Ladder", [](CrewRoleTest&, GameManager& g) { g.EnableLadderConrols(); },
       {CrewRole::Ladder, HandTool::None}, {"TruckControlsUsed"}, true, false},
      {"RemoteTruck", [](CrewRoleTest& t, GameManager& g) { g.EnableRCTruckControls(t.rcSpawn); },
       {CrewRole::RemoteTruck, HandTool::None}, {"RCTruckControlsUsed"}, true, true},
      {"Drone", [](CrewRoleTest& t, GameManager& g) { g.EnableDrone(t.dronePoint); },
       {CrewRole::Drone, HandTool::None}, {"DroneUsed"}, true, true},
      // The ambulance has no flag and is left only at its parking point.
      {"Ambulance", [](CrewRoleTest& t, GameManager& g) { g.EnableAmbulanceControls(t.ambulanceSpawn); },
       {CrewRole::Ambulance, HandTool::None}, {}, false, false},
  };
}

TEST_F(CrewRoleTest, EachRoleIsTheOneActiveRoleUntilTheFireOutExitsReturnItToTheTruck) {
  for (const RoleCase& c : RoleCases()) {
    SCOPED_TRACE(c.name);
    GameManager& g = Load();
    DriveOff();
    EXPECT_EQ(g.Crew(), FireCrew{});
    EXPECT_EQ(Field("CrewRole"), "Truck");
    c.enter(*this, g);
    EXPECT_EQ(g.Crew(), c.crew);
    EXPECT_EQ(Field("CrewRole"), c.name);
    EXPECT_EQ(FlagsOn(), c.flags);
    EXPECT_EQ(sirenButton->gameObject().activeSelf(), !c.sirenOff);

    NonFinalFireOut();
    EXPECT_EQ(g.Crew(), c.endsAtFireOut ? FireCrew{} : c.crew);
    EXPECT_TRUE(FlagsOn().empty());
    if (c.endsAtFireOut) {
      EXPECT_TRUE(sirenButton->gameObject().activeSelf());
      EXPECT_TRUE(camera->activeSelf());
      EXPECT_FALSE(TruckKinematic());
    }
  }
}

TEST_F(CrewRoleTest, ARoleEnteredOverAnotherLeavesTheOtherFirst) {
  GameManager& g = Load();
  DriveOff();
  g.EnableLadderConrols();
  ASSERT_EQ(startButton->onClick.listenerCount(), 1u);
  ASSERT_TRUE(ladderCam->activeSelf());

  g.EnableDrone(dronePoint);
  // The ladder's exit ran: its camera and start-button listener are gone.
  EXPECT_FALSE(ladderCam->activeSelf());
  EXPECT_EQ(startButton->onClick.listenerCount(), 0u);
  EXPECT_EQ(FlagsOn(), std::vector<std::string>{"DroneUsed"});
  EXPECT_TRUE(drone->activeSelf());
  EXPECT_FALSE(camera->activeSelf());

  NonFinalFireOut();
  EXPECT_EQ(g.Crew(), FireCrew{});
  EXPECT_FALSE(drone->activeSelf());
  EXPECT_FALSE(ladderCam->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
}

TEST_F(CrewRoleTest, TheAxePhaseEndsInTheExtinguisherWithoutLeavingTheFireFighter) {
  GameManager& g = Load();
  DriveOff();
  g.EnableAxeFireFighter(dronePoint);
  ASSERT_TRUE(TruckKinematic());
  g.DisableAxeFighter();
  EXPECT_EQ(g.Crew(), (FireCrew{CrewRole::FireFighter, HandTool::Extinguisher}));
  EXPECT_EQ(Field("HandTool"), "Extinguisher");
  // The fire fighter's exit did not run: the truck still waits.
  EXPECT_TRUE(TruckKinematic());

  // Outside the fire fighter role the end of the axe phase records no role.
  NonFinalFireOut();
  g.DisableAxeFighter();
  EXPECT_EQ(g.Crew(), FireCrew{});
}

TEST_F(CrewRoleTest, TheRoleAndItsFlagsAreReadOnlyInTheFieldTable) {
  GameManager& g = Load();
  DriveOff();
  g.EnableDrone(dronePoint);
  std::vector<std::string> fields(std::begin(kFlags), std::end(kFlags));
  fields.insert(fields.end(), {"CrewRole", "HandTool"});
  for (const std::string& field : fields) {
    SCOPED_TRACE(field);
    std::string error;
    const nlohmann::json value = field == "CrewRole" ? nlohmann::json("Truck") : nlohmann::json(false);
    EXPECT_FALSE(fr::TypeRegistry::Get().SetField(g, field, value, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  }
  EXPECT_EQ(g.Crew().role, CrewRole::Drone);
}

}  // namespace
}  // namespace game::vehiclestest
