// What the particle pass draws of a frame's particles: only what the view shows, no billboard
// taller than a share of the screen, and a bounded number of covered pixels overall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/ParticleOverdraw.h"

namespace {

using fr::ParticleOverdraw;
using fr::RenderScene;

constexpr glm::vec2 kViewport{1280.0f, 720.0f};

// A camera at the origin looking along +z with a 60° vertical field of view.
struct Eye {
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::mat4 viewProjection =
      glm::perspectiveLH_NO(glm::radians(60.0f), kViewport.x / kViewport.y, 0.3f, 1000.0f) * view;
  // The height in pixels of a billboard of `size` metres at `distance`.
  static float Pixels(float size, float distance) {
    return size / (2.0f * distance * std::tan(glm::radians(30.0f))) * kViewport.y;
  }
};

RenderScene::ParticleBatch Batch(std::vector<glm::vec3> positions, float size) {
  RenderScene::ParticleBatch b;
  b.positions = std::move(positions);
  b.sizes.assign(b.positions.size(), size);
  for (size_t i = 0; i < b.positions.size(); ++i) b.colors.push_back(glm::vec4(0.1f * i, 0.5f, 0.25f, 0.75f));
  return b;
}

TEST(ParticleOverdrawTest, LeavesOutWhatTheViewDoesNotShowAndKeepsTheRestInOrder) {
  const Eye eye;
  // Half-width of the view at 10 m: 10 · tan(30°) · 16/9 ≈ 10.26 m.
  const std::vector<glm::vec3> points = {
      {0, 0, 10},       // ahead
      {0, 0, -10},      // behind the camera
      {40, 0, 10},      // far to the right
      {10.8f, 0, 10},   // centre just off the right edge, the billboard reaches in
      {0, 0, 2000},     // beyond the far plane
      {0, -3, 20},      // ahead, lower
  };
  std::vector<float> out;
  const auto r = ParticleOverdraw::Select({Batch(points, 2.0f)}, eye.view, eye.viewProjection, kViewport, out);
  EXPECT_EQ(r.kept, 3);
  EXPECT_EQ(r.outside, 3);
  EXPECT_EQ(r.thinned, 0);
  ASSERT_EQ(out.size(), 3u * 8u);
  const glm::vec3 expected[] = {points[0], points[3], points[5]};
  const float expectedRed[] = {0.0f, 0.3f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(glm::vec3(out[i * 8], out[i * 8 + 1], out[i * 8 + 2]), expected[i]);
    EXPECT_FLOAT_EQ(out[i * 8 + 3], 2.0f);
    EXPECT_FLOAT_EQ(out[i * 8 + 4], expectedRed[i]);
    EXPECT_FLOAT_EQ(out[i * 8 + 7], 0.75f);
  }
}

TEST(ParticleOverdrawTest, ABillboardAtTheLensIsShrunkToItsShareOfTheScreen) {
  const Eye eye;
  struct Case {
    float size, distance;
  };
  for (const Case c : {Case{1.0f, 0.5f}, Case{4.0f, 1.0f}, Case{0.5f, 10.0f}}) {
    SCOPED_TRACE(testing::Message() << c.size << " m at " << c.distance << " m");
    std::vector<float> out;
    const auto r = ParticleOverdraw::Select({Batch({{0, 0, c.distance}}, c.size)}, eye.view, eye.viewProjection,
                                            kViewport, out);
    ASSERT_EQ(out.size(), 8u);
    const float wanted = Eye::Pixels(c.size, c.distance);
    const float limit = ParticleOverdraw::kMaxScreenShare * kViewport.y;
    EXPECT_EQ(r.shrunk, wanted > limit ? 1 : 0);
    EXPECT_NEAR(Eye::Pixels(out[3], c.distance), std::min(wanted, limit), 0.01f * limit);
  }
}

TEST(ParticleOverdrawTest, ThickSmokeIsThinnedEvenlyToTheBudget) {
  const Eye eye;
  // Two batches of large puffs 3 and 3.5 m ahead, each a sixth of the screen's height: about 23
  // screens of overdraw when all are drawn.
  std::vector<glm::vec3> a, b;
  for (int i = 0; i < 1000; ++i) {
    a.push_back({std::fmod(i * 0.37f, 3.0f) - 1.5f, std::fmod(i * 0.53f, 1.6f) - 0.8f, 3.0f});
    b.push_back({std::fmod(i * 0.41f, 3.0f) - 1.5f, std::fmod(i * 0.29f, 1.6f) - 0.8f, 3.5f});
  }
  const std::vector<RenderScene::ParticleBatch> batches = {Batch(a, 0.6f), Batch(b, 0.6f)};
  std::vector<float> out, again;
  const auto r = ParticleOverdraw::Select(batches, eye.view, eye.viewProjection, kViewport, out);
  const double screen = kViewport.x * kViewport.y, budget = ParticleOverdraw::kBudgetScreens * screen;
  EXPECT_GT(r.wantedPixels, 5.0 * budget);
  EXPECT_LE(r.drawnPixels, budget * 1.01);
  EXPECT_GT(r.drawnPixels, budget * 0.9);
  EXPECT_EQ(r.kept + r.thinned, 2000);
  // Both batches keep some of theirs: the kept ones are spread, not the first ones only.
  int fromA = 0, fromB = 0;
  for (size_t i = 0; i < out.size(); i += 8) (out[i + 2] == 3.0f ? fromA : fromB)++;
  EXPECT_GT(fromA, r.kept / 3);
  EXPECT_GT(fromB, r.kept / 3);
  // The same particles every time.
  ParticleOverdraw::Select(batches, eye.view, eye.viewProjection, kViewport, again);
  EXPECT_EQ(out, again);

  // A light haze under the budget is drawn whole.
  const auto light = ParticleOverdraw::Select({Batch(a, 0.05f)}, eye.view, eye.viewProjection, kViewport, out);
  EXPECT_EQ(light.kept, 1000);
  EXPECT_EQ(light.thinned, 0);
  EXPECT_NEAR(light.drawnPixels, light.wantedPixels, 1e-6 * light.wantedPixels);
}

TEST(ParticleOverdrawTest, MissingSizesAndColoursAndBadValuesAreSafe) {
  const Eye eye;
  RenderScene::ParticleBatch b;
  b.positions = {{0, 0, 10}, {0, 1, 10}, {0, 2, 10}};
  b.sizes = {NAN, -1.0f};  // the third has no size: 1 m
  std::vector<float> out;
  const auto r = ParticleOverdraw::Select({b}, eye.view, eye.viewProjection, kViewport, out);
  EXPECT_EQ(r.outside, 1);  // the one of no measurable size
  ASSERT_EQ(r.kept, 2);
  EXPECT_FLOAT_EQ(out[3], 0.0f);
  EXPECT_FLOAT_EQ(out[8 + 3], 1.0f);
  EXPECT_EQ(glm::vec4(out[8 + 4], out[8 + 5], out[8 + 6], out[8 + 7]), glm::vec4(1.0f));
  EXPECT_EQ(ParticleOverdraw::Select({}, eye.view, eye.viewProjection, kViewport, out).kept, 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
