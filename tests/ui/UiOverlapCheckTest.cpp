// The layout check: which elements count, which pairs collide and which are exempt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlapCheck.h"
#include "tests/ui/UiTestScene.h"

namespace fr::test {
namespace {

// Turns each collision into its "path / path" text. The tests compare whole vectors, so the order
// in which Find returns the pairs matters too.
std::vector<std::string> Pairs(World& world) {
  std::vector<std::string> out;
  for (const UiOverlap& o : UiOverlapCheck::Find(world)) out.push_back(o.Describe());
  return out;
}

// Adds a text without an image. The position counts from the parent's top-left corner, and a null
// parent means the canvas.
Text* Label(UiTestScene& s, const std::string& name, GameObject* parent, float l, float t, float w, float h,
            const std::string& text) {
  auto* label = s.Box(name, parent, l, t, w, h)->AddComponent<Text>();
  label->SetText(text);
  return label;
}

TEST(UiOverlapCheckTest, ButtonsSlidersAndTextsThatShareSpaceCollideButALabelInsideItsButtonDoesNot) {
  UiTestScene s;
  Button* a = s.CountingButton("A", nullptr, 10, 10, 100, 50, nullptr);
  Label(s, "Label", &a->gameObject(), 0, 0, 100, 50, "GO");
  s.Panel("Slider", nullptr, 90, 40, 30, 200)->AddComponent<Slider>();
  Label(s, "Note", nullptr, 300, 300, 200, 40, "hello");
  Label(s, "Far", nullptr, 600, 10, 100, 40, "far away");
  // A covers x 10 to 110 and y 10 to 60, the slider starts at (90, 40), so they share 20 × 20 px.
  // The label fills A and hits the slider too, but is not paired with A.
  EXPECT_EQ(Pairs(s.world), (std::vector<std::string>{"Canvas/A / Canvas/Slider", "Canvas/A/Label / Canvas/Slider"}));

  // Touching edges and sub-pixel contact are not collisions.
  s.world.Find("Slider")->GetComponent<RectTransform>()->SetAnchoredPosition({110.0f, -40.0f});
  // The slider's left edge is now at x = 110, exactly A's right edge.
  EXPECT_TRUE(Pairs(s.world).empty());
  Label(s, "Over", nullptr, 350, 320, 200, 40, "on top");
  EXPECT_EQ(Pairs(s.world), std::vector<std::string>{"Canvas/Note / Canvas/Over"});
}

TEST(UiOverlapCheckTest, HiddenDisabledEmptyAndPlainImagesAreNoElements) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(GameObject& second);
  };
  const Case cases[] = {
      {"inactive", [](GameObject& o) { o.SetActive(false); }},
      {"button disabled (a plain image is left)", [](GameObject& o) { o.GetComponent<Button>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiTestScene s;
    s.CountingButton("First", nullptr, 10, 10, 100, 50, nullptr);
    Button* second = s.CountingButton("Second", nullptr, 50, 20, 100, 50, nullptr);
    // Proves that the two collide beforehand, so the empty result below comes from the change
    // alone.
    ASSERT_EQ(Pairs(s.world).size(), 1u);
    c.spoil(second->gameObject());
    EXPECT_TRUE(Pairs(s.world).empty());
  }
  UiTestScene s;
  Label(s, "Timer", nullptr, 10, 10, 100, 50, "");
  s.CountingButton("Button", nullptr, 20, 20, 100, 50, nullptr);
  EXPECT_TRUE(Pairs(s.world).empty()) << "an empty text shows nothing";
  s.canvas->SetEnabled(false);
  // Asks for the elements, since the pairs were already empty; the button would still be listed if
  // the canvas were enabled.
  EXPECT_TRUE(UiOverlapCheck::Elements(s.world).empty()) << "nothing of a disabled canvas is shown";
}

}  // namespace
}  // namespace fr::test
