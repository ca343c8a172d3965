// Crowd agents: reaching destinations, stop and resume, the speed limit, determinism, warps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/nav/NavTestScene.h"

namespace fr {
namespace {

// Notes the object's position at every fixed step (before the crowd moves it).
class StepRecorder : public Component {
 public:
  StepRecorder() { WantPhysicsStep(); }
  void OnPhysicsStep() override { positions.push_back(transform().position()); }
  std::vector<glm::vec3> positions;
};

// Leaves height out, since an agent on the mesh need not stand at exactly the height of its goal.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A ground 30 m square with the wall in the middle.
struct AgentScene {
  // With meshFirst false the agent is enabled while there is no mesh yet, and it has to join when
  // the build at the end makes one.
  explicit AgentScene(glm::vec3 start = {-6.0f, 0.0f, 0.0f}, bool meshFirst = true) {
    navtest::AddGround(world, 30.0f);
    navtest::AddWall(world);
    if (meshFirst) nav.Rebuild();
    object = world.CreateObject("walker");
    object->transform().SetPosition(start);
    agent = object->AddComponent<NavAgent>();
    recorder = object->AddComponent<StepRecorder>();
    if (!meshFirst) nav.Rebuild();
  }
  // Steps frames until the agent arrived or `seconds` passed; true when it arrived.
  bool RunUntilArrived(double seconds, double frame = 1.0 / 60.0) {
    for (double t = 0.0; t < seconds; t += frame) {
      world.Step(frame);
      // Returns at the first frame of arrival, when the agent may still have some speed left.
      // Tests that need it at rest run the world on afterwards.
      if (agent->arrived()) return true;
    }
    return agent->arrived();
  }
  // Must stay declared before nav, whose initialiser uses it. Both are ready before the
  // constructor body runs, although they stand below it.
  World world;
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  GameObject* object = nullptr;
  NavAgent* agent = nullptr;
  StepRecorder* recorder = nullptr;
};

// Sends its agent to `goal` before its first frame, as scene scripts do.
class GoTo : public Component {
 public:
  // Needs a NavAgent on the same object. The answer is kept so that the test can check it once the
  // scene has run.
  void OnStart() override { accepted = gameObject().GetComponent<NavAgent>()->SetDestination(goal); }
  glm::vec3 goal{0.0f};
  bool accepted = false;
};

TEST(NavAgentTest, AgentsOfALoadedSceneWalkFromTheirFirstFrame) {
  World world;
  world.RegisterScene("yard", SceneFromFunction([](World& w) {
                        navtest::AddGround(w, 30.0f);
                        GameObject* o = w.CreateObject("walker");  // made before the wall
                        o->transform().SetPosition({-6.0f, 0.0f, 0.0f});
                        o->AddComponent<NavAgent>();
                        // The goal is set after AddComponent returns, which works because OnStart
                        // runs later and not inside that call.
                        o->AddComponent<GoTo>()->goal = glm::vec3(6.0f, 0.0f, 0.0f);
                        navtest::AddWall(w);
                      }));
  world.LoadScene("yard");
  // One fixed step is enough for the mesh to be built and the agent to stand on it; nothing here
  // calls Rebuild.
  world.Step(0.02);
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  // A build made when the walker appeared would have lacked the wall and needed a second one.
  EXPECT_EQ(nav.buildCount(), 1);  // one build, with the whole scene
  GameObject* walker = world.Find("walker");
  NavAgent* agent = walker->GetComponent<NavAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  world.RunFor(15.0);
  EXPECT_TRUE(walker->GetComponent<GoTo>()->accepted);
  EXPECT_TRUE(agent->arrived());
  EXPECT_LT(Flat(walker->transform().position(), {6.0f, 0.0f, 0.0f}), 0.1f);
}

TEST(NavAgentTest, ReachesItsDestinationAroundTheWall) {
  for (bool meshFirst : {true, false}) {  // an agent enabled before the mesh joins once it exists
    AgentScene s({-6.0f, 0.0f, 0.0f}, meshFirst);
    const glm::vec3 goal(6.0f, 0.0f, 0.0f);
    ASSERT_TRUE(s.agent->SetDestination(goal)) << meshFirst;
    EXPECT_TRUE(s.agent->hasPath());
    // The path may be worked out over several steps, so the distance is read once it is no longer
    // pending.
    s.world.RunFor(0.2);
    EXPECT_FALSE(s.agent->pathPending());
    // The wall ends at z = -6 and 6, so the way round is about 8.1 + 1 + 8.1 = 17 m. The bound of
    // 14 leaves room for what was walked in 0.2 s.
    EXPECT_GT(s.agent->remainingDistance(), 14.0f);  // around the wall, not the 12 m straight line
    ASSERT_TRUE(s.RunUntilArrived(20.0)) << meshFirst;
    EXPECT_FALSE(s.agent->hasPath());
    EXPECT_EQ(s.agent->remainingDistance(), 0.0f);
    EXPECT_LT(Flat(s.object->transform().position(), goal), 0.1f);
    // Looks at the position of each fixed step, so a short cut through the wall in the middle of
    // the walk is caught too.
    for (const glm::vec3& p : s.recorder->positions)
      ASSERT_FALSE(p.x > -0.5f && p.x < 0.5f && p.z > -6.0f && p.z < 6.0f) << "walked through the wall";
    // Runs on after arrival to show that the agent settles and does not drift off its goal.
    s.world.RunFor(1.0);
    EXPECT_LT(glm::length(s.agent->velocity()), 0.05f);
    EXPECT_LT(Flat(s.object->transform().position(), goal), 0.1f);
  }
}

TEST(NavAgentTest, StopHaltsAndResumeContinues) {
  AgentScene s({-8.0f, 0.0f, -10.0f});
  const glm::vec3 goal(8.0f, 0.0f, -10.0f);
  ASSERT_TRUE(s.agent->SetDestination(goal));
  s.world.RunFor(1.5);
  const float before = s.object->transform().position().x;
  EXPECT_GT(before, -6.0f);

  s.agent->Stop();
  EXPECT_TRUE(s.agent->isStopped());
  s.world.RunFor(1.0);  // brakes within speed / acceleration = 0.44 s
  // Taken after the braking is over, so the next two seconds must show no movement at all.
  const glm::vec3 held = s.object->transform().position();
  s.world.RunFor(2.0);
  EXPECT_LT(glm::length(s.object->transform().position() - held), 1e-3f);
  EXPECT_LT(glm::length(s.agent->velocity()), 1e-3f);
  // Stopping keeps the path and its remaining distance, and it does not count as arriving.
  EXPECT_TRUE(s.agent->hasPath());
  EXPECT_FALSE(s.agent->arrived());
  EXPECT_GT(s.agent->remainingDistance(), 5.0f);

  // A new destination while stopped is kept, not followed, until Resume.
  const glm::vec3 other(8.0f, 0.0f, -12.0f);
  ASSERT_TRUE(s.agent->SetDestination(other));
  s.world.RunFor(1.0);
  EXPECT_LT(glm::length(s.object->transform().position() - held), 1e-3f);

  s.agent->Resume();
  EXPECT_FALSE(s.agent->isStopped());
  ASSERT_TRUE(s.RunUntilArrived(10.0));
  EXPECT_LT(Flat(s.object->transform().position(), other), 0.1f);
}

TEST(NavAgentTest, SpeedLimitsEveryStep) {
  // Speed 0 is a real case: the step limit becomes 0, and both bounds below then hold only for an
  // agent that stands still.
  for (float speed : {0.0f, 1.0f, 2.5f, 5.0f}) {
    AgentScene s({-12.0f, 0.0f, -12.0f});
    s.agent->speed = speed;
    ASSERT_TRUE(s.agent->SetDestination({12.0f, 0.0f, -12.0f}));
    s.world.RunFor(4.0);
    const auto& pos = s.recorder->positions;
    // Four seconds of 0.02 s steps give about 200 positions. The check makes sure that there are
    // enough to compare.
    ASSERT_GT(pos.size(), 150u);
    float maxStep = 0.0f;
    for (size_t i = 1; i < pos.size(); ++i) maxStep = std::max(maxStep, Flat(pos[i], pos[i - 1]));
    const float perStep = speed * 0.02f;
    // At 5 m/s a step is at most 0.1 m. The factor allows for rounding, and the small constant is
    // needed at speed 0, where a factor gives no slack.
    EXPECT_LE(maxStep, perStep * 1.001f + 1e-5f) << speed;
    EXPECT_GE(maxStep, perStep * 0.95f) << speed;  // it does reach its top speed
    // The goal is 24 m away and the fastest agent covers at most 20 m in 4 s, so none can have
    // arrived.
    EXPECT_TRUE(s.agent->hasPath()) << speed;
  }
}

TEST(NavAgentTest, SpeedChangedOnTheWayAppliesAtTheNextStep) {
  AgentScene s({-8.0f, 0.0f, -10.0f});
  ASSERT_TRUE(s.agent->SetDestination({8.0f, 0.0f, -10.0f}));
  s.world.RunFor(1.0);
  s.agent->speed = 0.0f;
  // Lets the agent brake within the 0.1 s below. With the default acceleration it would still be
  // slowing down when its position is noted.
  s.agent->acceleration = 1000.0f;
  s.world.RunFor(0.1);
  const glm::vec3 held = s.object->transform().position();
  s.world.RunFor(1.0);
  EXPECT_LT(glm::length(s.object->transform().position() - held), 1e-3f);
  EXPECT_TRUE(s.agent->hasPath());
}

TEST(NavAgentTest, MotionDoesNotDependOnTheFrameRate) {
  std::vector<glm::vec3> finals;
  // The frames hold two fixed steps, half a step and exactly one step. The 0.02 s run comes last
  // and is compared with the first like the other.
  for (double frame : {0.04, 0.01, 0.02}) {
    AgentScene s;
    ASSERT_TRUE(s.agent->SetDestination({6.0f, 0.0f, 2.0f}));
    while (std::lround(s.world.time().fixedTime / 0.02) < 150) s.world.Step(frame);
    // All runs must have made the same 150 steps, or their positions could not be compared. The
    // count is even, so frames of two steps land on it exactly, and rounding absorbs the error in
    // the summed time.
    ASSERT_EQ(std::lround(s.world.time().fixedTime / 0.02), 150);
    finals.push_back(s.object->transform().position());
  }
  // Compared exactly and not within a tolerance: the same number of steps must give the same
  // position to the last bit.
  EXPECT_EQ(finals[0], finals[1]);
  EXPECT_EQ(finals[0], finals[2]);
}

TEST(NavAgentTest, MovingTheObjectWarpsTheAgent) {
  AgentScene s({-8.0f, 0.0f, -10.0f});
  const glm::vec3 goal(8.0f, 0.0f, -10.0f);
  ASSERT_TRUE(s.agent->SetDestination(goal));
  s.world.RunFor(0.5);
  // Written straight to the transform, without Warp. The agent has to notice this and carry on
  // from there, or the next step would pull the object back.
  s.object->transform().SetPosition({4.0f, 0.0f, -10.0f});
  s.world.Step(0.02);
  EXPECT_GT(s.object->transform().position().x, 3.9f);  // continued from where it was put
  // The destination survives the move; the remaining 4 m are walked without a new SetDestination.
  ASSERT_TRUE(s.RunUntilArrived(5.0));
  EXPECT_LT(Flat(s.object->transform().position(), goal), 0.1f);

  // The point is 3 m above the ground and is brought down onto the mesh, with x and z unchanged. A
  // point far outside the ground has no mesh near it and is refused.
  EXPECT_TRUE(s.agent->Warp({-4.0f, 3.0f, 4.0f}));
  EXPECT_LT(Flat(s.object->transform().position(), {-4.0f, 0.0f, 4.0f}), 1e-3f);
  EXPECT_NEAR(s.object->transform().position().y, 0.0f, 0.3f);
  EXPECT_FALSE(s.agent->Warp({100.0f, 0.0f, 0.0f}));
}

TEST(NavAgentTest, DestinationsOffTheMeshAreRefused) {
  AgentScene s;
  EXPECT_FALSE(s.agent->SetDestination({100.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(s.agent->hasPath());
  // Inside the ground's outline but 40 m up: the search for a nearby mesh point is limited in
  // height as well.
  EXPECT_FALSE(s.agent->SetDestination({0.0f, 40.0f, 0.0f}));

  World empty;  // no mesh at all
  NavAgent* a = empty.CreateObject("lost")->AddComponent<NavAgent>();
  EXPECT_FALSE(a->SetDestination({1.0f, 0.0f, 1.0f}));
  EXPECT_FALSE(a->isOnNavMesh());
  // Stepping an agent without a mesh must leave its object where it is.
  empty.RunFor(0.1);
  EXPECT_EQ(a->transform().position(), glm::vec3(0.0f));
}

TEST(NavAgentTest, UnreachableDestinationEndsAtTheNearestPointWithoutArriving) {
  AgentScene s({-6.0f, 0.0f, 0.0f});
  // The island spans x = 27 to 33 and the ground ends at 15, so both have mesh but a 12 m gap
  // parts them. Its top is at height 0, level with the ground.
  navtest::AddBox(s.world, "island", {30.0f, -0.25f, 0.0f}, {6.0f, 0.5f, 6.0f}, false);
  ASSERT_EQ(s.nav.Rebuild(), NavBuildOutcome::Built);
  // Accepted, because the goal itself lies on the mesh; that no way leads there does not make the
  // call fail.
  ASSERT_TRUE(s.agent->SetDestination({30.0f, 0.0f, 0.0f}));
  s.world.RunFor(12.0);
  EXPECT_FALSE(s.agent->arrived());
  // Code that waits for arrived() alone would never finish here. The path ending without an
  // arrival is the sign that the goal was not reached.
  EXPECT_FALSE(s.agent->hasPath());
  EXPECT_GT(s.object->transform().position().x, 13.5f);  // at the ground's east edge (x = 15 - radius)
}

TEST(NavAgentTest, AgentsLeaveTheCrowdWhenDisabledAndRejoinANewMesh) {
  AgentScene s;
  NavCrowd& crowd = s.nav.crowd();
  EXPECT_EQ(crowd.crowdCount(), 1);
  s.object->SetActive(false);
  EXPECT_EQ(crowd.agentCount(), 0);
  s.object->SetActive(true);
  EXPECT_EQ(crowd.crowdCount(), 1);

  ASSERT_TRUE(s.agent->SetDestination({6.0f, 0.0f, 0.0f}));
  s.world.RunFor(1.0);
  // Hiding the wall changes nothing until the rebuild below, which replaces the mesh under a
  // walking agent.
  s.world.Find("wall")->SetActive(false);  // a new mesh while on the way
  ASSERT_EQ(s.nav.Rebuild(), NavBuildOutcome::Built);
  EXPECT_EQ(crowd.crowdCount(), 1);
  // The agent is back in the crowd with its destination kept, so it needs no new order to finish
  // its walk.
  EXPECT_TRUE(s.agent->hasPath());
  ASSERT_TRUE(s.RunUntilArrived(10.0));

  s.world.Destroy(s.object);
  s.world.Step(0.02);
  EXPECT_EQ(crowd.agentCount(), 0);
}

TEST(NavAgentTest, ManyAgentsGrowTheCrowdAndAllArrive) {
  World world;
  navtest::AddGround(world, 40.0f);
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  NavMeshSettings settings;
  settings.maxAgents = 4;  // forces the crowd to grow
  nav.SetSettings(settings);
  ASSERT_EQ(nav.Rebuild(), NavBuildOutcome::Built);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 12; ++i) {
    GameObject* o = world.CreateObject("a" + std::to_string(i));
    // Starts are 2 m apart from z = -11 to 11, and each goal has the opposite z: the first agent
    // goes from -11 to 11. All the straight lines therefore meet at the origin.
    o->transform().SetPosition({-15.0f, 0.0f, -11.0f + 2.0f * static_cast<float>(i)});
    agents.push_back(o->AddComponent<NavAgent>());
    // The first agents have their destinations before the crowd grows past 4, so growing must
    // carry those over.
    ASSERT_TRUE(agents.back()->SetDestination({15.0f, 0.0f, 11.0f - 2.0f * static_cast<float>(i)}));
  }
  EXPECT_EQ(nav.crowd().crowdCount(), 12);
  world.RunFor(25.0);  // they all cross the middle at once
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(agents[i]->arrived()) << i;
    const glm::vec3 goal(15.0f, 0.0f, 11.0f - 2.0f * static_cast<float>(i));
    // The tolerance is the agent's own radius, wider in meaning than a fixed distance, as agents
    // make way for each other in the crowd.
    EXPECT_LT(Flat(agents[i]->transform().position(), goal), agents[i]->radius) << i;
  }
}

}  // namespace
}  // namespace fr
