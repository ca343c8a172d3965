// The minimap's city picture: surfaces seen from above in their colours, the highest winning,
// raised rims darkened, only what lies below the root, and the map-space inverse it is sampled by.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/World.h"
#include "engine/minimap/MinimapImage.h"
#include "engine/minimap/Minimap.h"
#include "engine/render/MeshRenderer.h"

namespace fr {
namespace {

uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 | 0xff000000u;
}

struct City {
  World world;
  GameObject* root = world.CreateObject("City");
  GameObject* Box(const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color, GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(centre);
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = size;
    r->SetColor(color);
    return o;
  }
  City() {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 60}, {0, 1, 0, 1}, root);           // green, x -50..50, z -30..30
    Box("Road", {0, 0.01f, 0}, {100, 0.02f, 10}, {0.2f, 0.2f, 0.2f, 1}, root);  // grey strip along x
    Box("Block", {20, 5, 15}, {10, 10, 10}, {1, 0, 0, 1}, root);              // a red building
    Box("Water", {-30, 0.02f, -20}, {20, 0.02f, 10}, {0, 0, 1, 1}, root);     // a blue pond
    Box("Truck", {0, 1, 0}, {3, 2, 8}, {1, 1, 0, 1}, nullptr);                // not part of the city
  }
};

TEST(MinimapImageTest, ShowsEachSurfaceFromAboveInItsColourTheHighestWinning) {
  City city;
  const MinimapImage image = MinimapImage::Build(city.world, city.root, 2.0f);
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(image.width(), 200);
  EXPECT_EQ(image.height(), 120);
  EXPECT_EQ(image.origin(), glm::vec2(-50.0f, 30.0f));
  struct Probe {
    glm::vec3 at;
    uint32_t color;
  };
  for (const Probe p : {Probe{{-40, 0, 25}, Rgb(0, 255, 0)},      // ground
                        Probe{{-40, 0, 0}, Rgb(51, 51, 51)},      // road over the ground
                        Probe{{10, 0, -2}, Rgb(51, 51, 51)},      // where the truck stands: it is not city
                        Probe{{20, 0, 15}, Rgb(255, 0, 0)},       // the roof
                        Probe{{-30, 0, -20}, Rgb(0, 0, 255)},     // the pond
                        Probe{{80, 0, 0}, MinimapImage::kBackground}}) {
    SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.z);
    EXPECT_EQ(image.ColorAt(p.at), p.color);
  }
  EXPECT_EQ(image.ColorAt({0, 0, 0}), Rgb(51, 51, 51));
  // The building's rim is darker than its roof.
  const uint32_t rim = image.ColorAt({15.1f, 0, 15});
  EXPECT_NE(rim, Rgb(255, 0, 0));
  EXPECT_LT(rim & 0xff, 150u);
  // North is up: row 0 is the largest z.
  EXPECT_EQ(image.WorldToUv({-50, 0, 30}), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(image.WorldToUv({50, 0, -30}), glm::vec2(1.0f, 1.0f));
}

TEST(MinimapImageTest, ABigCityIsDrawnSmallerAndNothingGivesAnEmptyPicture) {
  City city;
  const MinimapImage small = MinimapImage::Build(city.world, city.root, 2.0f, 50);
  EXPECT_EQ(small.width(), 50);
  EXPECT_EQ(small.height(), 30);
  EXPECT_FLOAT_EQ(small.metresPerPixel(), 2.0f);
  EXPECT_EQ(small.ColorAt({20, 0, 15}), Rgb(255, 0, 0));
  World empty;
  EXPECT_TRUE(MinimapImage::Build(empty, nullptr).empty());
  EXPECT_EQ(MinimapImage::Build(empty, nullptr).ColorAt({0, 0, 0}), MinimapImage::kBackground);
  // An inactive city draws nothing.
  city.root->SetActive(false);
  EXPECT_TRUE(MinimapImage::Build(city.world, city.root).empty());
}

TEST(MinimapImageTest, MapToWorldUndoesWorldToMapWhateverTheHeading) {
  World world;
  GameObject* truck = world.CreateObject("Truck");
  truck->transform().SetPosition({12, 0, -7});
  auto* map = world.CreateObject("Map")->AddComponent<Minimap>();
  map->range = 40.0f;
  map->SetTarget(truck);
  for (const float heading : {0.0f, 37.0f, 90.0f, -135.0f})
    for (const bool rotate : {true, false}) {
      truck->transform().SetEulerAngles({0, heading, 0});
      map->rotateWithTarget = rotate;
      for (const glm::vec3 p : {glm::vec3(12, 0, -7), glm::vec3(30, 0, 5), glm::vec3(-20, 0, -40)}) {
        const glm::vec3 back = map->MapToWorld(map->WorldToMap(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f) << heading << " " << rotate;
        EXPECT_NEAR(back.z, p.z, 1e-3f) << heading << " " << rotate;
      }
    }
  // The map's top is straight ahead of the truck.
  truck->transform().SetEulerAngles({0, 90, 0});
  map->rotateWithTarget = true;
  const glm::vec3 ahead = map->MapToWorld({0, 1});
  EXPECT_NEAR(ahead.x, 12 + 40, 1e-3f);
  EXPECT_NEAR(ahead.z, -7, 1e-3f);
}

}  // namespace
}  // namespace fr
