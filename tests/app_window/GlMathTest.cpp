// The renderer's CPU-side geometry: view rectangles, projections, frustum culling, the choice of
// point and spot lights, the shadow map's light box and line ribbons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/GlLines.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/LocalLights.h"

namespace {

// Camera rects are fractions of the screen, here 1280 by 720. The small one starts at 0.74 * 1280
// = 947.2, so 947, and is 0.24 * 1280 = 307.2, so 307 pixels wide. One that hangs over the left
// edge, from -0.5 to 0.5, keeps just its visible half, 0 to 640. Rects with nothing to show keep a
// width of 0 and never a negative one: the one starting at 1.2 is pinned to x = 1280.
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

// The renderer builds its projection from the plain values in a scene view, the camera from its
// own fields. Both get the same numbers here and must agree in all 16 elements, for perspective
// and orthographic and for wide, square and tall pictures; otherwise code that uses the camera's
// matrix would disagree with what is drawn.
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

// A camera at the origin looking along +z (the world's forward), 60 degrees, 0.3 m to 100 m.
glm::mat4 ForwardViewProjection(fr::World& world) {
  // The object's transform is left as created, which puts the eye at the origin. The result is a
  // plain matrix, so a caller needs nothing from the camera afterwards.
  auto* camera = world.CreateObject("Cam")->AddComponent<fr::Camera>();
  camera->fieldOfView = 60.0f;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 100.0f;
  return camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix();
}

// half is half the edge length, so Around({0, 0, 10}, 1) spans z 9 to 11.
fr::Box Around(const glm::vec3& c, float half) { return {c - glm::vec3(half), c + glm::vec3(half)}; }

TEST(FrustumTest, BoxesOutsideTheViewAreCulledAndTouchingOnesKept) {
  fr::World world;
  const fr::Frustum frustum(ForwardViewProjection(world));
  struct Case {
    fr::Box box;
    bool visible;
    const char* what;
  };
  // The near and far cases sit close to the planes: the box at 100.5 starts at z 99.5, just inside
  // the 100 m limit, and the one at -10 with half size 10.5 ends at z 0.5, just past the near
  // plane at 0.3. The slab has all its corners behind the eye or beyond the far plane, so a test
  // that looked at corners alone would drop it although it fills the view.
  const Case cases[] = {
      {Around({0, 0, 10}, 1), true, "straight ahead"},
      {Around({0, 0, -10}, 1), false, "behind"},
      {Around({0, 0, 150}, 1), false, "beyond the far plane"},
      {Around({0, 0, 100.5f}, 1), true, "across the far plane"},
      {Around({60, 0, 10}, 1), false, "far to the right"},
      {Around({0, 40, 10}, 1), false, "high above"},
      {Around({0, 0, 0}, 0.5f), true, "around the eye, across the near plane"},
      {{{-500, -1, -500}, {500, 0, 500}}, true, "a ground slab under everything"},
      {Around({0, 0, -10}, 10.5f), true, "big enough to reach in from behind"},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.Intersects(c.box), c.visible) << c.what;
}

// The transformed box must stay axis-aligned and still enclose the rotated shape. The negative y
// scale swaps which local side ends up lowest, so carrying min and max over directly would give an
// inverted box.
TEST(FrustumTest, TransformedBoxesHoldEveryCorner) {
  const fr::Box local{{-1, -2, -0.5f}, {3, 2, 0.5f}};
  glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, -2));
  model = glm::rotate(model, 0.7f, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)));
  model = glm::scale(model, glm::vec3(2.0f, -1.0f, 0.5f));  // a mirrored axis too
  const fr::Box world = fr::TransformBox(model, local);
  // The three low bits of i choose min or max per axis: i = 5 gives max x, min y, max z, which is
  // (3, -2, 0.5).
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                           (i & 4) ? local.max.z : local.min.z);
    const glm::vec3 p(model * glm::vec4(corner, 1.0f));
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(p[k], world.min[k] - 1e-4f);
      EXPECT_LE(p[k], world.max[k] + 1e-4f);
    }
  }
  // Without rotation the box is exact.
  const fr::Box moved = fr::TransformBox(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), local);
  // Each corner only moves by (1, 2, 3): -1 + 1, -2 + 2 and -0.5 + 3 give (0, 0, 2.5). These
  // values are exact in binary, so plain equality works.
  EXPECT_EQ(moved.min, glm::vec3(0, 0, 2.5f));
  EXPECT_EQ(moved.max, glm::vec3(4, 4, 3.5f));
}

// A light that passes every check, so that a test can spoil one property at a time and know which
// one caused the rejection.
fr::RenderScene::LightSource PointAt(const glm::vec3& p, float range = 5.0f) {
  fr::RenderScene::LightSource l;
  l.type = fr::Light::Type::Point;
  l.position = p;
  l.range = range;
  l.color = {1.0f, 0.5f, 0.2f, 1.0f};
  l.intensity = 2.0f;
  return l;
}

