// Slider: value by pointer and by code, range and whole numbers, drag events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"

namespace fr::test {
namespace {

// A 200 × 40 slider from x = 100 to 300, with a 20-pixel handle in its own slide area.
struct SliderScene : UiTestScene {
  // The three pointers are plain views of components that the world holds, set in the constructor
  // and valid as long as the scene.
  Slider* slider = nullptr;
  RectTransform* handle = nullptr;
  RectTransform* fill = nullptr;
  // Log of listener calls in the order they ran, so a test can check how value and drag events
  // interleave.
  std::vector<std::string> events;

  // The listeners are attached last, so setting the range and the start value leaves nothing in
  // the log.
  SliderScene() {
    GameObject* o = Panel("Slider", nullptr, 100, 100, 200, 40);
    slider = o->AddComponent<Slider>();
    GameObject* area = world.CreateObject("Area", o);
    auto* ar = area->AddComponent<RectTransform>();
    // Stretched to both corners with no size delta, the area covers the whole slider, so a handle
    // anchor of 0.5 means the middle of its 200 px.
    ar->SetAnchors({0, 0}, {1, 1});
    ar->SetSizeDelta({0, 0});
    GameObject* h = world.CreateObject("Handle", area);
    handle = h->AddComponent<RectTransform>();
    // With both x anchors at 0 and a width of 20, the handle spans x = 90 to 110 at the lowest
    // value, over the full height.
    handle->SetAnchors({0, 0}, {0, 1});
    handle->SetSizeDelta({20, 0});
    h->AddComponent<Image>();
    GameObject* f = world.CreateObject("Fill", o);
    fill = f->AddComponent<RectTransform>();
    fill->SetSizeDelta({0, 0});
    slider->handleRect = handle;
    slider->fillRect = fill;
    slider->SetMaxValue(10);
    slider->SetValue(0);
    // Whole tenths keep float formatting out of the comparisons: 2.5 is logged as "value 25".
    slider->onValueChanged.AddListener([this](float v) { events.push_back("value " + std::to_string(std::lround(v * 10))); });
    slider->onBeginDrag.AddListener([this] { events.push_back("begin"); });
    slider->onDrag.AddListener([this] { events.push_back("drag"); });
    slider->onEndDrag.AddListener([this] { events.push_back("end"); });
  }
};

TEST(SliderTest, DraggingSetsTheValueAndReportsBeginEachDragAndEnd) {
  SliderScene s;
  // The handle starts at the left end; drag it 100 px right in two steps (value in tenths).
  EXPECT_TRUE(s.ui.Drag(s.slider->gameObject(), {-100, 0}, {0, 0}, 2));
  // The press lands on the handle and logs no value. The two steps reach x = 150 and 200, which is
  // 2.5 and 5 out of 10, and each logs its value before its drag.
  EXPECT_EQ(s.events, (std::vector<std::string>{"begin", "value 25", "drag", "value 50", "drag", "end"}));
  EXPECT_FLOAT_EQ(s.slider->value(), 5.0f);
  EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0.5f);
  // The handle sits at the value, the fill runs up to it.
  EXPECT_FLOAT_EQ(s.handle->anchorMin().x, 0.5f);
  EXPECT_FLOAT_EQ(s.fill->anchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(s.fill->anchorMin().x, 0.0f);
  EXPECT_NEAR(s.handle->ScreenRect().center().x, 200.0f, 1e-3);

  // Beyond either end the value stays at the bound.
  s.ui.Drag(s.slider->gameObject(), {0, 0}, {300, 0}, 3);
  EXPECT_FLOAT_EQ(s.slider->value(), 10.0f);
  // Grabs the handle at x = 300 and pulls it to x = -100. The vertical 30 px is more than half the
  // height, so the drag must go on with the pointer outside the slider.
  s.ui.Drag(s.slider->gameObject(), {100, 0}, {-400, 30}, 3);
  EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
}

TEST(SliderTest, PressingTheHandleKeepsTheGrabOffsetAndPressingElsewhereJumps) {
  SliderScene s;
  s.slider->SetValue(5);  // handle centre at x = 200
  // SetValue has just notified the listener, so the log is emptied to hold pointer events only.
  s.events.clear();
  s.ui.PointerDown(0, {206, 120});  // on the handle, 6 px right of its centre
  EXPECT_FLOAT_EQ(s.slider->value(), 5.0f);
  s.ui.PointerMove(0, {226, 120});
  // Less the 6 px grab offset, the centre goes to 220: (220 - 100) / 200 * 10 = 6.
  EXPECT_FLOAT_EQ(s.slider->value(), 6.0f);
  s.ui.PointerUp(0, {226, 120});
  s.ui.PointerDown(0, {150, 120});  // off the handle: jumps to the pointer
  s.ui.PointerUp(0, {150, 120});
  // The handle now spans 210 to 230, so 150 misses it: (150 - 100) / 200 * 10 = 2.5.
  EXPECT_FLOAT_EQ(s.slider->value(), 2.5f);
  // A press without movement is no drag.
  EXPECT_EQ(s.events, (std::vector<std::string>{"begin", "value 60", "drag", "end", "value 25"}));
}

TEST(SliderTest, EventTriggerOnTheSliderGetsItsDragAndEndOfDrag) {
  SliderScene s;
  auto* trigger = s.slider->gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->onDrag.AddListener([&] { seen.push_back("drag"); });
  trigger->onEndDrag.AddListener([&] {
    seen.push_back("end");
    s.slider->SetValue(0);  // the ladder puts the slider back when the drag ends
  });
  s.ui.Drag(s.slider->gameObject(), {-100, 0}, {50, 0}, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"drag", "drag", "drag", "end"}));
  // The drag got to x = 250, a value of 7.5. Ending at 0 shows that the dragged value is not
  // written back after the end listener has run.
  EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
}

