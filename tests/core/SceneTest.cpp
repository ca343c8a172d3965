// Scene registry, synchronous and asynchronous loads, persistent objects, and clocks.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Drives a World frame by frame and checks what scene loads, clocks, random numbers and fixed
// steps leave behind. The scene tests share a fixture that registers two scenes and points this
// global at its own journal; Marker components then append "object.hook" lines to it, so a test
// can compare the order of hooks across a scene switch. Loads are requested first and take effect
// in a later step, which is why each check follows a Step or RunFrames. The clock, random and time
// tests use no fixture.
std::vector<std::string>* gEvents = nullptr;

struct Marker : Component {
  void OnCreate() override { Note("create"); }
  void OnStart() override { Note("start"); }
  void OnDestroy() override { Note("destroy"); }
  void Note(const char* what) {
    // The pointer is null once the fixture's destructor body has run, so hooks called while the
    // world is torn down write nothing.
    if (gEvents) gEvents->push_back(gameObject().name + "." + what);
  }
};

// Builds `count` objects, `perStep` per step, so an asynchronous load takes several frames.
class CountingBuild : public SceneBuild {
 public:
  CountingBuild(std::string prefix, int count, int perStep) : prefix_(std::move(prefix)), count_(count), perStep_(perStep) {}
  // Returns true on the call that makes the last object. With 10 objects and 2 per step, made_
  // goes 2, 4, 6, 8, 10 and the fifth call reports the end.
  bool Step(World& world) override {
    // made_ lives across calls while i starts over, so the object numbers continue where the last
    // step stopped. The second test stops a final step from overshooting count_.
    for (int i = 0; i < perStep_ && made_ < count_; ++i, ++made_)
      world.CreateObject(prefix_ + std::to_string(made_))->AddComponent<Marker>();
    return made_ == count_;
  }
  // After three steps of the Level build this is 6 / 10 = 0.6. count_ must be above zero, since it
  // is the divisor.
  float Progress() const override { return static_cast<float>(made_) / static_cast<float>(count_); }

 private:
  std::string prefix_;
  int count_, perStep_, made_ = 0;
};

struct SceneTest : ::testing::Test {
  SceneTest() {
    gEvents = &events;
    // Registration order sets the build index: Menu gets 0 and Level gets 1, and tests below load
    // and compare by those numbers.
    world.RegisterScene("Menu", SceneFromFunction([](World& w) { w.CreateObject("menu")->AddComponent<Marker>(); }));
    // The factory makes a new build on each call, so made_ starts at 0 again; a finished build
    // would have nothing left to create.
    world.RegisterScene("Level", [] { return std::make_unique<CountingBuild>("obj", 10, 2); });
  }
  ~SceneTest() override { gEvents = nullptr; }
  // Declared before world so that it is destroyed after it.
  std::vector<std::string> events;
  World world;
};

TEST_F(SceneTest, RegistryKeepsBuildIndices) {
  EXPECT_EQ(world.SceneCount(), 2);
  EXPECT_EQ(world.SceneNameAt(0), "Menu");
  EXPECT_EQ(world.SceneNameAt(1), "Level");
  // An index past the last scene gives an empty name instead of failing.
  EXPECT_EQ(world.SceneNameAt(2), "");
}

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
  world.LoadScene("Menu");
  // LoadScene has only queued the request here; the object appears during the next Step.
  EXPECT_EQ(world.Find("menu"), nullptr);
  world.Step(0.016);
  ASSERT_NE(world.Find("menu"), nullptr);
  EXPECT_EQ(world.activeSceneName(), "Menu");
  EXPECT_EQ(world.activeSceneBuildIndex(), 0);

  GameObject* keeper = world.CreateObject("keeper");
  keeper->AddComponent<Marker>();
  world.CreateObject("child", keeper);
  // Marking the parent is enough: the child is kept along with it, as the "keeper/child" lookup
  // below confirms.
  world.DontDestroyOnLoad(keeper);
  Ref<GameObject> menu = world.Find("menu");
  world.Step(0.016);
  // Emptying the journal here makes index 0 the first hook that runs after this point, which the
  // last two checks rely on.
  events.clear();

  world.LoadScene(1);
  world.Step(0.016);
  // A Ref turns false when its object is destroyed, so it can be tested after the switch where a
  // raw pointer could not.
  EXPECT_FALSE(menu);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_NE(world.Find("keeper/child"), nullptr);
  EXPECT_TRUE(keeper->persistent());
  // obj9 is the tenth and last object. A plain load runs all five build steps within one frame.
  EXPECT_NE(world.Find("obj9"), nullptr);
  // The old scene is gone before any component of the new one is created.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "menu.destroy");
  EXPECT_EQ(events[1], "obj0.create");
}