TEST(LocalLightsTest, LightsThatLightNothingAreLeftOut) {
  fr::LocalLight out;
  auto sun = PointAt({0, 0, 0});
  sun.type = fr::Light::Type::Directional;
  auto noRange = PointAt({0, 0, 0}, 0.0f);
  auto dark = PointAt({0, 0, 0});
  dark.intensity = 0.0f;
  auto broken = PointAt({NAN, 0, 0});
  auto endless = PointAt({0, 0, 0}, INFINITY);
  // A position that is not a number or an infinite range has to be refused here, since either
  // would spoil the distances and reach boxes computed from it later.
  for (const auto& l : {sun, noRange, dark, broken, endless}) EXPECT_FALSE(fr::MakeLocalLight(l, out));

  ASSERT_TRUE(fr::MakeLocalLight(PointAt({1, 2, 3}), out));
  // The range travels in w beside the position, and the colour arrives already multiplied by the
  // intensity: (1, 0.5, 0.2) * 2 = (2, 1, 0.4).
  EXPECT_EQ(out.positionRange, glm::vec4(1, 2, 3, 5));
  EXPECT_EQ(glm::vec3(out.colorCosOuter), glm::vec3(2.0f, 1.0f, 0.4f));
  // A cosine is never below -1, so with a limit under that every direction counts as inside and
  // point lights can share the spot test.
  EXPECT_LT(out.colorCosOuter.w, -1.0f);  // no cone
  // The reach is the position less the range on each axis: 1 - 5, 2 - 5, 3 - 5.
  EXPECT_EQ(out.reach.min, glm::vec3(-4, -3, -2));

  auto spot = PointAt({0, 0, 0});
  spot.type = fr::Light::Type::Spot;
  spot.spotAngle = 60.0f;
  spot.direction = {0, -3, 0};
  ASSERT_TRUE(fr::MakeLocalLight(spot, out));
  // spotAngle is the full opening, so the limit is the cosine of half of it, 30 degrees, about
  // 0.866. A larger cosine means a narrower angle.
  EXPECT_NEAR(out.colorCosOuter.w, std::cos(glm::radians(30.0f)), 1e-5f);
  EXPECT_GT(out.direction.w, out.colorCosOuter.w);  // the fade starts inside the cone
  EXPECT_EQ(glm::vec3(out.direction), glm::vec3(0, -1, 0));
}

TEST(LocalLightsTest, ViewsKeepTheNearestVisibleLightsAndSurfacesTheNearestThatReachThem) {
  fr::World world;
  const fr::Frustum frustum(ForwardViewProjection(world));
  std::vector<fr::RenderScene::LightSource> lights;
  // Added from far to near, z 60 down to 10, so that taking the first four would give the wrong
  // lights.
  for (int i = 0; i < 6; ++i) lights.push_back(PointAt({0, 0, 60.0f - 10.0f * static_cast<float>(i)}));
  lights.push_back(PointAt({0, 0, -30}));  // behind the camera, out of reach of the view
  const auto chosen = fr::ChooseViewLights(lights, frustum, glm::vec3(0), 4);
  ASSERT_EQ(chosen.size(), 4u);
  for (size_t i = 0; i < chosen.size(); ++i) EXPECT_EQ(chosen[i].positionRange.z, 10.0f + 10.0f * static_cast<float>(i));

  // A surface at z = 15 is reached by the lights at 10 and 20 only; the nearer one comes first.
  int picked[2] = {-1, -1};
  // The box spans z 13 to 15. With a range of 5 the light at 10 reaches up to 15 and the one at 20
  // down to 15, so both just touch it, and touching counts. The return value is how many were
  // found; picked receives indices into chosen, not lights.
  EXPECT_EQ(fr::ChooseSurfaceLights(chosen, Around({0, 0, 14}, 1), 2, picked), 2);
  EXPECT_EQ(chosen[picked[0]].positionRange.z, 10.0f);
  EXPECT_EQ(chosen[picked[1]].positionRange.z, 20.0f);
  // A limit of one keeps the nearest, whatever order the lights come in.
  EXPECT_EQ(fr::ChooseSurfaceLights(chosen, Around({0, 0, 19}, 1), 1, picked), 1);
  EXPECT_EQ(chosen[picked[0]].positionRange.z, 20.0f);
  EXPECT_EQ(fr::ChooseSurfaceLights(chosen, Around({0, 0, 90}, 1), 2, picked), 0);
}