TEST(SliderTest, NonInteractableSliderIgnoresThePointer) {
  SliderScene s;
  s.slider->SetInteractable(false);
  s.ui.Drag(s.slider->gameObject(), {-100, 0}, {50, 0}, 3);
  EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
  EXPECT_TRUE(s.events.empty());
}

TEST(SliderTest, VerticalSliderGrowsUpwards) {
  UiTestScene scene;
  auto* slider = scene.Panel("Slider", nullptr, 100, 100, 40, 200)->AddComponent<Slider>();
  slider->SetDirection(Slider::Direction::BottomToTop);
  slider->SetMinValue(-1);
  slider->SetMaxValue(1);
  slider->SetValue(0);
  scene.ui.PointerDown(0, {120, 150});  // a quarter from the top
  // No handle is assigned, so the press jumps. 150 px above the bottom edge is 0.75 of the height:
  // -1 + 0.75 * 2 = 0.5.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  scene.ui.PointerMove(0, {120, 290});
  // 10 px above the bottom is 0.05 of the height: -1 + 0.05 * 2 = -0.9.
  EXPECT_NEAR(slider->value(), -0.9f, 1e-5);
  scene.ui.PointerUp(0, {120, 290});
  slider->SetDirection(Slider::Direction::TopToBottom);
  scene.ui.PointerDown(0, {120, 150});
  scene.ui.PointerUp(0, {120, 150});
  // The same point now counts from the top: 50 / 200 = 0.25, so -1 + 0.25 * 2 = -0.5.
  EXPECT_FLOAT_EQ(slider->value(), -0.5f);
}

struct ValueCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float expected;
  // Whether SetValue must call the listener, which it does only when the stored value changes.
  bool notified;
};

TEST(SliderTest, ValuesAreClampedToTheRangeAndRoundedWhenWhole) {
  const ValueCase cases[] = {
      {"inside", -1, 1, false, 0.25f, 0.25f, true},
      {"above", -1, 1, false, 5, 1, true},
      {"below", -1, 1, false, -3, -1, true},
      {"not a number", -1, 1, false, NAN, 0, false},
      {"unchanged", -1, 1, false, 0, 0, false},
      {"whole, rounded down", 0, 10, true, 3.3f, 3, true},
      {"whole, rounded up", 0, 10, true, 3.7f, 4, true},
      {"whole, half away from zero", -10, 10, true, -2.5f, -3, true},
      {"reversed range", 10, 0, false, 12, 10, true},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiTestScene scene;
    auto* slider = scene.Panel("Slider", nullptr, 0, 0, 100, 20)->AddComponent<Slider>();
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    // Each case starts from 0, which is why setting 0 or a NaN must leave 0 without a
    // notification.
    slider->SetValueWithoutNotify(0);
    int notified = 0;
    // Lies outside every range in the table, so it cannot pass for a reported value.
    float got = -99;
    slider->onValueChanged.AddListener([&](float v) {
      ++notified;
      got = v;
    });
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_EQ(notified, c.notified ? 1 : 0);
    if (c.notified) {
      EXPECT_FLOAT_EQ(got, c.expected);
    }
  }
}

TEST(SliderTest, NarrowingTheRangeOrTurningOnWholeNumbersAdjustsTheValue) {
  UiTestScene scene;
  auto* slider = scene.Panel("Slider", nullptr, 0, 0, 100, 20)->AddComponent<Slider>();
  slider->SetMaxValue(10);
  slider->SetValue(7.6f);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->SetWholeNumbers(true);
  slider->SetMaxValue(5);
  // 7.6 rounds to 8, then the new maximum cuts 8 to 5. Each adjustment notifies once, just as
  // SetValue would.
  EXPECT_EQ(seen, (std::vector<float>{8, 5}));
}

}  // namespace
}  // namespace fr::test
