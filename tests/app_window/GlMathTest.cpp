// The renderer's CPU-side geometry: view rectangles, projections, the shadow map's light box and
// line ribbons.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlLines.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlShadowMap.h"

namespace {

TEST(GlRendererMathTest, ViewRectanglesAreClippedToTheScreen) {
  struct Case {
    fr::Camera::Rect rect;
    glm::ivec4 pixels;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0, 1280, 720}},
      {{0.74f, 0.70f, 0.24f, 0.26f}, {947, 504, 307, 187}},
      {{0.5f, 0.5f, 1, 1}, {640, 360, 640, 360}},
      {{-0.5f, 0, 1, 1}, {0, 0, 640, 720}},
      {{0, 0, 0, 1}, {0, 0, 0, 720}},
      {{1.2f, 0, 0.5f, 1}, {1280, 0, 0, 720}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fr::GlRenderer::PixelRect(c.rect, 1280, 720), c.pixels) << c.rect.x << "," << c.rect.y;
}

TEST(GlRendererMathTest, ProjectionsMatchTheCamera) {
  fr::World world;
  auto* camera = world.CreateObject("Cam")->AddComponent<fr::Camera>();
  for (bool ortho : {false, true})
    for (float aspect : {16.0f / 9.0f, 1.0f, 0.5f}) {
      camera->orthographic = ortho;
      camera->fieldOfView = 50.0f;
      camera->orthographicSize = 7.0f;
      camera->nearClipPlane = 0.5f;
      camera->farClipPlane = 300.0f;
      fr::RenderScene::View v;
      v.orthographic = ortho;
      v.fieldOfView = 50.0f;
      v.orthographicSize = 7.0f;
      v.nearClipPlane = 0.5f;
      v.farClipPlane = 300.0f;
      const glm::mat4 a = fr::GlRenderer::Projection(v, aspect), b = camera->ProjectionMatrix(aspect);
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a[i][j], b[i][j], 1e-5f) << ortho << " " << aspect;
    }
}

TEST(GlShadowMapTest, TheLightBoxHoldsTheWholeSphere) {
  const glm::vec3 directions[] = {{0, -1, 0}, glm::normalize(glm::vec3(0.4f, -0.8f, 0.3f)), {1, 0, 0}, {0, 0, 0}};
  const glm::vec3 center(12.0f, 1.0f, -30.0f);
  const float radius = 20.0f;
  for (const glm::vec3& dir : directions) {
    const glm::mat4 m = fr::GlShadowMap::LightMatrix(dir, center, radius, 1024);
    for (int axis = 0; axis < 3; ++axis)
      for (float sign : {-1.0f, 1.0f}) {
        glm::vec3 p = center;
        p[axis] += sign * radius * 0.999f;
        const glm::vec4 q = m * glm::vec4(p, 1.0f);
        for (int k = 0; k < 3; ++k) {
          EXPECT_GE(q[k] / q.w, -1.0f - 1e-3f);
          EXPECT_LE(q[k] / q.w, 1.0f + 1e-3f);
        }
      }
  }
}

TEST(GlShadowMapTest, TheBoxMovesInWholeTexels) {
  // Small camera moves inside one texel give the same matrix, so shadow edges stay put.
  const glm::vec3 dir(0.0f, -1.0f, 0.0f);
  const float radius = 32.0f, texel = 2.0f * radius / 1024.0f;
  std::set<std::vector<float>> distinct;
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 c(0.5f * texel + texel * 0.02f * static_cast<float>(i), 0.0f, 0.25f * texel);
    const glm::mat4 m = fr::GlShadowMap::LightMatrix(dir, c, radius, 1024);
    distinct.insert(std::vector<float>(&m[0][0], &m[0][0] + 16));
  }
  EXPECT_EQ(distinct.size(), 1u);
}

TEST(GlLinesTest, RibbonsBlendWidthAndColourAlongTheLine) {
  fr::RenderScene::Line line;
  line.points = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  line.startWidth = 1.0f;
  line.endWidth = 0.2f;
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 0, 1, 1};
  std::vector<float> v;
  fr::GlLines::BuildRibbon(line, {5, 10, 0}, v);
  ASSERT_EQ(v.size(), 2u * 6u * 7u);  // two segments, two triangles each
  auto pos = [&](size_t i) { return glm::vec3(v[i * 7], v[i * 7 + 1], v[i * 7 + 2]); };
  auto col = [&](size_t i) { return glm::vec4(v[i * 7 + 3], v[i * 7 + 4], v[i * 7 + 5], v[i * 7 + 6]); };
  EXPECT_NEAR(glm::length(pos(0) - pos(1)), 1.0f, 1e-5f);  // across the start
  EXPECT_NEAR(glm::length(pos(11) - pos(8)), 0.2f, 1e-5f);  // across the end
  EXPECT_EQ(col(0), line.startColor);
  EXPECT_EQ(col(11), line.endColor);
  EXPECT_NEAR(col(2).r, 0.5f, 1e-5f);  // half way
  // Seen from above, the ribbon lies flat across z.
  EXPECT_NEAR(pos(0).y, 0.0f, 1e-5f);

  line.loop = true;
  v.clear();
  fr::GlLines::BuildRibbon(line, {5, 10, 0}, v);
  EXPECT_EQ(v.size(), 3u * 6u * 7u);  // closed back to the first point

  fr::RenderScene::Line same;
  same.points = {{1, 1, 1}, {1, 1, 1}};
  v.clear();
  fr::GlLines::BuildRibbon(same, {1, 1, 1}, v);
  ASSERT_EQ(v.size(), 6u * 7u);
  for (float f : v) EXPECT_TRUE(std::isfinite(f));

  fr::RenderScene::Line single;
  single.points = {{0, 0, 0}};
  v.clear();
  fr::GlLines::BuildRibbon(single, {0, 1, 0}, v);
  EXPECT_TRUE(v.empty());
}

}  // namespace
