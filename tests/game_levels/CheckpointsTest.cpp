/*
 * Drives tagged bodies through chains of trigger points and checks three things after each move:
 * the chain's index, which points are shown and where the arrow aims. Build lays out a chain and
 * steps once, so the chain has registered itself and shown its first point before a test moves
 * anything. MoveTo then puts a body on a point, the point tells its Parent chain, and the chain
 * advances or, at its last point, aims the arrow at a parking point. The last test sets up faulty
 * chains by hand instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "game/missions/fire/CheckPoint.h"
#include "game/missions/robo/RobotParkingPoint.h"

namespace game::test {
namespace {

using fr::LogLevel;

// Stands in for the robot-mode parking point.
class RoboParkingDouble : public fr::Component, public RobotParkingPoint {};

// Fixture that keeps the points in its own list as well, so a test can read their state and
// positions without going through the chain under test.
class CheckpointsTest : public LevelsTest {
 protected:
  // A chain of `count` hidden points 10 m apart along +X, an arrow and a "Player" truck.
  void Build(int count) {
    fr::GameObject* holder = Object("Checkpoints");
    chain_ = holder->AddComponent<Checkpoints>();
    for (int i = 0; i < count; ++i) {
      fr::GameObject* point = TriggerAt("Point " + std::to_string(i), glm::vec3(10.0f * static_cast<float>(i), 0, 0), holder);
      // The link a point uses to report that it was reached; without it the point can only log an
      // error, as the last test shows.
      point->AddComponent<CheckPoint>()->Parent = chain_;
      // Hidden at the start, so a point that shows later was shown by the chain.
      point->SetActive(false);
      points_.push_back(point);
      chain_->Points.push_back(point);
    }
    arrow_ = Object("Arrow")->AddComponent<ArrowDouble>();
    truck_ = Body("Truck");
    // One frame for the chain to register and show its first point. Objects added after Build need
    // a step of their own.
    world().Step(0.02);
  }
  // "1 0 0" for the shown points.
  std::string Shown() const {
    std::string out;
    for (fr::GameObject* p : points_) out += (out.empty() ? "" : " ") + std::string(p->activeSelf() ? "1" : "0");
    return out;
  }
  glm::vec3 At(int i) const { return points_[static_cast<size_t>(i)]->transform().position(); }

  Checkpoints* chain_ = nullptr;
  std::vector<fr::GameObject*> points_;
  ArrowDouble* arrow_ = nullptr;
  fr::GameObject* truck_ = nullptr;
};

TEST_F(CheckpointsTest, TheFirstFrameRegistersTheChainAndShowsTheFirstPointOnly) {
  Build(3);
  EXPECT_EQ(Checkpoints::Instance.Get(), chain_);
  EXPECT_EQ(chain_->CurrentIndex, 0);
  EXPECT_EQ(Shown(), "1 0 0");
}

TEST_F(CheckpointsTest, ThePointsLeadInOrderAndTheArrowFollows) {
  Build(3);
  fr::GameObject* parkingObject = Object("Parking");
  auto* parking = parkingObject->AddComponent<ParkingPoint>();
  // Lets the parking point register itself, since the last checkpoint finds it through the static
  // Instance.
  world().Step(0.02);
  ASSERT_EQ(ParkingPoint::Instance.Get(), parking);

  // A hidden point further on cannot be taken early.
  MoveTo(truck_, At(2));
  EXPECT_EQ(chain_->CurrentIndex, 0);
  EXPECT_EQ(Shown(), "1 0 0");

  MoveTo(truck_, At(0));
  EXPECT_EQ(chain_->CurrentIndex, 1);
  EXPECT_EQ(Shown(), "0 1 0");
  EXPECT_EQ(arrow_->Target.Get(), points_[1]);

  MoveTo(truck_, At(1));
  EXPECT_EQ(chain_->CurrentIndex, 2);
  EXPECT_EQ(Shown(), "0 0 1");
  EXPECT_EQ(arrow_->Target.Get(), points_[2]);

  // The last point stays shown and leads on to the parking point.
  MoveTo(truck_, At(2));
  EXPECT_EQ(chain_->CurrentIndex, 2);
  EXPECT_EQ(Shown(), "0 0 1");
  EXPECT_EQ(arrow_->Target.Get(), parkingObject);

  // Entering it again only aims the arrow again.
  arrow_->Target = nullptr;
  // The truck is already inside the trigger, and only entering counts, so it has to leave before
  // it can arrive again.
  MoveTo(truck_, glm::vec3(0, 0, -100));
  MoveTo(truck_, At(2));
  EXPECT_EQ(chain_->CurrentIndex, 2);
  EXPECT_EQ(Shown(), "0 0 1");
  EXPECT_EQ(arrow_->Target.Get(), parkingObject);
}

TEST_F(CheckpointsTest, TheLastPointLeadsToTheRobotParkingPointWhenThereIsNoFireParkingPoint) {
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  // The registry is shared by the whole process, so the type may already be there when the test
  // runs more than once.
  if (!reg.Find<RoboParkingDouble>()) reg.Register<RoboParkingDouble>("RoboModeParkingPoint");
  Build(2);
  fr::GameObject* robo = Object("RoboParking");
  robo->AddComponent<RoboParkingDouble>();
  MoveTo(truck_, At(0));
  MoveTo(truck_, At(1));
  EXPECT_EQ(arrow_->Target.Get(), robo);
}

// Neither an untagged body nor one with the robot's tag moves the chain on, though both stand
// right on the shown point.
TEST_F(CheckpointsTest, OnlyPlayerObjectsMoveTheChain) {
  Build(2);
  fr::GameObject* traffic = Body("Traffic", "Untagged");
  MoveTo(traffic, At(0));
  EXPECT_EQ(chain_->CurrentIndex, 0);
  EXPECT_EQ(Shown(), "1 0");
  fr::GameObject* robot = Body("Robot", Constants::RoboTag);
  MoveTo(robot, At(0));
  EXPECT_EQ(chain_->CurrentIndex, 0);
}

TEST_F(CheckpointsTest, WithoutAnArrowThePointsStillLead) {
  Build(2);
  world().Destroy(&arrow_->gameObject());
  world().Step(0.02);
  MoveTo(truck_, At(0));
  EXPECT_EQ(Shown(), "0 1");
  // The last point has neither an arrow to turn nor a parking point to aim at, and must simply
  // stay shown.
  MoveTo(truck_, At(1));
  EXPECT_EQ(Shown(), "0 1");
}

TEST_F(CheckpointsTest, BadChainsAreReportedWithoutACrash) {
  fr::LogCapture cap;
  // A chain with no points at all. Its complaint comes on the first frame, while the point without
  // a chain complains only when it is reached.
  auto* empty = Object("Empty")->AddComponent<Checkpoints>();
  fr::GameObject* orphan = TriggerAt("Orphan", glm::vec3(50, 0, 0));
  orphan->AddComponent<CheckPoint>();
  fr::GameObject* truck = Body("Truck");
  world().Step(0.02);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Checkpoints Empty Has No Points!!!"));
  MoveTo(truck, glm::vec3(50, 0, 0));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Parent Not Assigned in CheckPoint Orphan!!!"));
  // Called directly, since an empty chain has no point that could do it. The index must stay at 0
  // and not run past the empty list.
  empty->PointReached();  // nothing to advance, nothing to aim at
  EXPECT_EQ(empty->CurrentIndex, 0);
}

}  // namespace
}  // namespace game::test