TEST(GlShadowMapTest, TheLightBoxHoldsTheWholeSphere) {
  // Straight down and the zero vector are the awkward directions: the first can be parallel to the
  // up vector of a view matrix, the second cannot be normalized. A NaN from either would fail the
  // comparisons below.
  const glm::vec3 directions[] = {{0, -1, 0}, glm::normalize(glm::vec3(0.4f, -0.8f, 0.3f)), {1, 0, 0}, {0, 0, 0}};
  const glm::vec3 center(12.0f, 1.0f, -30.0f);
  const float radius = 20.0f;
  for (const glm::vec3& dir : directions) {
    const glm::mat4 m = fr::GlShadowMap::LightMatrix(dir, center, radius, 1024);
    for (int axis = 0; axis < 3; ++axis)
      for (float sign : {-1.0f, 1.0f}) {
        glm::vec3 p = center;
        // Six points, one at each end of every axis, stand in for the sphere. They sit a
        // thousandth inside its surface, which together with the 1e-3 tolerance leaves room for
        // the box shifting by a fraction of a texel.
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
  // The box is 64 m wide over 1024 texels, so a texel is 0.0625 m.
  const float radius = 32.0f, texel = 2.0f * radius / 1024.0f;
  std::set<std::vector<float>> distinct;
  for (int i = 0; i < 20; ++i) {
    // x runs from 0.5 to 0.88 of a texel, so no step crosses into the next one.
    const glm::vec3 c(0.5f * texel + texel * 0.02f * static_cast<float>(i), 0.0f, 0.25f * texel);
    const glm::mat4 m = fr::GlShadowMap::LightMatrix(dir, c, radius, 1024);
    // The 16 floats of a glm matrix lie in a row, and the set compares them exactly: a difference
    // in a single one adds an entry.
    distinct.insert(std::vector<float>(&m[0][0], &m[0][0] + 16));
  }
  EXPECT_EQ(distinct.size(), 1u);
}

// A flat ribbon (a route on the road) lies across the up axis wherever the camera is: seen from
// the side it would otherwise stand up towards the viewer.
TEST(GlLinesTest, FlatRibbonsLieOnTheGroundWhateverTheView) {
  fr::RenderScene::Line line;
  line.points = {{0, 0.1f, 0}, {10, 0.1f, 0}, {10, 0.1f, 10}};
  line.startWidth = line.endWidth = 2.0f;
  line.flat = true;
  for (const glm::vec3 camera : {glm::vec3(5, 0.1f, -20), glm::vec3(5, 30, 0), glm::vec3(-3, 2, 5)}) {
    std::vector<float> v;
    fr::GlLines::BuildRibbon(line, camera, v);
    // Two segments of two triangles, six vertices each, with seven floats per vertex: position,
    // then colour.
    ASSERT_EQ(v.size(), 2u * 6u * 7u);
    for (size_t i = 0; i < v.size() / 7; ++i) EXPECT_NEAR(v[i * 7 + 1], 0.1f, 1e-5f) << "vertex " << i;
    // Across the first segment (along x) the ribbon spans z, its full width.
    EXPECT_NEAR(std::fabs(v[0 * 7 + 2] - v[1 * 7 + 2]), 2.0f, 1e-4f);
  }
  // Facing the camera instead, the same line seen from the side stands up.
  line.flat = false;
  std::vector<float> v;
  // The camera is level with the line, so the width of 2 now shows up as a height difference
  // between the first two vertices.
  fr::GlLines::BuildRibbon(line, {5, 0.1f, -20}, v);
  EXPECT_GT(std::fabs(v[0 * 7 + 1] - v[1 * 7 + 1]), 1.5f);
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
  // The second segment holds vertices 6 to 11; 8 and 11 are the two sides of its far end.
  EXPECT_NEAR(glm::length(pos(11) - pos(8)), 0.2f, 1e-5f);  // across the end
  EXPECT_EQ(col(0), line.startColor);
  EXPECT_EQ(col(11), line.endColor);
  // Vertex 2 is at the middle point, x = 5 of 10, where red has faded from 1 to 0.5.
  EXPECT_NEAR(col(2).r, 0.5f, 1e-5f);  // half way
  // Seen from above, the ribbon lies flat across z.
  EXPECT_NEAR(pos(0).y, 0.0f, 1e-5f);

  line.loop = true;
  v.clear();
  fr::GlLines::BuildRibbon(line, {5, 10, 0}, v);
  EXPECT_EQ(v.size(), 3u * 6u * 7u);  // closed back to the first point

  fr::RenderScene::Line same;
  // Both the segment and the way to the camera have zero length here, so normalizing either
  // unguarded would give NaN. The segment still yields its six vertices.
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

namespace {

TEST(GlRendererMathTest, TheShadowMapShrinksWithTheRenderScale) {
  struct Case {
    float scale;
    int size;
  };
  // 0.55 * 1024 is 563.2, which lands on 576, a multiple of 64. Sizes stay between 256 and 1024,
  // and a scale that is not a number gives the full size.
  const Case cases[] = {{1.0f, 1024}, {0.75f, 768}, {0.5f, 512}, {0.55f, 576}, {0.25f, 256},
                        {0.1f, 256},  {2.0f, 1024}, {NAN, 1024}};
  for (const Case& c : cases) EXPECT_EQ(fr::GlRenderer::ShadowMapSize(c.scale), c.size) << c.scale;
}

}  // namespace
