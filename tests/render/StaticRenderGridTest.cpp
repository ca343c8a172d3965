// The static render grid: what it hands a frame by distance and size, live visibility, and the
// lights and merged meshes below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StaticMeshGroup.h"
#include "engine/render/StaticRenderGrid.h"

namespace fr {
namespace {

class StaticRenderGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = world.CreateObject("Camera");
    camera->AddComponent<Camera>();
    city = world.CreateObject("City");
    grid = city->AddComponent<StaticRenderGrid>();
    grid->cellSize = 50.0f;
    grid->drawDistance = 300.0f;
    grid->propSize = 3.0f;
    grid->propDistance = 100.0f;
  }
  // A box renderer of `size` at `at`, below `parent` (the grid's object by default).
  MeshRenderer* Box(const std::string& name, glm::vec3 at, glm::vec3 size, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent ? parent : city);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = size;
    return r;
  }
  // Where the collected renderables stand, from west to east.
  static std::vector<glm::vec3> ByX(std::vector<glm::vec3> at) {
    std::sort(at.begin(), at.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
    return at;
  }
  std::vector<glm::vec3> Collected() {
    std::vector<glm::vec3> at;
    for (const auto& r : RenderScene::Collect(world).renderables) at.emplace_back(r.localToWorld[3]);
    return ByX(at);
  }
  World world;
  GameObject* camera = nullptr;
  GameObject* city = nullptr;
  StaticRenderGrid* grid = nullptr;
};

TEST_F(StaticRenderGridTest, HandsOnWhatIsNearEnoughForItsSize) {
  struct Case {
    const char* name;
    glm::vec3 at, size;
    bool drawn;
  };
  const Case cases[] = {
      {"a building near the camera", {20, 5, 0}, {10, 10, 10}, true},
      {"a building within the draw distance", {280, 5, 0}, {10, 10, 10}, true},
      {"a building beyond it", {330, 5, 0}, {10, 10, 10}, false},
      {"a prop near the camera", {40, 1, 0}, {1, 2, 1}, true},
      {"a prop beyond the prop distance", {130, 1, 0}, {1, 2, 1}, false},
      {"a wide prop-sized-high wall counts by its largest edge", {150, 1, 0}, {20, 2, 0.3f}, true},
  };
  for (const Case& c : cases) Box(c.name, c.at, c.size);
  // A renderer outside the grid is collected as always, however far.
  Box("outside", {2000, 0, 0}, {1, 1, 1}, world.CreateObject("Loose"));

  std::vector<glm::vec3> expected;
  for (const Case& c : cases)
    if (c.drawn) expected.push_back(c.at);
  expected.push_back({2000, 0, 0});
  EXPECT_EQ(Collected(), ByX(expected));

  // Moving the view brings the far building in and leaves the near one out.
  camera->transform().SetPosition({600, 0, 0});
  const std::vector<glm::vec3> fromFar = Collected();
  EXPECT_NE(std::find(fromFar.begin(), fromFar.end(), glm::vec3(330, 5, 0)), fromFar.end());
  EXPECT_EQ(std::find(fromFar.begin(), fromFar.end(), glm::vec3(20, 5, 0)), fromFar.end());
}

TEST_F(StaticRenderGridTest, HidingShowingAndRecolouringShowAtOnce) {
  MeshRenderer* a = Box("A", {10, 0, 0}, {5, 5, 5});
  MeshRenderer* b = Box("B", {20, 0, 0}, {5, 5, 5});
  ASSERT_EQ(Collected().size(), 2u);
  a->gameObject().SetActive(false);
  b->SetEnabled(false);
  EXPECT_TRUE(Collected().empty());
  a->gameObject().SetActive(true);
  b->SetEnabled(true);
  a->SetColor({1, 0, 0, 1});
  const RenderScene scene = RenderScene::Collect(world);
  ASSERT_EQ(scene.renderables.size(), 2u);
  EXPECT_EQ(scene.renderables[0].material->color(), glm::vec4(1, 0, 0, 1));
  // A renderer gone from the world is gone from the grid as well.
  world.Destroy(&b->gameObject());
  world.Step(1.0 / 60.0);
  EXPECT_EQ(Collected(), std::vector<glm::vec3>{glm::vec3(10, 0, 0)});
  // The grid switched off: its subtree is walked as any other.
  grid->SetEnabled(false);
  Box("far", {5000, 0, 0}, {5, 5, 5});
  EXPECT_EQ(Collected().size(), 2u);
}

TEST_F(StaticRenderGridTest, LightsBelowItAndMergedMeshesAreCollected) {
  GameObject* lamp = world.CreateObject("Lamp", city);
  lamp->AddComponent<Light>()->type = Light::Type::Point;
  GameObject* block = world.CreateObject("Block", city);
  Box("Part1", {10, 0, 0}, {4, 4, 4}, block);
  Box("Part2", {16, 0, 0}, {4, 4, 4}, block);
  ASSERT_EQ(Collected().size(), 2u);  // the grid has gathered the parts one by one

  block->AddComponent<StaticMeshGroup>();
  world.Step(1.0 / 60.0);  // the group merges the parts when it starts and tells the grid
  const RenderScene scene = RenderScene::Collect(world);
  ASSERT_EQ(scene.renderables.size(), 1u) << "the merged mesh replaces its parts";
  EXPECT_EQ(scene.renderables[0].mesh->name, "Merged");
  ASSERT_EQ(scene.lights.size(), 1u);
  EXPECT_EQ(scene.lights[0].type, Light::Type::Point);
  lamp->SetActive(false);
  EXPECT_TRUE(RenderScene::Collect(world).lights.empty());
}

}  // namespace
}  // namespace fr
