#pragma once
// Bounds what the particles of a view cost the rasteriser: billboards outside the view are left
// out, none grows past kMaxScreenShare of the view's height (a smoke puff at the lens would
// otherwise shade the whole screen), and when all of them together would still cover more than
// kBudgetScreens screens an evenly spread share of them is kept (the same particles every time
// for the same input).
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderScene.h"

namespace fr {

class ParticleOverdraw {
 public:
  static constexpr float kMaxScreenShare = 0.25f;
  static constexpr float kBudgetScreens = 3.0f;

  // What Select kept, in pixels covered by the round billboards before and after.
  struct Result {
    int kept = 0, outside = 0, shrunk = 0, thinned = 0;
    double wantedPixels = 0.0, drawnPixels = 0.0;
  };

  // Writes the billboards to draw, in batch order, as 8 floats each (centre xyz, size, rgba)
  // into `instances` (replacing its contents), for a camera with this view and view-projection
  // over a viewport of `viewport` pixels. `only` picks the blended batches (Blend::Normal), the
  // additive ones (Blend::Additive) or both (Blend::Any); the bounds apply to what is picked.
  enum class Blend { Any, Normal, Additive };
  static Result Select(const std::vector<RenderScene::ParticleBatch>& batches, const glm::mat4& view,
                       const glm::mat4& viewProjection, glm::vec2 viewport, std::vector<float>& instances,
                       Blend only = Blend::Any);
};

}  // namespace fr
