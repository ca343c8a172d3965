#pragma once
// ShortestPathHandling: the live route line from its object to a target along the navigation
// mesh, recomputed every frame and drawn with at most kMaxCorners points by lineR[1]; and the
// whole path on the full-screen map (full_screen_line_renderer) while that map asks for it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/guidance/RouteDrawer.h"

namespace fr {
class LineRenderer;
}

namespace game {

class ShortestPathHandling : public fr::Component, public RouteDrawer {
 public:
  // Corners the live line draws at most.
  static constexpr int kMaxCorners = 10;
  // Height of every point of the full-screen map's path.
  static constexpr float kFullScreenHeight = 1005.0f;

  // --- designer fields ---
  fr::Ref<fr::GameObject> target;                // the objective; none means no line
  std::vector<fr::Ref<fr::LineRenderer>> lineR;  // element 1 draws the path; both emptied without a target
  fr::Ref<fr::LineRenderer> full_screen_line_renderer;
  float heightOffset = 0.0f;                     // lifts the live line's points off the mesh (m)

  // --- run-time state ---
  std::vector<glm::vec3> n_path;  // corners of the last path found
  int line_renderer_length = 0;   // points the live line draws

  // RouteDrawer: the objective from now on (nullptr: none).
  void SetTarget(fr::GameObject* object) override { target = object; }
  // True draws the whole path at kFullScreenHeight on the full-screen line; false (or no target,
  // or no path) empties it.
  void FullScreenMapPath(bool value);
  // One frame of the live line (what OnUpdate does).
  void Refresh();

  void OnCreate() override { WantUpdate(); }
  void OnUpdate() override { Refresh(); }

 private:
  bool FindPath(std::vector<glm::vec3>& corners) const;
};

}  // namespace game
