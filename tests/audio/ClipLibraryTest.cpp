// The synthesized clip set: every named clip exists with a sane length, is audible and clean,
// loops have no seam, one-shots end quietly, and synthesis gives the same samples every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Both length bounds are in seconds and inclusive.
struct Expected {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// The clips the game needs and the length each may have.
const std::vector<Expected>& ExpectedClips() {
  // The order counts, because the names test compares this table with ClipLibrary::Names() element
  // by element. A new clip needs a row here at the same position as in the library.
  static const std::vector<Expected> kClips = {
      {"siren", 1.5, 6.0},          {"horn1", 0.3, 2.5},         {"horn2", 0.3, 2.5},
      {"horn3", 0.3, 2.5},          {"horn4", 0.3, 2.5},         {"horn5", 0.3, 2.5},
      {"water", 1.0, 5.0},          {"extinguisher", 1.0, 5.0},  {"bell", 0.5, 4.0},
      {"coins", 0.1, 1.0},          {"button", 0.02, 0.2},       {"crane", 1.0, 5.0},
      {"glass_break", 0.3, 2.5},    {"axe", 0.2, 1.5},           {"transform", 0.5, 3.0},
      {"cash", 0.3, 2.0},           {"instruction_tick", 0.01, 0.1},
      {"level_complete", 1.0, 4.0}, {"level_fail", 1.0, 4.0},
      {"fire_crackle", 1.0, 5.0},   {"door_break", 0.3, 2.5},    {"cheers", 1.0, 5.0},
      {"music1", 8.0, 30.0},        {"music2", 8.0, 30.0},       {"music3", 8.0, 30.0},
  };
  return kClips;
}

// One library for the whole program, so each clip is synthesized once across these tests.
ClipLibrary& TestLibrary() {
  static ClipLibrary library;
  return library;
}

TEST(ClipLibraryTest, NamesListsExactlyTheGamesClips) {
  std::vector<std::string> expected;
  for (const Expected& e : ExpectedClips()) expected.emplace_back(e.name);
  // Comparing whole vectors catches a missing, extra, renamed or reordered clip in one check.
  EXPECT_EQ(ClipLibrary::Names(), expected);
}

TEST(ClipLibraryTest, EveryClipHasASaneLengthAndIsAudibleAndClean) {
  ClipLibrary& library = TestLibrary();
  for (const Expected& e : ExpectedClips()) {
    auto clip = library.Find(e.name);
    // A null clip ends the test here, since the lines below dereference it.
    ASSERT_NE(clip, nullptr) << e.name;
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->sampleRate, 48000) << e.name;
    EXPECT_GE(clip->length(), e.minSeconds) << e.name;
    EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
    double energy = 0.0;
    float peak = 0.0f;
    // NaN needs its own flag: std::max(peak, NaN) compares false and returns the old peak, so a
    // NaN sample would slip through the peak limits.
    bool finite = true;
    for (float s : clip->samples) {
      finite = finite && std::isfinite(s);
      peak = std::max(peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
    }
    // The RMS catches what the peak misses. A single 0.3 spike in 48000 silent samples passes the
    // peak check, but its RMS is only about 0.0014 and fails the 0.01 limit.
    const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
    EXPECT_TRUE(finite) << e.name;
    EXPECT_GE(peak, 0.3f) << e.name << " is too quiet";
    EXPECT_LE(peak, 1.0f) << e.name << " clips";
    EXPECT_GT(rms, 0.01) << e.name << " is nearly silent";
  }
}

TEST(ClipLibraryTest, LoopsRunOnIntoTheirStartAndOneShotsEndQuietly) {
  ClipLibrary& library = TestLibrary();
  for (const std::string& name : ClipLibrary::Names()) {
    auto clip = library.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    const std::vector<float>& s = clip->samples;
    if (ClipLibrary::IsLoop(name)) {
      // The seam is judged against the clip's own largest step between neighbouring samples, so
      // noisy clips are allowed a bigger step than smooth ones. If the steepest inner step is 0.1,
      // a last sample of -0.05 followed by a first of 0.02 passes with 0.07.
      float steepest = 0.0f;
      for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
      EXPECT_LE(std::fabs(s.front() - s.back()), steepest) << name << ": the wrap is a jump no sample inside makes";
    } else {
      EXPECT_LT(std::fabs(s.back()), 0.02f) << name << " ends with a click";
    }
  }
  // The loop above trusts IsLoop to choose its check, so the classification itself is pinned here.
  // An unknown name counts as not looping.
  for (const char* loop : {"siren", "water", "extinguisher", "crane", "fire_crackle", "music1", "music2", "music3"})
    EXPECT_TRUE(ClipLibrary::IsLoop(loop)) << loop;
  EXPECT_FALSE(ClipLibrary::IsLoop("horn1"));
  EXPECT_FALSE(ClipLibrary::IsLoop("nope"));
}

TEST(ClipLibraryTest, SynthesisIsDeterministic) {
  for (const std::string& name : ClipLibrary::Names()) {
    auto cached = TestLibrary().Find(name);
    auto fresh = ClipLibrary::Synthesize(name);
    ASSERT_NE(fresh, nullptr) << name;
    EXPECT_NE(fresh.get(), cached.get()) << "Synthesize makes a fresh clip";
    EXPECT_EQ(fresh->name, cached->name);
    EXPECT_EQ(fresh->sampleRate, cached->sampleRate);
    // The samples are compared exactly, with no tolerance, so any varying input to the synthesis,
    // such as an unseeded random source, would fail here.
    EXPECT_TRUE(fresh->samples == cached->samples) << name;
  }
}

TEST(ClipLibraryTest, ClipsAreDistinct) {
  ClipLibrary& library = TestLibrary();
  const auto& names = ClipLibrary::Names();
  // Starting j at i + 1 visits each pair once, 300 pairs for 25 clips. Vectors of different sizes
  // compare unequal without looking at their samples.
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(library.Find(names[i])->samples == library.Find(names[j])->samples) << names[i] << " " << names[j];
}

TEST(ClipLibraryTest, MusicLoopsAreWholeBars) {
  ClipLibrary& library = TestLibrary();
  struct Bars {
    const char* name;
    double bpm;
  };
  for (const Bars& b : {Bars{"music1", 128.0}, Bars{"music2", 100.0}, Bars{"music3", 96.0}}) {
    // Four beats to the bar: at 128 bpm a bar lasts 4 * 60 / 128 = 1.875 s, at 100 bpm 2.4 s and
    // at 96 bpm 2.5 s.
    const double bar = 4.0 * 60.0 / b.bpm;
    const double length = library.Find(b.name)->length();
    // Shifting by half a bar before fmod and back afterwards gives the signed distance to the
    // nearest whole bar. Without the shift, a loop a hair short of 8 bars would leave a remainder
    // of almost a full bar instead of nearly 0. The tolerance is one sample.
    EXPECT_NEAR(std::fmod(length + bar / 2, bar) - bar / 2, 0.0, 1.0 / 48000.0) << b.name;
    EXPECT_GE(length / bar, 4.0 - 1e-9) << b.name;
  }
}

TEST(ClipLibraryTest, FindMakesEachClipOnceRefusesUnknownNamesAndPreloads) {
  // This test counts cached clips from zero, so it cannot use the shared library that other tests
  // have already filled.
  ClipLibrary library;
  EXPECT_EQ(library.cachedCount(), 0u) << "nothing is made before it is asked for";
  auto a = library.Find("button");
  // Comparing the shared pointers checks that the second call returns the same clip object, not an
  // equal copy.
  EXPECT_EQ(library.Find("button"), a);
  EXPECT_EQ(library.cachedCount(), 1u);

  LogCapture cap;
  EXPECT_EQ(library.Find("kazoo"), nullptr);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Unknown audio clip: kazoo"));
  EXPECT_EQ(ClipLibrary::Synthesize("kazoo"), nullptr);
  // Failed lookups must leave no entry behind in the cache.
  EXPECT_EQ(library.cachedCount(), 1u);

  library.PreloadAsync();
  // A repeated preload must be harmless. The lookups follow at once, without waiting, so Find has
  // to return every clip whether or not the preload has reached it yet.
  library.PreloadAsync();
  for (const std::string& name : ClipLibrary::Names()) EXPECT_NE(library.Find(name), nullptr) << name;
  EXPECT_EQ(library.cachedCount(), ClipLibrary::Names().size());
  EXPECT_EQ(library.Find("button"), a) << "the preload kept what was made";
}

TEST(ClipLibraryTest, WorldsOfOneContextShareOneLibraryAndAFreshWorldHasItsOwn) {
  World first;
  // The second world is built on the first one's app context, which is what the library belongs
  // to; the third gets a context of its own.
  World second(first.sharedApp());
  World fresh;
  EXPECT_EQ(&ClipLibrary::Of(first), &ClipLibrary::Of(second));
  EXPECT_EQ(ClipLibrary::Of(first).Find("coins"), ClipLibrary::Of(second).Find("coins"));
  EXPECT_NE(&ClipLibrary::Of(fresh), &ClipLibrary::Of(first));
  // Clips were requested only through the first two worlds, so any count above 0 here would mean
  // the cache leaked between contexts.
  EXPECT_EQ(ClipLibrary::Of(fresh).cachedCount(), 0u) << "a fresh world makes its clips anew";
}

}  // namespace
}  // namespace fr
