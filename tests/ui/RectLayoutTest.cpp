// Rect layout: anchors, pivot, anchored position, size, scale and the canvas reference resolution.
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/data/Settings.h"

namespace fr::test {
namespace {

// Checks which screen rectangle an element gets from its anchors, pivot, position, size and scale
// and from the scaling of its canvas. Layout values are in canvas units with y up, while results
// are screen pixels with y down, so expected heights are counted from the other edge. A table
// covers single elements, and further tests cover nesting, offsets, screen size changes and the
// user's UI scale. This helper compares the four edges to a hundredth of a pixel and adds `what`
// to the failure message.
void ExpectRect(const UiRect& r, float x0, float y0, float x1, float y1, const std::string& what) {
  SCOPED_TRACE(what);
  constexpr float kTol = 0.01f;
  EXPECT_NEAR(r.min.x, x0, kTol);
  EXPECT_NEAR(r.min.y, y0, kTol);
  EXPECT_NEAR(r.max.x, x1, kTol);
  EXPECT_NEAR(r.max.y, y1, kTol);
}

struct LayoutCase {
  const char* name;
  glm::vec2 screen;
  // Weight between fitting the width (0) and fitting the height (1).
  float match;
  // The position leads from the anchor to the pivot, and the size is added to the span between the
  // anchors. "Stretched with margins" gives 800 − 20 = 780 by 600 − 40 = 560. In "bottom-left
  // corner" the position (10, 20) puts the lower edge at 600 − 20 = 580 and the upper at 530.
  glm::vec2 anchorMin, anchorMax, pivot, position, size, scale;
  UiRect expected;  // screen pixels, y down
};

// Reference resolution 800 × 600 in every case.
const LayoutCase kCases[] = {
    {"centred", {800, 600}, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1}, {{350, 275}, {450, 325}}},
    {"bottom-left corner", {800, 600}, 0, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1}, {{10, 530}, {110, 580}}},
    {"top-right corner", {800, 600}, 0, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1}, {{690, 20}, {790, 70}}},
    {"stretched with margins", {800, 600}, 0, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {1, 1}, {{10, 20}, {790, 580}}},
    {"bottom bar", {800, 600}, 0, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 80}, {1, 1}, {{0, 520}, {800, 600}}},
    {"pivot at the rect's corner", {800, 600}, 0, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {1, 1}, {{400, 250}, {500, 300}}},
    {"scaled about a centred pivot", {800, 600}, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {2, 2}, {{300, 250}, {500, 350}}},
    {"scaled about a corner pivot", {800, 600}, 0, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {2, 1}, {{400, 250}, {600, 300}}},
    {"mirrored by a negative scale", {800, 600}, 0, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {-1, 1}, {{300, 250}, {400, 300}}},
    {"twice the reference", {1600, 1200}, 0, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1}, {{20, 1060}, {220, 1160}}},
    {"wide screen matching width", {1600, 600}, 0, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1, 1}, {{1400, 0}, {1600, 100}}},
    {"wide screen matching height", {1600, 600}, 1, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1, 1}, {{1500, 0}, {1600, 50}}},
    {"wide screen matching half way", {1600, 600}, .5f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {1, 1},
     {{729.29f, 229.29f}, {870.71f, 370.71f}}},
};

TEST(RectLayoutTest, PlacesElementsByAnchorsPivotSizeScaleAndReferenceResolution) {
  for (const LayoutCase& c : kCases) {
    UiTestScene scene(c.screen);
    scene.canvas->SetReferenceResolution({800, 600});
    // At 1600 × 600 the width asks for a factor of 2 and the height for 1. Half way is their
    // geometric mean, √2, so 100 units become 141.42 pixels around x = 800, from 729.29 to 870.71.
    scene.canvas->SetMatchWidthOrHeight(c.match);
    GameObject* o = scene.world.CreateObject("E", scene.canvasObject);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetAnchoredPosition(c.position);
    r->SetSizeDelta(c.size);
    // The scale works about the pivot. With −1 the rect flips to the other side, 300 to 400
    // instead of 400 to 500, and min still stays below max.
    o->transform().SetLocalScale({c.scale.x, c.scale.y, 1.0f});
    ExpectRect(r->ScreenRect(), c.expected.min.x, c.expected.min.y, c.expected.max.x, c.expected.max.y, c.name);
    // The laid-out hit area agrees with the query.
    o->AddComponent<Image>();
    // For a mirrored or scaled element too, the centre of the expected rect has to hit it.
    EXPECT_EQ(scene.ui.HitTest(c.expected.center()), o) << c.name;
  }
}