TEST_F(SceneTest, ReloadBuildsTheSceneAfresh) {
  world.LoadScene("Menu");
  world.Step(0.016);
  Ref<GameObject> first = world.Find("menu");
  world.ReloadScene();
  world.Step(0.016);
  // The new scene has an object of the same name, so the name alone can't show a rebuild; the dead
  // Ref does.
  EXPECT_FALSE(first);
  EXPECT_NE(world.Find("menu"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
  world.LoadScene("Menu");
  world.Step(0.016);
  LogCapture cap;
  world.LoadScene("Nowhere");
  EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
  world.Step(0.016);
  // The plain and the asynchronous request each log once, hence two.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Scene Nowhere is not registered!"), 2);
  EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  world.LoadScene("Menu");
  world.Step(0.016);
  auto op = world.LoadSceneAsync("Level");
  ASSERT_NE(op, nullptr);
  // Must be cleared before the first step, or the load could activate by itself once the build is
  // done.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  // Eight frames leave room beyond the five build steps, so the last readings show the load held
  // back with its objects all built.
  for (int i = 0; i < 8; ++i) {
    world.Step(0.016);
    seen.push_back(op->progress);
  }
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_LT(seen.front(), 0.9f);
  // While activation is withheld, progress stops at 0.9; 1.0 is reported after the switch.
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_FALSE(op->isDone);
  // Staged objects are invisible and inert until activation; the old scene still runs.
  EXPECT_EQ(world.Find("obj0"), nullptr);
  EXPECT_NE(world.Find("menu"), nullptr);
  EXPECT_EQ(std::count(events.begin(), events.end(), "obj0.create"), 0);

  op->allowSceneActivation = true;
  world.Step(0.016);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world.activeSceneName(), "Level");
  EXPECT_EQ(world.Find("menu"), nullptr);
  EXPECT_NE(world.Find("obj0"), nullptr);
  // Start hooks get one more frame after activation, and the count of 1 also rules out a double
  // start.
  world.Step(0.016);
  EXPECT_EQ(std::count(events.begin(), events.end(), "obj9.start"), 1);
}

TEST_F(SceneTest, LaterLoadReplacesAnUnfinishedAsyncLoad) {
  auto op = world.LoadSceneAsync("Level");
  op->allowSceneActivation = false;
  // Stops partway: the Level build needs five steps.
  world.RunFrames(2);
  world.LoadScene("Menu");
  world.RunFrames(2);
  // A replaced load also ends as done, so code waiting on it is released although its scene never
  // became active.
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.activeSceneName(), "Menu");
  // One root means that no staged Level object leaked into the world.
  EXPECT_EQ(world.RootObjects().size(), 1u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "obj0.create"), 0);
}

TEST_F(SceneTest, SceneLoadedListenersHearEverySwitch) {
  std::vector<std::string> loaded;
  world.AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });
  world.LoadScene("Menu");
  world.Step(0.016);
  world.LoadSceneAsync("Level");
  // Ten frames cover the five build steps and the activation.
  world.RunFrames(10);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Level"}));
}

