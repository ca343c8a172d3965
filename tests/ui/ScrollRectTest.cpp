// Scroll views: normalized positions, clamping and dragging the content.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace fr::test {
namespace {

// A 200 × 100 view at (100, 100) with a 600 × 300 content anchored at its top-left corner.
struct ScrollScene : UiTestScene {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int changes = 0;
  explicit ScrollScene(glm::vec2 screen = {800, 600}) : UiTestScene(screen) {
    canvas->SetReferenceResolution({800, 600});
    GameObject* view = Panel("View", nullptr, 100, 100, 200, 100);
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    content = Box("Content", view, 0, 0, 600, 300)->GetComponent<RectTransform>();
    scroll->content = content;
    scroll->onValueChanged.AddListener([this] { ++changes; });
  }
};

TEST(ScrollRectTest, NormalizedPositionsMapToTheContentPosition) {
  struct Case {
    float set;
    float expected;
  };
  const Case cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {-2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    ScrollScene s;
    // The content starts with its top-left corner in the view's: left edge, top edge.
    EXPECT_FLOAT_EQ(s.scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1.0f);
    s.scroll->SetHorizontalNormalizedPosition(c.set);
    s.scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), c.expected, 1e-5);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), c.expected, 1e-5);
    // 400 units hidden across, 200 up and down; vertical 1 is the top.
    EXPECT_NEAR(s.content->anchoredPosition().x, -400 * c.expected, 1e-3);
    EXPECT_NEAR(s.content->anchoredPosition().y, 200 * (1 - c.expected), 1e-3);
  }
}

TEST(ScrollRectTest, DraggingMovesTheContentWithinTheView) {
  ScrollScene s;
  GameObject* view = s.world.Find("/Canvas/View");
  EXPECT_TRUE(s.ui.Drag(*view, {0, 0}, {-100, 0}, 4));
  EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 0.25f, 1e-5);
  EXPECT_NEAR(s.scroll->contentPosition().x, -100, 1e-3);
  EXPECT_GT(s.changes, 0);
  // Dragging far stops at the content's edge.
  s.ui.Drag(*view, {0, 0}, {-1000, 0}, 4);
  EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 1.0f, 1e-5);
  // Vertical dragging moves the content up; it cannot go above its top.
  s.ui.Drag(*view, {0, 0}, {0, 60}, 3);
  EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1.0f);
  s.ui.Drag(*view, {0, 0}, {0, -60}, 3);
  EXPECT_NEAR(s.content->anchoredPosition().y, 60, 1e-3);
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.7f, 1e-5);
  // With vertical scrolling off only the horizontal part of a drag counts.
  s.scroll->SetVertical(false);
  s.ui.Drag(*view, {0, 0}, {200, -60}, 4);
  EXPECT_NEAR(s.scroll->contentPosition().x, -200, 1e-3);
  EXPECT_NEAR(s.content->anchoredPosition().y, 60, 1e-3);
}

TEST(ScrollRectTest, DragDistanceIsMeasuredInCanvasUnits) {
  ScrollScene s({1600, 1200});  // scale factor 2
  s.ui.Drag(*s.world.Find("/Canvas/View"), {0, 0}, {-100, 0}, 4);
  EXPECT_NEAR(s.scroll->contentPosition().x, -50, 1e-3);
}

TEST(ScrollRectTest, ContentNoLargerThanTheViewDoesNotScroll) {
  ScrollScene s;
  s.content->SetSizeDelta({150, 80});
  s.scroll->SetHorizontalNormalizedPosition(0.5f);
  s.ui.Drag(*s.world.Find("/Canvas/View"), {0, 0}, {-50, 30}, 3);
  EXPECT_EQ(s.content->anchoredPosition(), glm::vec2(0));
  EXPECT_FLOAT_EQ(s.scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_EQ(s.changes, 0);
  // Without content nothing happens at all.
  s.scroll->content.Reset();
  s.scroll->SetNormalizedPosition({1, 1});
  EXPECT_EQ(s.scroll->normalizedPosition(), glm::vec2(0));
}

}  // namespace
}  // namespace fr::test
