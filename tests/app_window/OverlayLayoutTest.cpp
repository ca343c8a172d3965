// Where the advert overlay puts banners and the close button, its countdown texts, and the
// stand-in looks of sprite names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/gl/SpriteLook.h"
#include "engine/services/gl/AdOverlay.h"

namespace {

using fr::AdMediation;
using fr::AdOverlay;
using fr::SpriteLook;
using Position = AdMediation::BannerPosition;

AdMediation::BannerState Banner(Position p, AdMediation::AdFormat format = AdMediation::AdFormat::Banner) {
  AdMediation::BannerState b;
  b.format = format;
  b.position = p;
  b.adUnitId = "unit";
  b.visible = b.loaded = true;
  return b;
}

TEST(AdOverlayTest, BannersSitAtTheirAnchors) {
  const glm::vec2 screen(1280.0f, 720.0f);
  // A 1280 by 720 screen gives 1.5 pixels per unit, so the 320 by 50 banner becomes 480 by 75
  // pixels.
  const float d = AdOverlay::Density(screen);
  EXPECT_FLOAT_EQ(d, 1.5f);
  const glm::vec2 size(320.0f * d, 50.0f * d);
  struct Case {
    Position position;
    glm::vec2 min;
  };
  // Worked numbers: TopCenter starts at x = (1280 - 480) / 2 = 400, and BottomRight at (1280 -
  // 480, 720 - 75) = (800, 645). All these values are exact in a float, which is why the loop can
  // compare with EXPECT_EQ.
  const Case cases[] = {
      {Position::TopLeft, {0, 0}},
      {Position::TopCenter, {(screen.x - size.x) / 2, 0}},
      {Position::TopRight, {screen.x - size.x, 0}},
      {Position::CenterLeft, {0, (screen.y - size.y) / 2}},
      {Position::Centered, (screen - size) / 2.0f},
      {Position::CenterRight, {screen.x - size.x, (screen.y - size.y) / 2}},
      {Position::BottomLeft, {0, screen.y - size.y}},
      {Position::BottomCenter, {(screen.x - size.x) / 2, screen.y - size.y}},
      {Position::BottomRight, screen - size},
  };
  for (const Case& c : cases) {
    const fr::UiRect r = AdOverlay::BannerRect(Banner(c.position), screen);
    EXPECT_EQ(r.min, c.min) << AdMediation::PositionName(c.position);
    EXPECT_EQ(r.size(), size) << AdMediation::PositionName(c.position);
  }
}

TEST(AdOverlayTest, AdaptiveBannersSpanTheWidthAndRectanglesAreLarger) {
  const glm::vec2 screen(1280.0f, 720.0f);
  AdMediation::BannerState adaptive = Banner(Position::BottomCenter);
  // The flag is the text "true" in the extra parameters, not a bool. It widens the banner to the
  // full 1280 pixels, while the height stays 50 · 1.5 = 75.
  adaptive.extraParameters["adaptive_banner"] = "true";
  const fr::UiRect a = AdOverlay::BannerRect(adaptive, screen);
  EXPECT_EQ(a.min, glm::vec2(0.0f, 720.0f - 75.0f));
  EXPECT_EQ(a.max, screen);
  // The rectangle format is 300 by 250 units, times 1.5 that is 450 by 375 pixels.
  const fr::UiRect m = AdOverlay::BannerRect(Banner(Position::Centered, AdMediation::AdFormat::MRec), screen);
  EXPECT_EQ(m.size(), glm::vec2(450.0f, 375.0f));
  EXPECT_EQ(m.center(), screen * 0.5f);
  // On a screen smaller than the rectangle banner it still fits.
  const glm::vec2 tiny(200.0f, 150.0f);
  // BottomRight is the telling anchor here: it subtracts the size from the screen, so a rectangle
  // not cut down to 200 by 150 would start at negative coordinates.
  const fr::UiRect t = AdOverlay::BannerRect(Banner(Position::BottomRight, AdMediation::AdFormat::MRec), tiny);
  EXPECT_EQ(t.min, glm::vec2(0.0f));
  EXPECT_EQ(t.max, tiny);
}

TEST(AdOverlayTest, TheCloseButtonIsInTheTopRightCorner) {
  // The 100 by 100 screen is the tight case: the side must exceed 30 pixels, yet the button has to
  // stay right of x = 50 and above y = 50.
  for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(640, 480), glm::vec2(1920, 1080), glm::vec2(100, 100)}) {
    const fr::UiRect r = AdOverlay::CloseButtonRect(screen);
    EXPECT_GT(r.width(), 30.0f);
    EXPECT_FLOAT_EQ(r.width(), r.height());
    EXPECT_GT(r.min.x, screen.x * 0.5f);
    EXPECT_LT(r.max.y, screen.y * 0.5f);
    EXPECT_LE(r.max.x, screen.x);
    EXPECT_GE(r.min.y, 0.0f);
  }
}

