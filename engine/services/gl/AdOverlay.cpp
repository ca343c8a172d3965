/*
 * Computes the layout of banners and the full-screen advert in screen pixels and draws both into
 * an ImGui draw list. The rect functions and the countdown text depend only on their arguments, so
 * other code can ask for the same close button or banner area that Paint draws. Sizes are given in
 * density units and multiplied by Density, and the factor k is applied last, when a coordinate is
 * handed to ImGui. Paint keeps no state between calls.
 */
#include "engine/services/gl/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace fr {
namespace {

ImVec2 P(glm::vec2 v, float k) { return ImVec2(v.x * k, v.y * k); }

// Takes the size and centre in screen pixels and scales both by k before measuring, so the extent
// is already in list coordinates when half of it is subtracted. The rounding puts the text origin
// on whole coordinates.
void CenteredText(ImDrawList& list, ImFont* font, float size, glm::vec2 center, ImU32 color, const std::string& text,
                  float k) {
  if (!font || text.empty()) return;
  const ImVec2 extent = font->CalcTextSizeA(size * k, FLT_MAX, 0.0f, text.c_str());
  list.AddText(font, size * k, ImVec2(std::round(center.x * k - extent.x * 0.5f), std::round(center.y * k - extent.y * 0.5f)),
               color, text.c_str());
}

}  // namespace

// The shorter side decides, so turning the screen keeps the scale: 1080 x 1920 and 1920 x 1080
// both give 1080 / 480 = 2.25.
float AdOverlay::Density(glm::vec2 screen) { return std::max(1.0f, std::min(screen.x, screen.y) / 480.0f); }

// On a 1080 x 1920 screen the density is 2.25, so the side is 81 and the margin 27: the square
// spans x 972 to 1053 and y 27 to 108.
UiRect AdOverlay::CloseButtonRect(glm::vec2 screen) {
  const float d = Density(screen);
  const float size = 36.0f * d, margin = 12.0f * d;
  return {{screen.x - margin - size, margin}, {screen.x - margin, margin + size}};
}

UiRect AdOverlay::BannerRect(const AdMediation::BannerState& banner, glm::vec2 screen) {
  const float d = Density(screen);
  glm::vec2 size = banner.format == AdMediation::AdFormat::MRec ? glm::vec2(300.0f, 250.0f) * d
                                                                : glm::vec2(320.0f, 50.0f) * d;
  // Only the bar format stretches; a rectangle banner keeps its width even when it is adaptive.
  if (banner.format != AdMediation::AdFormat::MRec && banner.Adaptive()) size.x = screen.x;
  // Without this limit a banner larger than the screen would get a negative x or y from the
  // centring and right or bottom alignment below.
  size = glm::min(size, screen);
  // Relies on the enum values running row by row from 0. Value 7 gives column 1 and row 2, the
  // bottom centre: a 720 x 112.5 bar on 1080 x 1920 starts at x 180, y 1807.5.
  const int p = static_cast<int>(banner.position);
  const int column = p % 3, row = p / 3;  // TopLeft..BottomRight in rows of three
  const float x = column == 0 ? 0.0f : column == 1 ? (screen.x - size.x) * 0.5f : screen.x - size.x;
  const float y = row == 0 ? 0.0f : row == 1 ? (screen.y - size.y) * 0.5f : screen.y - size.y;
  return {{x, y}, {x + size.x, y + size.y}};
}

std::string AdOverlay::CountdownText(const AdMediation::ShownAd& ad) {
  const bool rewarded = ad.format == AdMediation::AdFormat::Rewarded;
  if (ad.finished || ad.secondsLeft <= 0.0) return rewarded ? "Reward earned" : "Ad finished";
  // 4.2 seconds show as 5. The small subtraction keeps rounding noise just above a whole number,
  // such as 5.0000000001, from showing as 6, and the max below keeps a tiny remainder from showing
  // as 0.
  const int left = static_cast<int>(std::ceil(ad.secondsLeft - 1e-9));
  return std::string(rewarded ? "Reward in " : "Ad ends in ") + std::to_string(std::max(left, 1)) + " s";
}

