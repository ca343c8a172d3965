#pragma once
// The local notifications shown inside the game: toasts stacked in the top centre of the screen,
// newest at the bottom, each a title over its body, fading out in its last second. Layout is in
// screen pixels (origin top left); painting goes to an ImGui draw list.
#include <vector>

#include <glm/glm.hpp>

#include "engine/services/LocalNotifications.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;
struct ImFont;

namespace fr {

class ToastOverlay {
 public:
  // The rect of toast `index` (0 = oldest) on a screen of that size.
  static UiRect ToastRect(int index, glm::vec2 screen);
  // Paints the toasts; `pointsPerPixel` converts screen pixels to the list's coordinates.
  static void Paint(const std::vector<LocalNotifications::Toast>& toasts, ImDrawList& list, ImFont* font,
                    glm::vec2 screen, float pointsPerPixel = 1.0f);
};

}  // namespace fr
