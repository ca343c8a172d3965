/*
 * Places toasts by their index in the list and paints each as a box, a border, a title and a body.
 * It shares AdOverlay's density so both overlays scale alike, and it holds no state: fading
 * follows from each toast's secondsLeft.
 */
#include "engine/services/gl/ToastOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/services/gl/AdOverlay.h"

namespace fr {

// At density 2.25 on a 1080-pixel-wide screen the width is min(1026, 945) = 945, and each toast
// starts 171 + 18 = 189 below the previous one: index 1 begins at y 27 + 189 = 216.
UiRect ToastOverlay::ToastRect(int index, glm::vec2 screen) {
  const float d = AdOverlay::Density(screen);
  const float width = std::min(screen.x - 24.0f * d, 420.0f * d), height = 76.0f * d, gap = 8.0f * d;
  const float top = 12.0f * d + static_cast<float>(index) * (height + gap);
  return {{(screen.x - width) * 0.5f, top}, {(screen.x + width) * 0.5f, top + height}};
}

void ToastOverlay::Paint(const std::vector<LocalNotifications::Toast>& toasts, ImDrawList& list, ImFont* font,
                         glm::vec2 screen, float pointsPerPixel) {
  if (!font) return;
  const float d = AdOverlay::Density(screen), k = pointsPerPixel;
  for (std::size_t i = 0; i < toasts.size(); ++i) {
    const LocalNotifications::Toast& toast = toasts[i];
    // Stays at 1 until the last second; with 0.5 seconds left a(255) gives 127.
    const float alpha = static_cast<float>(std::clamp(toast.secondsLeft, 0.0, 1.0));
    auto a = [&](int v) { return static_cast<ImU32>(static_cast<float>(v) * alpha); };
    const UiRect r = ToastRect(static_cast<int>(i), screen);
    const ImVec2 min(r.min.x * k, r.min.y * k), max(r.max.x * k, r.max.y * k);
    list.AddRectFilled(min, max, IM_COL32(25, 28, 40, a(235)), 10.0f * d * k);
    list.AddRect(min, max, IM_COL32(250, 200, 60, a(255)), 10.0f * d * k, 0, 2.0f * d * k);
    const float pad = 12.0f * d;
    list.AddText(font, 18.0f * d * k, ImVec2((r.min.x + pad) * k, (r.min.y + 8.0f * d) * k), IM_COL32(255, 215, 80, a(255)),
                 toast.title.c_str());
    // The last argument wraps the body at the inner width, between the left and right padding.
    list.AddText(font, 13.0f * d * k, ImVec2((r.min.x + pad) * k, (r.min.y + 34.0f * d) * k),
                 IM_COL32(235, 235, 240, a(255)), toast.body.c_str(), nullptr, (r.width() - 2.0f * pad) * k);
  }
}

}  // namespace fr
