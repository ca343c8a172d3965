// Timed sequences: waits in game and real time, frames, conditions, nesting and their end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Checks when timed sequences resume and what ends them. Runner supplies small coroutines that log
// a word before or after a wait; a test starts them with StartSequence, advances the world by
// seconds or frames, and compares the log. A coroutine's body runs up to its first wait inside
// StartSequence, and later parts run as the world steps. Sequences belong to the component that
// started them, so several tests end them through the object and then expect the scheduler to be
// empty.
class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  Sequence GameWait(double s) {
    // Logged before the first wait, so it shows that the body has begun without a frame having
    // passed.
    log.push_back("begin");
    co_await Wait(s);
    log.push_back("game");
  }
  Sequence RealWait(double s) {
    co_await WaitRealtime(s);
    log.push_back("real");
  }
  Sequence Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame();
      log.push_back("frame" + std::to_string(time().frameCount));
    }
  }
  Sequence Until() {
    // The condition reads the member through this each time it is evaluated, so a test can release
    // the wait by setting flag between frames.
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
  Sequence Inner() {
    log.push_back("inner-begin");
    co_await Wait(0.5);
    log.push_back("inner-end");
  }
  Sequence Outer() {
    // Awaiting another sequence holds this one until the inner one has finished, including its own
    // waits.
    co_await Inner();
    log.push_back("outer-end");
  }
  Sequence EndFrame() {
    co_await EndOfFrame();
    log.push_back("end-of-frame");
  }
};

struct SequenceTest : ::testing::Test {
  World world;
  // Needs world to be declared above it, because members are initialized in declaration order.
  Runner* runner = world.CreateObject("runner")->AddComponent<Runner>();
};

TEST_F(SequenceTest, GameTimeWaitRunsUntilFirstWaitThenResumes) {
  runner->StartSequence(runner->GameWait(1.0));
  EXPECT_EQ(runner->log, std::vector<std::string>{"begin"});
  // 0.95 s is short of the 1 s wait; the next 0.1 s brings the total to 1.05 and past it.
  world.RunFor(0.95);
  EXPECT_EQ(runner->log.size(), 1u);
  world.RunFor(0.1);
  EXPECT_EQ(runner->log.back(), "game");
  EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(SequenceTest, TimeScaleZeroStopsGameWaitsButNotRealWaits) {
  runner->StartSequence(runner->GameWait(0.5));
  runner->StartSequence(runner->RealWait(0.5));
  world.time().timeScale = 0.0f;
  world.RunFor(2.0);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "real"}));
  EXPECT_DOUBLE_EQ(world.time().time, 0.0);
  // Real time is a sum of many frame lengths, so it is compared with a tolerance, while game time
  // at scale zero stays exactly 0.
  EXPECT_NEAR(world.time().realtimeSinceStartup, 2.0, 1e-9);
  world.time().timeScale = 1.0f;
  // None of the game wait had elapsed, so its full 0.5 s still has to pass.
  world.RunFor(0.6);
  EXPECT_EQ(runner->log.back(), "game");
}

TEST_F(SequenceTest, TimeScaleStretchesGameWaits) {
  world.time().timeScale = 0.5f;
  runner->StartSequence(runner->GameWait(1.0));
  // At half speed 1.9 real seconds make 0.95 game seconds; 0.2 more make 1.05.
  world.RunFor(1.9);
  EXPECT_EQ(runner->log.size(), 1u);
  world.RunFor(0.2);
  EXPECT_EQ(runner->log.back(), "game");
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
  world.Step(0.016);  // frame 0 done
  runner->StartSequence(runner->Frames());
  world.RunFrames(3);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(SequenceTest, WaitUntilAndEndOfFrame) {
  runner->StartSequence(runner->Until());
  runner->StartSequence(runner->EndFrame());
  world.RunFrames(3);
  // Three frames pass but the end-of-frame word appears once, and the condition stays unmet while
  // flag is false.
  EXPECT_EQ(runner->log, std::vector<std::string>{"end-of-frame"});
  runner->flag = true;
  world.Step(0.016);
  EXPECT_EQ(runner->log.back(), "until");
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndFirst) {
  runner->StartSequence(runner->Outer());
  world.RunFor(0.4);
  EXPECT_EQ(runner->log, std::vector<std::string>{"inner-begin"});
  // At 0.6 s the inner wait of 0.5 s is over, and the outer sequence continues in the same run.
  world.RunFor(0.2);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"inner-begin", "inner-end", "outer-end"}));
}