TEST(ClockTest, VirtualClockAdvancesWithRealTimeAndParsesIso) {
  World world;
  auto start = ParseIso8601("2026-12-23T10:00:00+02:00");
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->offsetMinutes, 120);
  world.UseVirtualClock(start->utc, start->offsetMinutes);
  EXPECT_EQ(FormatIso8601Utc(world.clock().NowUtc()), "2026-12-23T08:00:00Z");
  world.time().timeScale = 0.0f;  // the wall clock follows real time, not game time
  // 180 frames of half a second add 90 seconds, taking 08:00:00 to 08:01:30.
  world.RunFor(90.0, 0.5);
  EXPECT_EQ(FormatIso8601Utc(world.clock().NowUtc()), "2026-12-23T08:01:30Z");
  // NowLocal carries the 120 minute offset inside the value, so the UTC formatter prints local
  // digits followed by Z.
  EXPECT_EQ(FormatIso8601Utc(world.clock().NowLocal()), "2026-12-23T10:01:30Z");

  for (const char* bad : {"", "2026-13-01", "2026-02-30T00:00", "yesterday", "2026-01-01T25:00"})
    EXPECT_FALSE(ParseIso8601(bad).has_value()) << bad;
  EXPECT_EQ(FormatIso8601Utc(ParseIso8601("2026-01-02")->utc), "2026-01-02T00:00:00Z");
}

TEST(ClockTest, InstantsOutsideTheRepresentableYearsAreRefusedNeverWrapped) {
  // A null second entry means the text must parse; otherwise it is the exact error expected. The
  // offset is applied before the year is judged.
  const std::pair<const char*, const char*> cases[] = {
      {"1678-01-01T00:00:00Z", nullptr},
      {"2261-12-31T23:59:59.999999999Z", nullptr},
      {"1677-12-31T23:59:59Z", "year outside 1678-2261"},
      {"2262-01-01T00:00:00Z", "year outside 1678-2261"},
      {"1678-01-01T00:30:00+01:00", "year outside 1678-2261"},  // 1677 in UTC
      {"0000-01-01", "year outside 1678-2261"},
      {"9999-12-31T23:59:59Z", "year outside 1678-2261"},
      {"1e9", "not an ISO 8601 time"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    std::string why = "unset";
    auto parsed = ParseIso8601(text, why);
    EXPECT_EQ(parsed.has_value(), error == nullptr) << why;
    if (error) {
      EXPECT_EQ(why, error);
    } else {
      EXPECT_EQ(FormatIso8601Utc(parsed->utc).substr(0, 10), std::string(text).substr(0, 10));
    }
  }
  const WallTime now = ParseIso8601("2026-01-01")->utc;
  EXPECT_EQ(FormatIso8601Utc(*AddSeconds(now, 3600)), "2026-01-01T01:00:00Z");
  // 1e10 seconds is about 317 years, which from 2026 lands well past 2261.
  for (double bad : {1e300, -1e300, 1e10, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(AddSeconds(now, bad).has_value()) << bad;
  // 1e19 is above the largest signed 64-bit integer, about 9.22e18, so it must be refused before
  // any conversion.
  EXPECT_FALSE(WallTimeFromUnixSeconds(1e19).has_value());
  EXPECT_EQ(FormatIso8601Utc(*WallTimeFromUnixSeconds(0)), "1970-01-01T00:00:00Z");
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // One equal draw between different seeds is allowed; a single difference in 100 draws is
    // enough.
    differs = differs || x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(3, 7);
    ASSERT_GE(v, 3);
    // The integer range leaves out its upper bound, so 3 to 7 yields 3, 4, 5 and 6, the four
    // values counted below. The float range may reach its upper bound.
    ASSERT_LT(v, 7);
    seen.insert(v);
    float f = a.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(TimeTest, FixedStepsFollowScaledTimeAndAreCapped) {
  struct Steps : Component {
    int n = 0;
    Steps() { WantPhysicsStep(); }
    void OnPhysicsStep() override { ++n; }
  };
  World world;
  Steps* s = world.CreateObject("s")->AddComponent<Steps>();
  world.RunFor(1.0);
  EXPECT_EQ(s->n, 50);
  world.time().timeScale = 0.0f;
  world.RunFor(1.0);
  EXPECT_EQ(s->n, 50);
  world.time().timeScale = 1.0f;
  world.Step(5.0);  // a long stall counts as maximumDeltaTime
  // The small addend keeps a quotient that lands just below a whole number from being cut to one
  // step fewer.
  EXPECT_EQ(s->n, 50 + static_cast<int>(world.time().maximumDeltaTime / 0.02 + 1e-6));
  // Two runs of one second at 60 frames each, plus the stalled frame.
  EXPECT_EQ(world.time().frameCount, 121);
}

}  // namespace
}  // namespace fr
