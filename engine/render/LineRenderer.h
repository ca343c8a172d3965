#pragma once
// A line strip through a list of points, in world space or in its object's space, drawn with a
// width and colour that run from start to end.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace fr {

class LineRenderer : public Component {
 public:
  // Designer fields.
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point to the first
  bool flat = false;  // the ribbon lies across the world's up axis (on a road) instead of facing the camera
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  std::shared_ptr<Material> material;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Keeps the first points; new ones are (0, 0, 0); negative counts as 0.
  void SetPositionCount(int count);
  // An index outside 0..positionCount-1 logs an error and changes nothing.
  void SetPosition(int index, const glm::vec3& position);
  // (0, 0, 0) and an error for an index outside the points.
  glm::vec3 GetPosition(int index) const;
  // Replaces all points (the count becomes their number).
  void SetPositions(std::vector<glm::vec3> positions);
  const std::vector<glm::vec3>& positions() const { return positions_; }
  // The points in world space.
  std::vector<glm::vec3> WorldPositions() const;

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace fr