TEST_F(SequenceTest, DeactivationAndDestructionEndSequences) {
  struct Case {
    const char* name;
    // A plain function pointer suffices because the case lambdas capture nothing.
    void (*end)(World&, Runner&);
  };
  const Case cases[] = {
      {"deactivate", [](World&, Runner& r) { r.gameObject().SetActive(false); }},
      {"deactivate parent",
       [](World& w, Runner& r) {
         GameObject* p = w.CreateObject("parent");
         r.transform().SetParent(&p->transform());
         p->SetActive(false);
       }},
      {"destroy", [](World& w, Runner& r) { w.Destroy(&r.gameObject()); }},
      {"stop all", [](World&, Runner& r) { r.StopAllSequences(); }},
  };
  for (const Case& c : cases) {
    // Each case gets its own world, so the running count covers just the two sequences started
    // here.
    World w;
    Runner* r = w.CreateObject("r")->AddComponent<Runner>();
    const Ref<Runner> alive(r);  // the raw pointer dangles once "destroy" has run
    r->StartSequence(r->GameWait(0.5));
    r->StartSequence(r->Outer());
    // Both sequences are inside their first wait at this point, so their closing words must never
    // be logged.
    c.end(w, *r);
    w.RunFor(1.0);
    EXPECT_EQ(w.scheduler().RunningCount(), 0u) << c.name;
    EXPECT_EQ(!alive, std::string(c.name) == "destroy") << c.name;
    if (alive) {
      EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "inner-begin"})) << c.name;
      // Reactivating does not bring ended sequences back.
      r->gameObject().SetActive(true);
      w.RunFor(1.0);
      EXPECT_EQ(r->log.size(), 2u) << c.name;
    }
  }
}

TEST_F(SequenceTest, DisablingComponentKeepsSequencesRunning) {
  runner->StartSequence(runner->GameWait(0.2));
  // Disabling the component is not the same as deactivating its object: the latter ends sequences,
  // this doesn't.
  runner->SetEnabled(false);
  world.RunFor(0.3);
  EXPECT_EQ(runner->log.back(), "game");
}

TEST_F(SequenceTest, StartOnInactiveObjectLogsAndDoesNothing) {
  LogCapture cap;
  runner->gameObject().SetActive(false);
  SequenceId id = runner->StartSequence(runner->GameWait(0.1));
  EXPECT_FALSE(world.scheduler().IsRunning(id));
  // Not even "begin" is logged, so the body of a refused sequence never starts.
  EXPECT_TRUE(runner->log.empty());
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Sequence couldn't be started because the object runner is inactive!"));
}

TEST_F(SequenceTest, InvokeAndInvokeRepeating) {
  int once = 0, repeated = 0;
  runner->Invoke([&] { ++once; }, 0.5);
  // The first number is the delay to the first call, the second the gap between calls.
  SequenceId rep = runner->InvokeRepeating([&] { ++repeated; }, 0.1, 0.2);
  world.RunFor(1.0);  // calls at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 5);
  runner->StopSequence(rep);
  // Without the stop, this second would bring five more calls, from 1.1 to 1.9.
  world.RunFor(1.0);
  EXPECT_EQ(repeated, 5);
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnObjectEndsSafely) {
  struct Self : Component {
    int after = 0;
    Sequence Run() {
      co_await Wait(0.1);
      // This ends the sequence from inside its own running body, so the coroutine must stay alive
      // until it reaches its next wait.
      gameObject().SetActive(false);
      ++after;  // still runs until the next wait
      co_await Wait(0.1);
      ++after;
    }
  };
  Self* s = world.CreateObject("self")->AddComponent<Self>();
  s->StartSequence(s->Run());
  world.RunFor(1.0);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

}  // namespace
}  // namespace fr
