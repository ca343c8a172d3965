// The guidance behaviours on tiny worlds: the live route line's ten-corner cap, its emptying and
// its last points kept when no path is found, the full-screen map path, the spawn point's on-road
// line, the checkpoint arrow's real-time retry while the game is frozen, the arrow disabler's
// game-time retry, the fire arrow moving on to the next fire, the off-screen target's distance
// and the camera framing of a vehicle.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWalkable.h"
#include "engine/render/LineRenderer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/guidance/Arrow.h"
#include "game/guidance/ArrowDisabler.h"
#include "game/guidance/AutoFocusCamera.h"
#include "game/guidance/FireArrow.h"
#include "game/guidance/NavigationTarget.h"
#include "game/frontend/CharacterSpawn.h"
#include "game/guidance/ShortestPathHandling.h"
#include "game/guidance/Target.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/FinalDestination.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/ParkingPoint.h"
#include "tests/support/GameSandbox.h"

namespace game::test {
namespace {

class GuidanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_ = std::make_unique<GameSandbox>("fr_game_guidance_");
    Arrow::Instance.Reset();
    Target::Instance.Reset();
    world_ = std::make_unique<fr::World>();
  }
  void TearDown() override {
    world_.reset();
    Arrow::Instance.Reset();
    Target::Instance.Reset();
    sandbox_.reset();
  }
  fr::World& world() { return *world_; }

