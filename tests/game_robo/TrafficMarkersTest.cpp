// Traffic by device memory and level, and the small marker components of the robot levels.
#include "tests/game_robo/RoboTestSupport.h"

#include "engine/render/MeshRenderer.h"
#include "engine/traffic/TrafficCar.h"
#include "game/missions/robo/combat/CarControl.h"
#include "game/missions/robo/combat/Respawner.h"
#include "game/missions/robo/combat/TrafficeHandler.h"
#include "game/missions/robo/combat/Waypoint.h"

namespace game::test {
namespace {

// Checks which devices and levels keep their traffic, and what three small components do to their
// objects. The traffic test rebuilds the fixture for each table row and sees whether the listed
// cars survive a short run. The marker test puts its components in one world and checks a
// renderer, a found component and a position.
TEST_F(RoboTest, TrafficRunsFromTheFifthLevelOnlyOnDevicesWithMoreThan3000MB) {
  struct Case {
    int memoryMB;
    int level;
    bool traffic;
  };
  // Both conditions must hold: 3000 MB fails even at level 9, 3001 MB passes at level 4, and 4096
  // MB fails at level 3, since levels count from zero.
  const Case cases[] = {{3000, 0, false}, {3000, 4, false}, {3000, 9, false}, {4096, 3, false},
                        {4096, 4, true},  {4096, 9, true},  {3001, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.memoryMB) + " MB, level " + std::to_string(c.level));
    // Tearing down first keeps the calls paired with the ones the test framework makes around the
    // body.
    TearDown();
    SetUp();
    fr::Device::SetMemoryMB(c.memoryMB);
    Constants::CurrentLevel = c.level;
    fr::GameObject* car = Object("Car");
    fr::GameObject* bus = Object("Bus");
    bus->SetActive(false);
    Object("Traffic")->AddComponent<TrafficeHandler>()->TrafficObjects = {car, bus, nullptr};
    // Taken before the run, because the raw pointers may dangle after it.
    fr::Ref<fr::GameObject> carRef(car), busRef(bus);
    Run(0.04);
    ASSERT_EQ(static_cast<bool>(carRef), c.traffic);
    ASSERT_EQ(static_cast<bool>(busRef), c.traffic);
    if (c.traffic) EXPECT_TRUE(bus->activeSelf());
  }
}

TEST_F(RoboTest, MarkersHideTheirRendererMoveUpWhenDeactivatedAndFindTheirCar) {
  fr::GameObject* marker = Object("Waypoint");
  auto* renderer = marker->AddComponent<fr::MeshRenderer>();
  marker->AddComponent<Waypoint>();
  Object("Bare Waypoint")->AddComponent<Waypoint>();  // without a renderer: nothing to hide

  fr::GameObject* crate = Object("Crate", {2.0f, 0.0f, 0.0f});
  crate->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // its up axis points along -x
  crate->AddComponent<Respawner>();

  fr::GameObject* car = Object("Car");
  auto* mover = car->AddComponent<fr::TrafficCar>();
  auto* control = car->AddComponent<CarControl>();
  Run(0.02);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(control->carMover.Get(), mover);

  // Up is -x here, so one unit up takes x from 2 to 1.
  crate->SetActive(false);
  EXPECT_NEAR(glm::length(crate->transform().position() - glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace game::test
