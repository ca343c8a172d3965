// Crossroad lights: the colour cycle as a function of game time, offsets, and the lamp objects.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/traffic/CrossroadLight.h"

namespace fr {
namespace {

// The cycle lasts 10 + 2 + 12 = 24 s, and the colour depends on time plus offset wrapped into it.
// Time 24011 wraps to 11, yellow with 1 s left; time -1 wraps to 23, red with 1 s left; offset -12
// at time 0 wraps to 12, the start of red. A moment on a boundary belongs to the colour that
// begins there.
TEST(CrossroadLightTest, ColourFollowsTheCycleOfGameTime) {
  World world;
  CrossroadLight* l = world.CreateObject("light")->AddComponent<CrossroadLight>();
  l->greenDuration = 10.0f;
  l->yellowDuration = 2.0f;
  l->redDuration = 12.0f;
  struct Case {
    float offset;
    double time;
    LightColor color;
    double toChange;
  } cases[] = {
      {0.0f, 0.0, LightColor::Green, 10.0},   {0.0f, 9.99, LightColor::Green, 0.01},
      {0.0f, 10.0, LightColor::Yellow, 2.0},  {0.0f, 11.99, LightColor::Yellow, 0.01},
      {0.0f, 12.0, LightColor::Red, 12.0},    {0.0f, 23.99, LightColor::Red, 0.01},
      {0.0f, 24.0, LightColor::Green, 10.0},  {0.0f, 24.0 * 1000 + 11.0, LightColor::Yellow, 1.0},
      {0.0f, -1.0, LightColor::Red, 1.0},     {5.0f, 0.0, LightColor::Green, 5.0},
      {5.0f, 5.0, LightColor::Yellow, 2.0},   {12.0f, 0.0, LightColor::Red, 12.0},
      {-12.0f, 0.0, LightColor::Red, 12.0},   {-12.0f, 12.0, LightColor::Green, 10.0},
  };
  for (const Case& c : cases) {
    l->offset = c.offset;
    EXPECT_EQ(l->ColorAt(c.time), c.color) << "offset " << c.offset << " time " << c.time;
    EXPECT_NEAR(l->TimeToChange(c.time), c.toChange, 1e-6) << "offset " << c.offset << " time " << c.time;
  }
}

// Durations of zero or less must neither break the wrapping nor shift the other colours.
TEST(CrossroadLightTest, DegenerateDurations) {
  World world;
  CrossroadLight* l = world.CreateObject("light")->AddComponent<CrossroadLight>();
  l->greenDuration = l->yellowDuration = l->redDuration = 0.0f;
  EXPECT_EQ(l->ColorAt(3.0), LightColor::Green);  // no cycle: always green
  EXPECT_EQ(l->TimeToChange(3.0), 0.0);
  l->greenDuration = 5.0f;
  l->yellowDuration = -2.0f;  // counts as none
  l->redDuration = 5.0f;
  EXPECT_EQ(l->ColorAt(4.9), LightColor::Green);
  // Yellow at -2 takes no time and is not subtracted either: green keeps its full 5 s and red
  // follows directly.
  EXPECT_EQ(l->ColorAt(5.0), LightColor::Red);
  l->greenDuration = 0.0f;
  l->yellowDuration = 0.0f;
  EXPECT_EQ(l->ColorAt(1.0), LightColor::Red);  // red only
}

// The cycle here is 2.5 s, with changes at 1.0, 1.5 and 2.5. The checks fall about 0.1 s or more
// away from a change, so rounding in the summed steps cannot alter the colour.
TEST(CrossroadLightTest, LampsShowTheCurrentColour) {
  World world;
  GameObject* g = world.CreateObject("green");
  GameObject* y = world.CreateObject("yellow");
  GameObject* r = world.CreateObject("red");
  CrossroadLight* l = world.CreateObject("light")->AddComponent<CrossroadLight>();
  l->greenDuration = 1.0f;
  l->yellowDuration = 0.5f;
  l->redDuration = 1.0f;
  l->greenLamp = g;
  l->yellowLamp = y;
  l->redLamp = r;
  // Joins the letters of all active lamps, so comparing with a single letter also proves that the
  // other two are off.
  auto lit = [&] {
    return std::string(g->activeSelf() ? "G" : "") + (y->activeSelf() ? "Y" : "") + (r->activeSelf() ? "R" : "");
  };
  world.Step(0.1);
  EXPECT_EQ(lit(), "G");
  world.RunFor(1.0, 0.1);  // t = 1.1
  EXPECT_EQ(lit(), "Y");
  world.RunFor(0.5, 0.1);  // t = 1.6
  EXPECT_EQ(lit(), "R");
  // 2.6 s is 0.1 s into the second cycle, so green is lit again.
  world.RunFor(1.0, 0.1);  // t = 2.6: the next cycle
  EXPECT_EQ(lit(), "G");
}

}  // namespace
}  // namespace fr
