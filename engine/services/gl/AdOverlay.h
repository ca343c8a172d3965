#pragma once
// The advert simulator on screen: visible banners as bars at their anchors, and the shown
// full-screen advert over everything with its countdown and, once it may be closed, a close
// button. Layout is in screen pixels (origin top left, y down); painting goes to an ImGui draw list.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/services/AdMediation.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;
struct ImFont;

namespace fr {

class AdOverlay {
 public:
  // Pixels per density unit on a screen of that size (at least 1).
  static float Density(glm::vec2 screen);
  // The close button of a full-screen advert: a square in the top right corner.
  static UiRect CloseButtonRect(glm::vec2 screen);
  // A banner's bar (320×50 units, the full width when adaptive) or rectangle banner (300×250
  // units) at its anchor, inside the screen.
  static UiRect BannerRect(const AdMediation::BannerState& banner, glm::vec2 screen);
  // The countdown text: "Reward in N s" / "Ad ends in N s" while it runs, then "Reward earned" /
  // "Ad finished" (N is the whole seconds left, rounded up).
  static std::string CountdownText(const AdMediation::ShownAd& ad);

  // Paints the banners, then the advert when one is shown; `pointsPerPixel` converts screen
  // pixels to the list's coordinates.
  static void Paint(const std::optional<AdMediation::ShownAd>& ad, const std::vector<AdMediation::BannerState>& banners,
                    ImDrawList& list, ImFont* font, glm::vec2 screen, float pointsPerPixel = 1.0f);
};

}  // namespace fr
