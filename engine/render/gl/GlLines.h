#pragma once
// Draws lines as flat ribbons turned towards the camera (or lying flat, across the up axis), their width and colour blended from
// start to end along the length. Needs a current OpenGL context.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlProgram.h"

namespace fr {

class GlLines {
 public:
  GlLines() = default;
  ~GlLines();
  GlLines(const GlLines&) = delete;
  GlLines& operator=(const GlLines&) = delete;

  bool Init(std::string& error);
  void Release();
  // Draws every line for a camera at `cameraPosition`; returns the draw calls made (0 or 1).
  int Draw(const std::vector<RenderScene::Line>& lines, const glm::vec3& cameraPosition,
           const glm::mat4& viewProjection);

  // Appends the ribbon of one line as triangles (position xyz, colour rgba per vertex).
  static void BuildRibbon(const RenderScene::Line& line, const glm::vec3& cameraPosition, std::vector<float>& out);

 private:
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<float> vertices_;
};

}  // namespace fr