  fr::GameObject* Object(const char* name, glm::vec3 position = glm::vec3(0.0f), fr::GameObject* parent = nullptr) {
    fr::GameObject* o = world_->CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  void NavBox(glm::vec3 centre, glm::vec3 size, bool obstacle) {
    auto* w = Object(obstacle ? "wall" : "ground", centre)->AddComponent<fr::NavWalkable>();
    w->size = size;
    w->obstacle = obstacle;
  }
  // 100 × 40 m of ground crossed by `walls` walls whose gaps alternate sides: the path from
  // kFrom to kTo turns round every wall.
  void Zigzag(int walls) {
    NavBox({0.0f, -0.25f, 0.0f}, {100.0f, 0.5f, 40.0f}, false);
    for (int i = 0; i < walls; ++i) {
      const float x = -36.0f + 6.0f * static_cast<float>(i);
      NavBox({x, 1.0f, (i % 2 == 0) ? 4.0f : -4.0f}, {1.0f, 2.0f, 32.0f}, true);
    }
    fr::NavMeshSystem::Of(world()).Rebuild();
  }
  std::vector<glm::vec3> Corners() { return fr::NavMeshSystem::Of(world()).FindPath(kFrom, kTo); }

  // A route drawer at kFrom aiming at a goal at kTo, drawing with one line.
  ShortestPathHandling* Route() {
    fr::GameObject* o = Object("Navigator", kFrom);
    auto* route = o->AddComponent<ShortestPathHandling>();
    line_ = Object("Line", glm::vec3(0.0f), o)->AddComponent<fr::LineRenderer>();
    other_ = Object("Other", glm::vec3(0.0f), o)->AddComponent<fr::LineRenderer>();
    full_ = Object("FullScreen")->AddComponent<fr::LineRenderer>();
    route->lineR = {other_, line_};
    route->full_screen_line_renderer = full_;
    goal_ = Object("Goal", kTo);
    route->SetTarget(goal_);
    return route;
  }

  // A fire mission controller on a hidden object (no mission runs), registered as Instance.
  GameManager* Manager() {
    fr::GameObject* o = Object("GameManager");
    o->SetActive(false);
    auto* gm = o->AddComponent<GameManager>();
    GameManager::Instance = gm;
    return gm;
  }

  static constexpr glm::vec3 kFrom{-47.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kTo{47.0f, 0.0f, 0.0f};
  std::unique_ptr<GameSandbox> sandbox_;
  std::unique_ptr<fr::World> world_;
  fr::LineRenderer* line_ = nullptr;
  fr::LineRenderer* other_ = nullptr;
  fr::LineRenderer* full_ = nullptr;
  fr::GameObject* goal_ = nullptr;
};

// ---------------------------------------------------------------- live route line

TEST_F(GuidanceTest, TheLiveLineDrawsAtMostTheFirstTenCorners) {
  struct Case {
    int walls;
    bool capped;
  };
  for (const Case c : {Case{1, false}, Case{3, false}, Case{6, true}, Case{13, true}}) {
    SCOPED_TRACE(c.walls);
    TearDown();
    SetUp();
    Zigzag(c.walls);
    const std::vector<glm::vec3> corners = Corners();
    ASSERT_GE(corners.size(), 3u);
    EXPECT_EQ(corners.size() > 10u, c.capped) << corners.size() << " corners";
    ShortestPathHandling* route = Route();
    world().RunFrames(1);
    const size_t drawn = std::min<size_t>(corners.size(), ShortestPathHandling::kMaxCorners);
    ASSERT_EQ(line_->positionCount(), static_cast<int>(drawn));
    EXPECT_EQ(route->line_renderer_length, static_cast<int>(drawn));
    for (size_t i = 0; i < drawn; ++i) EXPECT_EQ(line_->positions()[i], corners[i]) << "corner " << i;
    EXPECT_EQ(route->n_path.size(), corners.size());
    EXPECT_EQ(other_->positionCount(), 0);  // only element 1 draws
  }
}

TEST_F(GuidanceTest, ClearingTheTargetEmptiesBothLinesInTheSameFrame) {
  Zigzag(3);
  ShortestPathHandling* route = Route();
  other_->SetPositions({{0, 0, 0}, {1, 0, 0}});
  world().RunFrames(1);
  ASSERT_GT(line_->positionCount(), 2);
  route->SetTarget(nullptr);
  route->Refresh();
  EXPECT_EQ(line_->positionCount(), 0);
  EXPECT_EQ(other_->positionCount(), 0);
  EXPECT_EQ(route->line_renderer_length, 0);
}

TEST_F(GuidanceTest, TheLiftedLiveLineStaysPutEachFrameAndKeepsItsPointsWithoutAPath) {
  Zigzag(3);
  ShortestPathHandling* route = Route();
  route->heightOffset = 0.1f;
  world().RunFrames(3);
  const std::vector<glm::vec3> before = line_->positions();
  ASSERT_GT(before.size(), 2u);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(before[i].y, Corners()[i].y + 0.1f, 1e-5f) << i;
  goal_->transform().SetPosition({500.0f, 0.0f, 500.0f});  // far off the mesh
  world().RunFrames(3);
  EXPECT_EQ(line_->positions(), before);
}

TEST_F(GuidanceTest, TheFullScreenMapDrawsEveryCornerAtItsHeightAndClosingEmptiesIt) {
  Zigzag(13);
  ShortestPathHandling* route = Route();
  const std::vector<glm::vec3> corners = Corners();
  ASSERT_GT(corners.size(), 10u);
  route->FullScreenMapPath(true);
  ASSERT_EQ(full_->positionCount(), static_cast<int>(corners.size()));
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(full_->positions()[i].x, corners[i].x);
    EXPECT_EQ(full_->positions()[i].y, ShortestPathHandling::kFullScreenHeight);
    EXPECT_EQ(full_->positions()[i].z, corners[i].z);
  }
  route->FullScreenMapPath(false);
  EXPECT_EQ(full_->positionCount(), 0);
  // No target: nothing to draw even when asked.
  route->FullScreenMapPath(true);
  route->SetTarget(nullptr);
  route->FullScreenMapPath(true);
  EXPECT_EQ(full_->positionCount(), 0);
}

// ---------------------------------------------------------------- on-road line of the spawn point

TEST_F(GuidanceTest, TheOnRoadLineDrawsThePathToTheNavigationTargetOnceAndHides) {
  Zigzag(13);
  fr::GameObject* spawn = Object("StationSpawn", kFrom);
  auto* nav = spawn->AddComponent<CharacterSpawn>();  // no mission controller yet: places nothing
  fr::GameObject* lineObject = Object("OnRoadLine", kFrom, spawn);
  nav->lineR = lineObject->AddComponent<fr::LineRenderer>();
  // No navigation target yet: an empty line.
  nav->ShowNavigation();
  EXPECT_EQ(nav->lineR->positionCount(), 0);

  Manager();
  fr::GameObject* parking = Object("ParkingPoint", kTo);
  parking->AddComponent<NavigationTarget>();
  world().RunFrames(1);
  ASSERT_EQ(GameManager::NavigationTarget.Get(), parking);
  nav->ShowNavigation();
  const std::vector<glm::vec3> corners = Corners();
  EXPECT_EQ(nav->lineR->positions(), corners);  // every corner, no cap
  EXPECT_EQ(nav->line_renderer_length, static_cast<int>(corners.size()));
  EXPECT_EQ(nav->target.Get(), parking);
  // It does not follow: moving the spawn point changes nothing until it is shown again.
  spawn->transform().SetPosition({-40.0f, 0.0f, 10.0f});
  world().RunFrames(2);
  EXPECT_EQ(nav->lineR->positions(), corners);

  nav->HideNavigation();
  EXPECT_FALSE(lineObject->activeSelf());
  nav->ShowNavigation();
  EXPECT_TRUE(lineObject->activeSelf());
}

TEST_F(GuidanceTest, ANavigationTargetWithoutAMissionControllerRegistersNothing) {
  Object("Objective")->AddComponent<NavigationTarget>();
  world().RunFrames(1);
  EXPECT_FALSE(GameManager::NavigationTarget);
}

// ---------------------------------------------------------------- arrows

TEST_F(GuidanceTest, TheArrowFindsTheChainInRealTimeEvenWhileTheGameIsFrozen) {
  world().time().timeScale = 0.0f;
  fr::GameObject* arrowObject = Object("Arrow", {0.0f, 5.0f, 0.0f});
  auto* arrow = arrowObject->AddComponent<Arrow>();
  world().RunFrames(1);
  EXPECT_EQ(Arrow::Instance.Get(), arrow);
  // The chain appears half a second after the arrow first looked.
  world().RunFor(0.5, 0.05);
  fr::GameObject* chainObject = Object("Checkpoints");
  auto* chain = chainObject->AddComponent<Checkpoints>();
  fr::GameObject* first = Object("CP1", {0.0f, 0.0f, 10.0f}, chainObject);
  fr::GameObject* second = Object("CP2", {10.0f, 0.0f, 0.0f}, chainObject);
  chain->Points = {first, second};
  world().RunFrames(1);
  ASSERT_EQ(Checkpoints::Instance.Get(), chain);
  chain->CurrentIndex = 1;
  // The next look is 2 s after the first.
  world().RunFor(1.3, 0.05);
  EXPECT_FALSE(arrow->Target) << "looked again before its 2 s";
  world().RunFor(0.3, 0.05);
  EXPECT_EQ(arrow->Target.Get(), second);
  // Frozen: no physics step has turned it yet; once the game runs it faces the point.
  EXPECT_NEAR(glm::dot(arrowObject->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
  world().time().timeScale = 1.0f;
  world().RunFor(0.1, 0.02);
  const glm::vec3 want = glm::normalize(second->transform().position() - arrowObject->transform().position());
  EXPECT_NEAR(glm::dot(arrowObject->transform().forward(), want), 1.0f, 1e-4f);

  // Reactivated, it looks again at once: the chain's current point.
  chain->CurrentIndex = 0;
  arrowObject->SetActive(false);
  arrowObject->SetActive(true);
  world().RunFrames(1);
  EXPECT_EQ(arrow->Target.Get(), first);
}

// A fire put out after the chain was driven to its end shows the next objective and then the
// arrow: it must lead there, not back to the chain's last point, which stays shown behind the truck.
TEST_F(GuidanceTest, AfterTheChainIsDrivenToItsEndTheArrowLeadsToTheObjectiveShownNext) {
  enum class Next { ParkingPoint, UsedParkingPointAndFinal, NewChain, NothingYet };
  for (Next next : {Next::ParkingPoint, Next::UsedParkingPointAndFinal, Next::NewChain, Next::NothingYet}) {
    SCOPED_TRACE(static_cast<int>(next));
    world_ = std::make_unique<fr::World>();
    Arrow::Instance.Reset();
    Checkpoints::Instance.Reset();
    fr::GameObject* chainObject = Object("Checkpoints");
    auto* chain = chainObject->AddComponent<Checkpoints>();
    chain->Points = {Object("CP1", {0, 0, 10}, chainObject), Object("CP2", {0, 0, 40}, chainObject)};
    fr::GameObject* arrowObject = Object("Arrow", {0.0f, 5.0f, 0.0f});
    auto* arrow = arrowObject->AddComponent<Arrow>();
    world().RunFrames(1);
    chain->PointReached();
    chain->PointReached();  // the last point: the chain is completed
    ASSERT_TRUE(chain->Completed());
    arrowObject->SetActive(false);  // a parking point hid it

    // What the fire showed next, in the same frame as the arrow (before either has started).
    fr::GameObject* want = nullptr;
    fr::GameObject* parking = Object("ParkingPoint2", {60, 0, 40});
    auto* point = parking->AddComponent<ParkingPoint>();
    parking->SetActive(next == Next::ParkingPoint || next == Next::UsedParkingPointAndFinal);
    if (next == Next::ParkingPoint) want = parking;
    if (next == Next::UsedParkingPointAndFinal) {
      point->isCollided = true;
      want = Object("Final", {80, 0, 0});
      want->AddComponent<FinalDestination>();
    }
    if (next == Next::NewChain) {
      fr::GameObject* second = Object("Checkpoints2");
      want = Object("L2CP1", {-30, 0, 0}, second);
      second->AddComponent<Checkpoints>()->Points = {want, Object("L2CP2", {-60, 0, 0}, second)};
    }
    arrowObject->SetActive(true);
    world().RunFrames(1);
    if (want) {
      EXPECT_EQ(arrow->Target.Get(), want);
    } else {
      // Nothing new shown: the arrow keeps looking (2 s of real time) instead of pointing back.
      EXPECT_FALSE(arrow->Target) << "still points at the chain's last point, behind the truck";
      parking->SetActive(true);
      world().RunFor(2.1, 0.05);
      EXPECT_EQ(arrow->Target.Get(), parking);
    }
  }
}

TEST_F(GuidanceTest, TheArrowDisablerWaitsForAnArrowInHalfSecondsOfGameTime) {
  fr::GameObject* disabler = Object("Disabler");
  disabler->AddComponent<ArrowDisabler>();
  world().RunFor(0.2, 0.02);
  fr::GameObject* arrowObject = Object("Arrow");
  arrowObject->AddComponent<Arrow>();
  world().RunFor(0.2, 0.02);
  EXPECT_TRUE(arrowObject->activeSelf()) << "looked again before its 0.5 s";
  world().RunFor(0.2, 0.02);
  EXPECT_FALSE(arrowObject->activeSelf());
  // At time scale 0 its wait stands still.
  arrowObject->SetActive(true);
  Arrow::Instance.Reset();
  disabler->SetActive(false);
  disabler->SetActive(true);
  world().time().timeScale = 0.0f;
  world().RunFrames(1);
  Arrow::Instance = arrowObject->GetComponent<Arrow>();
  world().RunFor(2.0, 0.05);
  EXPECT_TRUE(arrowObject->activeSelf());
  world().time().timeScale = 1.0f;
  world().RunFor(0.6, 0.02);
  EXPECT_FALSE(arrowObject->activeSelf());
}

TEST_F(GuidanceTest, TheFireArrowMovesOnToTheNextFireAndKeepsItsWayWithoutOne) {
  fr::GameObject* arrowObject = Object("FireArrow");
  auto* arrow = arrowObject->AddComponent<FireArrow>();
  world().RunFor(0.1, 0.02);  // no fire: it keeps facing forward
  EXPECT_NEAR(glm::dot(arrowObject->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
  fr::GameObject* east = Object("East", {10.0f, 0.0f, 0.0f});
  east->tag = "Fire";
  fr::GameObject* notFire = Object("Smoke", {0.0f, 0.0f, -10.0f});
  notFire->tag = "Untagged";
  world().RunFor(0.1, 0.02);
  EXPECT_EQ(arrow->ObjectToLookAt.Get(), east);
  EXPECT_NEAR(arrowObject->transform().forward().x, 1.0f, 1e-4f);
  fr::GameObject* west = Object("West", {-10.0f, 0.0f, 0.0f});
  west->tag = "Fire";
  world().RunFor(0.1, 0.02);
  EXPECT_EQ(arrow->ObjectToLookAt.Get(), east);  // it keeps the fire it has
  world().Destroy(east);
  world().RunFor(0.1, 0.02);
  EXPECT_EQ(arrow->ObjectToLookAt.Get(), west);
  EXPECT_NEAR(arrowObject->transform().forward().x, -1.0f, 1e-4f);
  world().Destroy(west);
  world().RunFor(0.1, 0.02);
  EXPECT_FALSE(arrow->ObjectToLookAt);
  EXPECT_NEAR(arrowObject->transform().forward().x, -1.0f, 1e-4f);
}

// ---------------------------------------------------------------- marker and camera framing

TEST_F(GuidanceTest, TheTargetMeasuresFromTheCameraOrFromThePlayerInFrontOfIt) {
  auto* target = Object("Fire", {0.0f, 0.0f, 20.0f})->AddComponent<Target>();
  world().RunFrames(1);
  EXPECT_EQ(Target::Instance.Get(), target);
  EXPECT_FLOAT_EQ(target->GetDistanceFromCamera(glm::vec3(0.0f), false), 20.0f);
  EXPECT_FLOAT_EQ(target->GetDistanceFromCamera(glm::vec3(0.0f), true), 9.0f);
}

TEST_F(GuidanceTest, AVehiclesCameraFocusFramesTheVehicleCameraEachTimeItShows) {
  GameManager* gm = Manager();
  fr::GameObject* rig = Object("RCCCamera");
  auto* cam = rig->AddComponent<fr::VehicleCamera>();
  gm->RCCCamera = rig;
  fr::GameObject* truck = Object("Truck");
  fr::GameObject* focusObject = Object("CameraFocus", glm::vec3(0.0f), truck);
  truck->SetActive(false);
  auto* focus = focusObject->AddComponent<AutoFocusCamera>();
  EXPECT_FLOAT_EQ(focus->Distance, 7.5f);
  EXPECT_FLOAT_EQ(focus->Height, 2.0f);
  truck->SetActive(true);
  EXPECT_FLOAT_EQ(cam->distance, 7.5f);
  EXPECT_FLOAT_EQ(cam->height, 2.0f);
  cam->SetDistanceAndHeight(3.0f, 1.0f);
  focus->Distance = 14.0f;
  focus->Height = 6.0f;
  truck->SetActive(false);
  truck->SetActive(true);
  EXPECT_FLOAT_EQ(cam->distance, 14.0f);
  EXPECT_FLOAT_EQ(cam->height, 6.0f);
  // Without a mission controller it changes nothing.
  GameManager::Instance.Reset();
  cam->SetDistanceAndHeight(3.0f, 1.0f);
  focus->AdjustCamera();
  EXPECT_FLOAT_EQ(cam->distance, 3.0f);
}

}  // namespace
}  // namespace game::test
