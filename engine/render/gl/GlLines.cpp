/*
 * Turns polylines into camera-dependent triangles on the CPU and draws them all in one call. Init
 * must succeed first, since it builds the program and records the vertex layout. Each Draw then
 * rebuilds the shared vertex list through BuildRibbon, replaces the buffer's contents and draws
 * them.
 */
#include "engine/render/gl/GlLines.h"

#include "engine/render/gl/GlShaderSources.h"

namespace fr {

GlLines::~GlLines() { Release(); }

void GlLines::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  vao_ = buffer_ = 0;
  program_.Release();
}

bool GlLines::Init(std::string& error) {
  if (!program_.Build("lines", glsl::kLineVertex, glsl::kLineFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // BuildRibbon writes 7 floats per vertex, 3 of position and then 4 of colour; this stride, the
  // offsets below and the division in Draw must change together with it.
  const GLsizei stride = 7 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void GlLines::BuildRibbon(const RenderScene::Line& line, const glm::vec3& cameraPosition, std::vector<float>& out) {
  std::vector<glm::vec3> points = line.points;
  // Repeating the first point closes the loop with one more segment. Two points are left open, as
  // closing them would only retrace the same segment.
  if (line.loop && points.size() > 2) points.push_back(points.front());
  const size_t n = points.size();
  if (n < 2) return;
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  const float total = along.back();
  // Each point gets a side vector across the ribbon, perpendicular to the line and the view ray.
  std::vector<glm::vec3> left(n), right(n);
  std::vector<glm::vec4> colors(n);
  for (size_t i = 0; i < n; ++i) {
    // Inner points use the direction between their two neighbours, which turns the ribbon smoothly
    // at bends; the end points use their single segment.
    glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    // Coinciding neighbours give a zero vector, and normalizing that would put NaN into the
    // vertices.
    if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 side = glm::cross(glm::normalize(tangent), line.flat ? glm::vec3(0.0f, 1.0f, 0.0f) : cameraPosition - points[i]);
    // The cross product vanishes when the line points straight at the camera, or up for a flat
    // line. The up axis is tried next, then x for a vertical line.
    if (glm::length(side) < 1e-6f) side = glm::cross(glm::normalize(tangent), glm::vec3(0.0f, 1.0f, 0.0f));
    if (glm::length(side) < 1e-6f) side = glm::vec3(1.0f, 0.0f, 0.0f);
    // Blending follows distance, not point index: with segments of length 1 and 3 the middle point
    // has t = 0.25, so widths 2 to 4 give 2.5 there. The index is used when all points coincide.
    const float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    const float half = 0.5f * glm::mix(line.startWidth, line.endWidth, t);
    side = glm::normalize(side) * half;
    left[i] = points[i] - side;
    right[i] = points[i] + side;
    colors[i] = glm::mix(line.startColor, line.endColor, t);
    if (line.material) colors[i] *= line.material->color();
  }
  auto put = [&out](const glm::vec3& p, const glm::vec4& c) { out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a}); };
  for (size_t i = 0; i + 1 < n; ++i) {
    put(left[i], colors[i]);
    put(right[i], colors[i]);
    put(right[i + 1], colors[i + 1]);
    put(left[i], colors[i]);
    put(right[i + 1], colors[i + 1]);
    put(left[i + 1], colors[i + 1]);
  }
}

int GlLines::Draw(const std::vector<RenderScene::Line>& lines, const glm::vec3& cameraPosition,
                  const glm::mat4& viewProjection) {
  if (lines.empty() || !program_.valid()) return 0;
  vertices_.clear();
  for (const auto& line : lines) BuildRibbon(line, cameraPosition, vertices_);
  // Lines with fewer than two points add nothing, so the list can be empty even when there are
  // lines.
  if (vertices_.empty()) return 0;
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 7));
  glBindVertexArray(0);
  return 1;
}

}  // namespace fr