void AdOverlay::Paint(const std::optional<AdMediation::ShownAd>& ad,
                      const std::vector<AdMediation::BannerState>& banners, ImDrawList& list, ImFont* font,
                      glm::vec2 screen, float k) {
  const float d = Density(screen);
  for (const auto& banner : banners) {
    const UiRect r = BannerRect(banner, screen);
    const bool mrec = banner.format == AdMediation::AdFormat::MRec;
    // ImGui takes the corner colours clockwise from the upper left, so this order blends from left
    // to right; the advert's background further down blends from top to bottom.
    list.AddRectFilledMultiColor(P(r.min, k), P(r.max, k), IM_COL32(40, 44, 60, 240), IM_COL32(60, 48, 90, 240),
                                 IM_COL32(60, 48, 90, 240), IM_COL32(40, 44, 60, 240));
    list.AddRect(P(r.min, k), P(r.max, k), IM_COL32(230, 200, 80, 255), 0.0f, 0, std::max(1.0f, d) * k);
    const std::string label = std::string(mrec ? "Test MREC " : "Test banner ") + banner.adUnitId +
                              (banner.loaded ? "" : " (loading)");
    // The 40 % limit matters when the screen height has cut the bar down; a full 50-unit bar would
    // allow 20 units, more than the 16 asked for.
    CenteredText(list, font, std::min(16.0f * d, r.height() * 0.4f), r.center(), IM_COL32(240, 240, 240, 255), label, k);
  }
  // Banners are drawn first, so the opaque advert painted after them hides them.
  if (!ad) return;
  // The advert covers the whole screen.
  const bool rewarded = ad->format == AdMediation::AdFormat::Rewarded;
  const bool appOpen = ad->format == AdMediation::AdFormat::AppOpen;
  const ImU32 top = rewarded ? IM_COL32(20, 90, 60, 255) : appOpen ? IM_COL32(150, 70, 20, 255) : IM_COL32(30, 40, 110, 255);
  const ImU32 bottom = rewarded ? IM_COL32(10, 30, 20, 255) : appOpen ? IM_COL32(50, 20, 10, 255) : IM_COL32(10, 10, 40, 255);
  list.AddRectFilledMultiColor(ImVec2(0, 0), P(screen, k), top, top, bottom, bottom);
  const glm::vec2 c = screen * 0.5f;
  const float box = std::min(screen.x, screen.y) * 0.35f;
  // The panel reaches 0.6 box above the centre but only 0.2 below it, and the title and detail
  // lines are placed inside that span.
  list.AddRectFilled(P(c - glm::vec2(box, box * 0.6f), k), P(c + glm::vec2(box, box * 0.2f), k),
                     IM_COL32(255, 255, 255, 40), 12.0f * d * k);
  const char* title = rewarded ? "Rewarded advert" : appOpen ? "App open advert" : "Advertisement";
  CenteredText(list, font, 32.0f * d, c - glm::vec2(0.0f, box * 0.25f), IM_COL32(255, 255, 255, 255), title, k);
  std::string detail = ad->adUnitId;
  if (!ad->placement.empty()) detail += "  \xC2\xB7  " + ad->placement;
  CenteredText(list, font, 14.0f * d, c + glm::vec2(0.0f, box * 0.05f), IM_COL32(220, 220, 230, 255), detail, k);
  // Countdown in the top left, with a bar that empties as the advert runs.
  const std::string countdown = CountdownText(*ad);
  // CenteredText checks for a missing font itself; this direct call needs its own check.
  if (font)
    list.AddText(font, 18.0f * d * k, P(glm::vec2(14.0f * d, 14.0f * d), k), IM_COL32(255, 255, 255, 255),
                 countdown.c_str());
  if (ad->durationSeconds > 0.0) {
    // With 12 of 30 seconds left the bar covers 0.4 of the width. The test above avoids dividing
    // by a zero duration, and the clamp keeps the bar on the screen.
    const float left = static_cast<float>(std::clamp(ad->secondsLeft / ad->durationSeconds, 0.0, 1.0));
    const glm::vec2 a(0.0f, screen.y - 6.0f * d), b(screen.x * left, screen.y);
    list.AddRectFilled(P(a, k), P(b, k), rewarded ? IM_COL32(250, 200, 60, 255) : IM_COL32(120, 170, 255, 255));
  }
  // The close button: a white cross once it works, a dim ring before.
  const UiRect close = CloseButtonRect(screen);
  const glm::vec2 cc = close.center();
  const float r = close.width() * 0.5f;
  if (ad->closable) {
    list.AddCircleFilled(P(cc, k), r * k, IM_COL32(0, 0, 0, 170), 32);
    // The tips of the cross lie 0.45 * 1.414, about 0.64 of the radius, from the centre, so they
    // stay inside the disc.
    const float arm = r * 0.45f;
    list.AddLine(P(cc + glm::vec2(-arm, -arm), k), P(cc + glm::vec2(arm, arm), k), IM_COL32(255, 255, 255, 255),
                 3.0f * d * k);
    list.AddLine(P(cc + glm::vec2(-arm, arm), k), P(cc + glm::vec2(arm, -arm), k), IM_COL32(255, 255, 255, 255),
                 3.0f * d * k);
  } else {
    list.AddCircle(P(cc, k), r * k, IM_COL32(255, 255, 255, 90), 32, 2.0f * d * k);
  }
}

}  // namespace fr
