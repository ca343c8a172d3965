// The colour-blind safe palette: a marking takes its role's colour while the setting is on and
// gets its designed colours back when it goes off; plain surfaces and alpha are left as they are.
#include <gtest/gtest.h>

#include "GuidanceTestSupport.h"
#include "engine/data/Settings.h"
#include "engine/minimap/MapItem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/guidance/PaletteRole.h"
#include "game/guidance/Target.h"

namespace game::test {
namespace {

class PaletteRoleTest : public GuidanceTest {};

TEST_F(PaletteRoleTest, MarkingsFollowTheSettingBothWays) {
  const glm::vec4 green{0.1f, 0.9f, 0.3f, 0.5f}, white{1.0f};
  auto glowing = std::make_shared<fr::Material>();
  glowing->SetColor(green);
  glowing->SetColor("_EmissionColor", glm::vec4(0.05f, 0.5f, 0.15f, 1.0f));
  auto plain = std::make_shared<fr::Material>();
  plain->SetColor(white);

  fr::GameObject* point = Object("CheckPoint", glm::vec3(0.0f));
  auto* icon = point->AddComponent<fr::MapItem>();
  icon->color = glm::vec4(0.1f, 0.9f, 0.3f, 1.0f);
  auto* marker = point->AddComponent<Target>();
  marker->arrowColor = glm::vec4(0.1f, 0.9f, 0.3f, 1.0f);
  fr::GameObject* ring = Object("Ring", glm::vec3(0.0f), point);
  auto* ringRenderer = ring->AddComponent<fr::MeshRenderer>();
  ringRenderer->SetSharedMaterial(glowing);
  fr::GameObject* post = Object("Post", glm::vec3(0.0f), point);
  auto* postRenderer = post->AddComponent<fr::MeshRenderer>();
  postRenderer->SetSharedMaterial(plain);
  auto* line = Object("Route", glm::vec3(0.0f), point)->AddComponent<fr::LineRenderer>();
  line->startColor = glm::vec4(0.2f, 0.85f, 1.0f, 0.85f);
  point->AddComponent<PaletteRole>()->Role = "checkpoint";
  Step();

  glm::vec4 yellow;
  ASSERT_TRUE(PaletteRole::SafeColour("checkpoint", yellow));
  EXPECT_EQ(icon->color, glm::vec4(0.1f, 0.9f, 0.3f, 1.0f));  // off by default

  fr::Settings::Of(world()).Set(PaletteRole::kSetting, true);
  Step();
  EXPECT_EQ(icon->color, yellow);
  EXPECT_EQ(marker->arrowColor, yellow);
  EXPECT_EQ(ringRenderer->sharedMaterial()->color(), glm::vec4(glm::vec3(yellow), 0.5f));  // alpha kept
  EXPECT_EQ(line->startColor, glm::vec4(glm::vec3(yellow), 0.85f));
  EXPECT_EQ(postRenderer->sharedMaterial()->color(), white);  // not a marking
  EXPECT_EQ(glowing->color(), green);                           // the shared original is untouched

  fr::Settings::Of(world()).Set(PaletteRole::kSetting, false);
  Step();
  EXPECT_EQ(icon->color, glm::vec4(0.1f, 0.9f, 0.3f, 1.0f));
  EXPECT_EQ(ringRenderer->sharedMaterial()->color(), green);
  EXPECT_EQ(line->startColor, glm::vec4(0.2f, 0.85f, 1.0f, 0.85f));

  // Every role has its own colour.
  glm::vec4 parking, destination, fire;
  ASSERT_TRUE(PaletteRole::SafeColour("parking", parking) && PaletteRole::SafeColour("destination", destination) &&
              PaletteRole::SafeColour("fire", fire));
  EXPECT_NE(parking, yellow);
  EXPECT_NE(destination, parking);
  EXPECT_NE(fire, destination);
  EXPECT_FALSE(PaletteRole::SafeColour("lamp", fire));
}

}  // namespace
}  // namespace game::test
