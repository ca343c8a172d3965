// The UI model painted onto an ImGui draw list (on the CPU; no window needed): fills, radial
// fills, text alignment, wrapping and the canvas scale.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <string>

#include "engine/core/World.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/services/gl/AdOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// The corners start inverted, at plus and minus FLT_MAX, so the first vertex sets both of them. If
// no vertex is added the box stays inverted and its sizes are meaningless, which is why the tests
// for an empty picture look at vertices_ instead.
struct Box {
  ImVec2 min{FLT_MAX, FLT_MAX}, max{-FLT_MAX, -FLT_MAX};
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
};

class UiPainterTest : public ::testing::Test {
 protected:
  // The order matters: the context must exist before its settings, and the font atlas must be
  // built before NewFrame, which asserts on an unbuilt one. The frame stays open for the whole
  // test because the background draw list belongs to it.
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from reading or writing its settings file.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    ImFontConfig config;
    config.SizePixels = 26.0f;
    font_ = io.Fonts->AddFontDefault(&config);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Called for its side effect of building the atlas, which rasterises the glyphs and fills in
    // their texture coordinates. The pixels are not uploaded anywhere, since the tests read
    // vertices and not a picture.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    // The same size as the canvas's reference resolution below, so the scale is 1 and the sizes in
    // the tests are screen pixels.
    ui_.SetScreenSize({800, 600});
    canvasObject_ = world_.CreateObject("Canvas");
    canvas_ = canvasObject_->AddComponent<fr::Canvas>();
    canvas_->SetReferenceResolution({800, 600});
  }
  // The frame opened in SetUp is closed without rendering. Destroying the context also frees the
  // atlas, so font_ dangles from here on.
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }

  // An element at (left, top) of the screen with that size, in screen pixels at scale 1.
  fr::GameObject* Element(float left, float top, float width, float height) {
    fr::GameObject* o = world_.CreateObject("Element", canvasObject_);
    auto* r = o->AddComponent<fr::RectTransform>();
    // Both anchors sit on the parent's top left corner, as y points up here. With no distance
    // between them the size delta is the element's whole size, and with the pivot on the same
    // corner the position is that of its top left. A top of 50 becomes y = -50, which lands on
    // screen y = 50.
    r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r->SetPivot({0.0f, 1.0f});
    r->SetAnchoredPosition({left, -top});
    r->SetSizeDelta({width, height});
    return o;
  }
  fr::Text* AddText(fr::GameObject* o, const std::string& s, int size, fr::Text::Alignment a) {
    auto* t = o->AddComponent<fr::Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetAlignment(a);
    return t;
  }
  // Paints the world's UI on a fresh draw list; returns the box around the vertices added.
  Box Paint() {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Lets a test paint several times within one ImGui frame without the earlier vertices piling
    // up. The reset also empties the clip and texture stacks, so both are pushed again before
    // anything is drawn.
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    painted_ = fr::UiPainter(font_).Paint(ui_, list);
    Box box;
    // The box covers the raw vertices. A clip rectangle does not shrink it, so a test of clipping
    // has to read the clip from commands_.
    for (const ImDrawVert& v : list.VtxBuffer) {
      box.min = ImVec2(std::min(box.min.x, v.pos.x), std::min(box.min.y, v.pos.y));
      box.max = ImVec2(std::max(box.max.x, v.pos.x), std::max(box.max.y, v.pos.y));
    }
    vertices_ = list.VtxBuffer.Size;
    // Copied, because the next Paint resets the list.
    commands_.assign(list.CmdBuffer.begin(), list.CmdBuffer.end());
    return box;
  }

  fr::World world_;
  // Must stay declared after world_: members are initialised in this order, and this one is taken
  // from the world.
  fr::UiSystem& ui_ = fr::UiSystem::Of(world_);
  fr::GameObject* canvasObject_ = nullptr;
  fr::Canvas* canvas_ = nullptr;
  ImFont* font_ = nullptr;
  int painted_ = 0;
  int vertices_ = 0;
  std::vector<ImDrawCmd> commands_;
};

TEST_F(UiPainterTest, AnImageFillsItsRect) {
  auto* image = Element(100, 50, 200, 80)->AddComponent<fr::Image>();
  image->SetColor({1, 0, 0, 1});
  const Box box = Paint();
  EXPECT_EQ(painted_, 1);
  EXPECT_FLOAT_EQ(box.min.x, 100);
  EXPECT_FLOAT_EQ(box.min.y, 50);
  EXPECT_FLOAT_EQ(box.max.x, 300);
  EXPECT_FLOAT_EQ(box.max.y, 130);
  EXPECT_EQ(ImGui::GetBackgroundDrawList()->VtxBuffer[0].col, IM_COL32(255, 0, 0, 255));
}