TEST(RectLayoutTest, ConstantPixelSizeUsesItsFactor) {
  UiTestScene scene({800, 600});
  scene.canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  scene.canvas->SetConstantScaleFactor(1.5f);
  GameObject* o = scene.Box("E", nullptr, 10, 20, 100, 50);
  // Each edge is multiplied by 1.5: left 10 to 15, top 20 to 30, right 110 to 165, bottom 70 to
  // 105.
  ExpectRect(scene.ui.ScreenRect(*o), 15, 30, 165, 105, "factor 1.5");
  scene.canvas->SetConstantScaleFactor(0.0f);  // refused: the factor stays
  EXPECT_FLOAT_EQ(scene.canvas->constantScaleFactor(), 1.5f);
}

TEST(RectLayoutTest, ChildrenLayOutInTheirParentsScaledRect) {
  UiTestScene scene;
  GameObject* parent = scene.world.CreateObject("Parent", scene.canvasObject);
  auto* pr = parent->AddComponent<RectTransform>();
  pr->SetSizeDelta({400, 200});
  parent->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  GameObject* child = scene.Box("Child", parent, 20, 10, 100, 50);
  // 400 × 200 units at half scale are 200 × 100 pixels around the screen's centre (400, 300).
  ExpectRect(scene.ui.ScreenRect(*parent), 300, 250, 500, 350, "parent");
  // The parent's scale applies to the child's position and its size: 300 + 20 / 2 = 310, 250 + 10
  // / 2 = 255, and 50 × 25 pixels in size.
  ExpectRect(scene.ui.ScreenRect(*child), 310, 255, 360, 280, "child");

  // An object without a rect of its own fills its parent.
  GameObject* group = scene.world.CreateObject("Group", parent);
  GameObject* corner = scene.world.CreateObject("Corner", group);
  auto* cr = corner->AddComponent<RectTransform>();
  cr->SetAnchors({1, 0}, {1, 0});
  cr->SetPivot({1, 0});
  cr->SetSizeDelta({20, 20});
  ExpectRect(scene.ui.ScreenRect(*group), 300, 250, 500, 350, "group");
  // Anchored to the bottom right through a group without a rect of its own. The 20 units shrink to
  // 10 pixels because the scale of the outer parent still applies.
  ExpectRect(scene.ui.ScreenRect(*corner), 490, 340, 500, 350, "corner");

  // Not under a canvas: no rect.
  GameObject* loose = scene.world.CreateObject("Loose");
  loose->AddComponent<RectTransform>();
  // A RectTransform alone is not enough. Without a canvas above it the queries return an invalid
  // placement, an empty rect and a null canvas instead of failing.
  EXPECT_FALSE(scene.ui.PlacementOf(*loose).valid);
  EXPECT_EQ(scene.ui.ScreenRect(*loose), UiRect{});
  EXPECT_EQ(scene.ui.CanvasOf(*child), scene.canvas);
  EXPECT_EQ(scene.ui.CanvasOf(*loose), nullptr);
}