TEST(AdOverlayTest, CountdownTexts) {
  struct Case {
    AdMediation::AdFormat format;
    double left;
    bool finished;
    const char* text;
  };
  // Seconds are rounded up, so 4.2 shows 5, 0.01 still shows 1, and a whole 3.0 stays 3. An
  // interstitial at zero reads as finished even while its finished flag is false; the rewarded row
  // at zero has the flag set.
  const Case cases[] = {
      {AdMediation::AdFormat::Interstitial, 4.2, false, "Ad ends in 5 s"},
      {AdMediation::AdFormat::Interstitial, 3.0, false, "Ad ends in 3 s"},
      {AdMediation::AdFormat::AppOpen, 0.01, false, "Ad ends in 1 s"},
      {AdMediation::AdFormat::Interstitial, 0.0, false, "Ad finished"},
      {AdMediation::AdFormat::Rewarded, 14.5, false, "Reward in 15 s"},
      {AdMediation::AdFormat::Rewarded, 0.0, true, "Reward earned"},
  };
  for (const Case& c : cases) {
    AdMediation::ShownAd ad;
    ad.format = c.format;
    ad.secondsLeft = c.left;
    ad.finished = c.finished;
    EXPECT_EQ(AdOverlay::CountdownText(ad), c.text);
  }
}

TEST(SpriteLookTest, ShapesFollowTheName) {
  struct Case {
    const char* name;
    SpriteLook::Pattern pattern;
    // Quarter turns counted anticlockwise from right: 0 right, 1 up, 2 left, 3 down. An arrow name
    // without a direction gives 0, and so do the shapes that are not arrows.
    int arrow;
  };
  // The words are found in either letter case and anywhere in the name, as "ArrowLeft", "arrow_up"
  // and "nextArrow" show.
  const Case cases[] = {
      {"ArrowLeft", SpriteLook::Pattern::Arrow, 2},   {"arrow_up", SpriteLook::Pattern::Arrow, 1},
      {"nextArrow", SpriteLook::Pattern::Arrow, 0},   {"ArrowDown", SpriteLook::Pattern::Arrow, 3},
      {"JoystickHandle", SpriteLook::Pattern::Round, 0}, {"circle", SpriteLook::Pattern::Round, 0},
      {"btn_play", SpriteLook::Pattern::Framed, 0},   {"PopupBackground", SpriteLook::Pattern::Framed, 0},
      {"hazard_tape", SpriteLook::Pattern::Striped, 0}, {"checker", SpriteLook::Pattern::Checker, 0},
  };
  for (const Case& c : cases) {
    const SpriteLook look = SpriteLook::For(c.name);
    EXPECT_EQ(look.pattern, c.pattern) << c.name;
    EXPECT_EQ(look.arrowDirection, c.arrow) << c.name;
  }
  const SpriteLook none = SpriteLook::For("");
  EXPECT_EQ(none.pattern, SpriteLook::Pattern::Plain);
  EXPECT_EQ(none.tint, glm::vec4(1.0f));
}

TEST(SpriteLookTest, EachNameKeepsItsLookAndNamesDiffer) {
  std::set<std::tuple<float, float, float>> tints;
  std::set<SpriteLook::Pattern> patterns;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "icon_" + std::to_string(i);
    // The second call gets a copy with its own storage, so a look that depended on the string's
    // address instead of its characters would fail here.
    const SpriteLook a = SpriteLook::For(name), b = SpriteLook::For(std::string(name));
    EXPECT_EQ(a.tint, b.tint);
    EXPECT_EQ(a.pattern, b.pattern);
    // A light tint: the designer's colour stays recognisable.
    EXPECT_GE(std::min({a.tint.r, a.tint.g, a.tint.b}), 0.84f) << name;
    EXPECT_FLOAT_EQ(a.tint.a, 1.0f);
    // A tuple is stored because glm vectors have no operator< for std::set to order them by.
    tints.insert({a.tint.r, a.tint.g, a.tint.b});
    patterns.insert(a.pattern);
  }
  // At least 31 of the 40 tints must be distinct, so up to nine repeats are tolerated.
  EXPECT_GT(tints.size(), 30u);
  EXPECT_EQ(patterns.size(), 3u);  // plain, framed and striped
  // One byte worked through: the offset basis 0x811c9dc5 XOR 0x61, then times 0x01000193, cut to
  // 32 bits. Multiplying before the XOR would be FNV-1 and give another value.
  EXPECT_EQ(SpriteLook::Hash("a"), 0xe40c292cu);  // FNV-1a
}

}  // namespace