TEST_F(UiPainterTest, FilledImagesAreCutToTheirFill) {
  struct Case {
    fr::Image::FillMethod method;
    float amount;
    ImVec4 clip;  // the part that shows
  };
  const Case cases[] = {
      {fr::Image::FillMethod::Horizontal, 0.25f, ImVec4(100, 50, 150, 130)},
      {fr::Image::FillMethod::Vertical, 0.5f, ImVec4(100, 90, 300, 130)},  // from the bottom
  };
  for (const Case& c : cases) {
    fr::GameObject* o = Element(100, 50, 200, 80);
    auto* image = o->AddComponent<fr::Image>();
    image->SetType(fr::Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillAmount(c.amount);
    Paint();
    // Guards against passing without a check: were nothing drawn, no command would reach the
    // comparisons below. Commands without elements are skipped because a freshly reset list holds
    // an empty one.
    bool found = false;
    for (const ImDrawCmd& cmd : commands_)
      if (cmd.ElemCount > 0) {
        found = true;
        EXPECT_FLOAT_EQ(cmd.ClipRect.x, c.clip.x);
        EXPECT_FLOAT_EQ(cmd.ClipRect.y, c.clip.y);
        EXPECT_FLOAT_EQ(cmd.ClipRect.z, c.clip.z);
        EXPECT_FLOAT_EQ(cmd.ClipRect.w, c.clip.w);
      }
    EXPECT_TRUE(found);
    // The element goes, and a step of zero seconds runs, before the next case adds its own, so
    // that one case's image does not show up in the next one's commands.
    world_.Destroy(o);
    world_.Step(0.0);
  }
}

TEST_F(UiPainterTest, RadialFillsGoClockwiseFromTheTop) {
  auto* image = Element(100, 100, 200, 200)->AddComponent<fr::Image>();
  image->SetType(fr::Image::Type::Filled);
  image->SetFillMethod(fr::Image::FillMethod::Radial360);
  image->SetFillAmount(0.25f);
  Box box = Paint();
  // A quarter: the top right quadrant, from the centre (200, 200); anti-aliasing adds up to 2 px.
  EXPECT_NEAR(box.min.x, 200, 2);
  EXPECT_NEAR(box.max.x, 300, 2);
  EXPECT_NEAR(box.min.y, 100, 2);
  EXPECT_NEAR(box.max.y, 200, 2);
  // Three quarters add the bottom right and bottom left quadrants, so the box now reaches the left
  // edge at 100 and the bottom edge at 300.
  image->SetFillAmount(0.75f);
  box = Paint();
  EXPECT_NEAR(box.min.x, 100, 2);
  EXPECT_NEAR(box.max.y, 300, 2);
  EXPECT_NEAR(box.min.y, 100, 2);
  // An amount of zero must add no vertices at all, not a sliver without area.
  image->SetFillAmount(0.0f);
  Paint();
  EXPECT_EQ(vertices_, 0);
}

// Two reasons to draw nothing, checked in one paint: a colour with alpha 0 and an empty string. A
// vertex from either would make the count differ from 0.
TEST_F(UiPainterTest, InvisibleGraphicsPaintNothing) {
  auto* image = Element(0, 0, 100, 100)->AddComponent<fr::Image>();
  image->SetColor({1, 1, 1, 0});
  AddText(Element(0, 0, 100, 100), "", 20, fr::Text::Alignment::UpperLeft);
  Paint();
  EXPECT_EQ(vertices_, 0);
}

TEST_F(UiPainterTest, TextsFollowTheirAlignment) {
  using A = fr::Text::Alignment;
  struct Case {
    A alignment;
    int column, row;  // 0 left / upper, 1 centre / middle, 2 right / lower
  };
  const Case cases[] = {{A::UpperLeft, 0, 0},   {A::UpperCenter, 1, 0}, {A::UpperRight, 2, 0},
                        {A::MiddleLeft, 0, 1},  {A::MiddleCenter, 1, 1}, {A::MiddleRight, 2, 1},
                        {A::LowerLeft, 0, 2},   {A::LowerCenter, 1, 2}, {A::LowerRight, 2, 2}};
  const float left = 100, top = 100, right = 500, bottom = 300, size = 26;
  for (const Case& c : cases) {
    fr::GameObject* o = Element(left, top, right - left, bottom - top);
    AddText(o, "Fire", static_cast<int>(size), c.alignment);
    const Box box = Paint();
    // Stops the test here if nothing was drawn, as the inverted box would make the positions below
    // meaningless.
    ASSERT_GT(vertices_, 0);
    const float cx = (box.min.x + box.max.x) / 2, cy = (box.min.y + box.max.y) / 2;
    // Picks the part of the text that its alignment pins down: the near edge, the centre or the
    // far edge. For MiddleCenter the centre of the letters is compared with (300, 200), for
    // LowerRight their right and bottom edges with 500 and 300.
    const float x = c.column == 0 ? box.min.x : c.column == 1 ? cx : box.max.x;
    const float y = c.row == 0 ? box.min.y : c.row == 1 ? cy : box.max.y;
    EXPECT_NEAR(x, c.column == 0 ? left : c.column == 1 ? (left + right) / 2 : right, 4) << c.column;
    // The vertical tolerance is half the font size, 13 px, because the vertices enclose the
    // letters themselves and not the full height of the line.
    EXPECT_NEAR(y, c.row == 0 ? top : c.row == 1 ? (top + bottom) / 2 : bottom, size * 0.5f) << c.row;
    EXPECT_LE(box.max.y, bottom + 1);
    EXPECT_GE(box.min.y, top - 1);
    world_.Destroy(o);
    world_.Step(0.0);
  }
}

TEST_F(UiPainterTest, LongTextsWrapAtWordsAndLineBreaksStartNewLines) {
  fr::GameObject* narrow = Element(100, 100, 160, 400);
  AddText(narrow, "water hose ladder truck rescue", 26, fr::Text::Alignment::UpperLeft);
  Box box = Paint();
  // At least 70 px. Two lines of 26 px come to 52, so the text must have wrapped onto three or
  // more. The right edge of the element is 100 + 160 = 260, with 1 px to spare.
  EXPECT_GE(box.Height(), 26 * 3 - 8);
  EXPECT_LE(box.max.x, 260 + 1);
  world_.Destroy(narrow);
  world_.Step(0.0);
  // At 600 px wide neither word needs wrapping, so the line break alone makes the second line. One
  // line would be too low for the 36 px minimum, and three would exceed the 52 px maximum.
  AddText(Element(100, 100, 600, 400), "one\ntwo", 26, fr::Text::Alignment::UpperLeft);
  box = Paint();
  EXPECT_GE(box.Height(), 26 + 10);
  EXPECT_LE(box.Height(), 26 * 2);
}

TEST_F(UiPainterTest, TextSizeFollowsTheCanvasScale) {
  AddText(Element(0, 0, 400, 100), "Hello", 20, fr::Text::Alignment::UpperLeft);
  const float small = Paint().Height();
  // Width and height both double, so the scale is 2 whichever of them the canvas matches.
  ui_.SetScreenSize({1600, 1200});  // twice the reference resolution: everything twice as large
  const float large = Paint().Height();
  EXPECT_NEAR(large / small, 2.0f, 0.15f);
}

// The advert overlay on the same kind of draw list: nothing without adverts, banners inside
// their bars, a shown advert over the whole screen.
TEST_F(UiPainterTest, TheAdvertOverlayCoversWhatItShows) {
  const glm::vec2 screen(800, 600);
  // Does for the overlay what Paint does for the UI: resets the list, draws, measures the box and
  // stores the vertex count in vertices_. The list keeps its vertices until the next call, which
  // crossVertices relies on.
  auto paintAds = [&](const std::optional<fr::AdMediation::ShownAd>& ad,
                      const std::vector<fr::AdMediation::BannerState>& banners) {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    fr::AdOverlay::Paint(ad, banners, list, font_, screen);
    Box box;
    for (const ImDrawVert& v : list.VtxBuffer) {
      box.min = ImVec2(std::min(box.min.x, v.pos.x), std::min(box.min.y, v.pos.y));
      box.max = ImVec2(std::max(box.max.x, v.pos.x), std::max(box.max.y, v.pos.y));
    }
    vertices_ = list.VtxBuffer.Size;
    return box;
  };
  paintAds(std::nullopt, {});
  EXPECT_EQ(vertices_, 0);

  fr::AdMediation::BannerState banner;
  banner.adUnitId = "banner-unit";
  banner.position = fr::AdMediation::BannerPosition::BottomCenter;
  banner.visible = banner.loaded = true;
  // The expected bar comes from the overlay's own layout function, so this part checks that the
  // painting keeps to that layout, not where the layout puts the bar.
  const fr::UiRect bar = fr::AdOverlay::BannerRect(banner, screen);
  Box box = paintAds(std::nullopt, {banner});
  EXPECT_GT(vertices_, 0);
  EXPECT_GE(box.min.x, bar.min.x - 1);
  EXPECT_GE(box.min.y, bar.min.y - 1);
  EXPECT_LE(box.max.x, bar.max.x + 1);
  EXPECT_LE(box.max.y, bar.max.y + 1);

  fr::AdMediation::ShownAd ad;
  ad.adUnitId = "inter-unit";
  ad.durationSeconds = 5;
  ad.secondsLeft = 2;
  // White strokes inside the close button: the cross, drawn once the advert may be closed.
  const fr::UiRect close = fr::AdOverlay::CloseButtonRect(screen);
  // Counts by exact colour and place, since a draw list does not tell which shape a vertex came
  // from.
  auto crossVertices = [&] {
    int n = 0;
    for (const ImDrawVert& v : ImGui::GetBackgroundDrawList()->VtxBuffer)
      if (v.col == IM_COL32(255, 255, 255, 255) && close.Contains({v.pos.x, v.pos.y})) ++n;
    return n;
  };
  box = paintAds(ad, {});
  EXPECT_FLOAT_EQ(box.min.x, 0);
  EXPECT_FLOAT_EQ(box.min.y, 0);
  EXPECT_FLOAT_EQ(box.max.x, 800);
  EXPECT_FLOAT_EQ(box.max.y, 600);
  EXPECT_EQ(crossVertices(), 0);
  // Only this flag changes; secondsLeft is still 2. The cross therefore follows closable and not
  // the countdown.
  ad.closable = true;
  paintAds(ad, {});
  EXPECT_GT(crossVertices(), 0);
}

}  // namespace