TEST(RectLayoutTest, OffsetsAndLocalPositionMoveTheRect) {
  UiTestScene scene;
  GameObject* o = scene.world.CreateObject("Stretch", scene.canvasObject);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  // The offsets count from the bottom-left and top-right anchors with y up, so the lower edge is
  // 600 − 20 = 580 and the upper edge 40.
  ExpectRect(r->ScreenRect(), 10, 40, 770, 580, "offsets");
  EXPECT_NEAR(r->offsetMin().x, 10, 1e-4);
  EXPECT_NEAR(r->offsetMax().y, -40, 1e-4);

  GameObject* view = scene.world.CreateObject("View", scene.canvasObject);
  view->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
  GameObject* content = scene.Box("Content", view, 0, 0, 100, 100);
  auto* cr = content->GetComponent<RectTransform>();
  cr->SetLocalPosition({-77.93323f, -256.434f});
  // The local position counts from the centre of the view, the anchored position from its top-left
  // corner, which lies at (−200, 100) from that centre. Subtracting the corner gives +200 in x and
  // −100 in y.
  EXPECT_NEAR(cr->anchoredPosition().x, 200 - 77.93323f, 1e-3);
  EXPECT_NEAR(cr->anchoredPosition().y, -100 - 256.434f, 1e-3);
  EXPECT_NEAR(cr->LocalPosition().x, -77.93323f, 1e-3);
  EXPECT_NEAR(cr->LocalPosition().y, -256.434f, 1e-3);
  // Its top-left pivot sits that far from the view's centre (400, 300 in canvas units).
  EXPECT_NEAR(cr->ScreenRect().min.x, 400 - 77.93323f, 1e-3);
  // With y up the pivot is at 300 − 256.434 = 43.566 canvas units, which is 556.434 pixels from
  // the top.
  EXPECT_NEAR(cr->ScreenRect().min.y, 600 - (300 - 256.434f), 1e-3);
}

TEST(RectLayoutTest, ScreenSizeChangesRelayout) {
  UiTestScene scene;
  GameObject* o = scene.Panel("Corner", nullptr, 0, 0, 100, 100);
  EXPECT_EQ(scene.ui.HitTest({50, 50}), o);
  scene.ui.SetScreenSize({1600, 1200});  // scale factor 2: the corner element now spans 200 px
  EXPECT_EQ(scene.ui.HitTest({150, 150}), o);
  // The element ends at 200 pixels, so this point is past it and nothing else lies there.
  EXPECT_EQ(scene.ui.HitTest({250, 250}), nullptr);
  scene.ui.SetScreenSize({0, -5});  // each axis kept at one pixel or more
  EXPECT_EQ(scene.ui.screenSize(), glm::vec2(1, 1));
}

}  // namespace
}  // namespace fr::test

namespace fr::test {
namespace {

TEST(CanvasUserScaleTest, SmallerUiShrinksAndOnlyFixedPixelCanvasesGrow) {
  UiTestScene scene({1280, 720});
  // The two canvases made here belong to no scene. ScaleFactorFor works from the screen size and
  // user scale it is given.
  Canvas fitted;
  fitted.SetReferenceResolution({1280, 720});
  fitted.SetMatchWidthOrHeight(0.5f);
  EXPECT_FLOAT_EQ(fitted.ScaleFactorFor({1280, 720}, 0.75f), 0.75f);
  // A fitted canvas takes a user scale below 1 as a factor but ignores one above 1, so 2.0 leaves
  // it at 1.
  EXPECT_FLOAT_EQ(fitted.ScaleFactorFor({1280, 720}, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(fitted.ScaleFactorFor({3840, 2160}, 2.0f), 3.0f);  // 4K: three times the 720p size already
  Canvas pixels;
  pixels.SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  EXPECT_FLOAT_EQ(pixels.ScaleFactorFor({1280, 720}, 2.0f), 2.0f);

  // The setting reaches the layout: a 200-unit box at 75 % is 150 pixels wide.
  GameObject* box = scene.Box("Box", nullptr, 0, 0, 200, 100);
  EXPECT_FLOAT_EQ(scene.ui.ScreenRect(*box).width(), 200.0f);
  Settings::Of(scene.world).Set(UiSystem::kUiScaleSetting, 0.75);
  // A frame passes between changing the setting and asking for the layout, so the new value may be
  // picked up then and not at once.
  scene.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(scene.ui.userScale(), 0.75f);
  EXPECT_FLOAT_EQ(scene.ui.ScreenRect(*box).width(), 150.0f);
}

}  // namespace
}  // namespace fr::test
