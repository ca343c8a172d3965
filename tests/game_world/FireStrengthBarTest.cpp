// The strength bar over the shipped fire (content/prefabs/Fire.json): its fill follows the fire's
// remaining fraction from the left end, its tint goes from red to yellow as the fire weakens, it
// faces the camera wherever that stands, and it goes when the fire is out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/world/FireStrengthBar.h"
#include "game/world/ParticleCollision.h"

namespace game {
namespace {

TEST(FireStrengthBarTest, TheFillFollowsTheFireAndTheBarFacesTheCameraUntilTheFireIsOut) {
  RegisterGameTypes();
  fr::World world;
  fr::GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<fr::Camera>();
  fr::GameObject* fireObject = fr::Prefabs::Instantiate(world, "prefabs/Fire.json");
  ASSERT_NE(fireObject, nullptr);
  auto* fire = fireObject->GetComponent<ParticleCollision>();
  auto* bar = fireObject->GetComponentInChildren<FireStrengthBar>();
  ASSERT_TRUE(fire && bar && bar->fill);
  world.RunFor(2.0 / 60.0);
  ASSERT_GT(fire->TotalEmissionRate, 0.0f);

  struct Case {
    float fraction;
    glm::vec3 camera;
  };
  const Case cases[] = {{1.0f, {0, 2, -10}}, {0.5f, {10, 2, 0}}, {0.2f, {-6, 5, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    fire->CurrentEmissionRate = fire->TotalEmissionRate * c.fraction;
    cam->transform().SetPosition(c.camera);
    world.RunFor(1.0 / 60.0);
    fr::Transform& fill = bar->fill->transform();
    EXPECT_NEAR(fill.localScale().x, c.fraction, 1e-4f);
    // The left ends of the fill and of the full bar stay together.
    const float left = fill.localPosition().x - c.fraction * bar->width * 0.5f;
    EXPECT_NEAR(left, -bar->width * 0.5f, 1e-4f);
    const glm::vec4 tint = bar->fill->material()->color();
    EXPECT_EQ(tint, FireStrengthBar::ColorFor(c.fraction));
    // Its face (+Z) points at the camera across the ground.
    glm::vec3 to = c.camera - bar->transform().position();
    to.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(to), bar->transform().forward()), 0.999f);
  }
  EXPECT_GT(FireStrengthBar::ColorFor(0.0f).g, FireStrengthBar::ColorFor(1.0f).g + 0.5f);  // yellow vs red

  fire->IsExtinguished = true;
  world.RunFor(1.0 / 60.0);
  EXPECT_FALSE(bar->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
