// StaticMeshGroup: the still parts under it become one renderer per material, in place; moving
// parts (objects with other components), inactive objects and lone materials keep their own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StaticMeshGroup.h"

namespace fr {
namespace {

TEST(StaticMeshGroupTest, MergesTheStillPartsByMaterialAndKeepsMovingOnesApart) {
  World world;
  GameObject* root = world.CreateObject("Truck");
  root->transform().SetPosition({10, 0, 0});
  GameObject* look = world.CreateObject("Look", root);
  auto paint = std::make_shared<Material>("Paint");
  auto glass = std::make_shared<Material>("Glass");
  // Scene files give every renderer its own copy of a named material: alike copies merge, a
  // copy of the same name in another colour does not.
  auto paintCopy = std::make_shared<Material>("Paint");
  auto redPaint = std::make_shared<Material>("Paint");
  redPaint->SetColor({1, 0, 0, 1});
  auto part = [&](const char* name, GameObject* parent, glm::vec3 at, const std::shared_ptr<Material>& m) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = glm::vec3(1.0f);
    r->SetSharedMaterial(m);
    return o;
  };
  GameObject* a = part("A", look, {0, 0, 0}, paint);
  GameObject* b = part("B", a, {0, 2, 0}, paint);  // below another still part: merged too
  GameObject* c = part("C", look, {0, 0, 3}, paintCopy);
  GameObject* red = part("Red", look, {0, 0, 6}, redPaint);
  GameObject* window = part("Window", look, {1, 0, 0}, glass);  // the only glass: stays
  GameObject* lamp = part("Lamp", look, {0, 0, -3}, paint);     // has a light: a moving part
  lamp->AddComponent<Light>();
  GameObject* under = part("UnderLamp", lamp, {0, 1, 0}, paint);
  GameObject* hidden = part("Hidden", look, {0, 5, 0}, paint);
  hidden->SetActive(false);
  auto* group = look->AddComponent<StaticMeshGroup>();
  world.RunFor(1.0 / 60.0);

  EXPECT_EQ(group->merged, 3);
  for (GameObject* o : {a, b, c}) EXPECT_FALSE(o->GetComponent<MeshRenderer>()->enabled()) << o->name;
  for (GameObject* o : {window, red, lamp, under, hidden}) EXPECT_TRUE(o->GetComponent<MeshRenderer>()->enabled()) << o->name;

  // One new renderer with the paint, its mesh spanning the three boxes in the group's space.
  MeshRenderer* merged = nullptr;
  for (Transform* t : look->transform().children())
    if (t->gameObject().name == "Merged") merged = t->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->sharedMaterial(), paint);
  EXPECT_EQ(merged->mesh()->BoundsMin(), glm::vec3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(merged->mesh()->BoundsMax(), glm::vec3(0.5f, 2.5f, 3.5f));
  EXPECT_EQ(merged->mesh()->triangleCount(), 36u);

  // What is drawn: the merged paint, the glass, the red part, the lamp and the part below it.
  EXPECT_EQ(RenderScene::Collect(world).renderables.size(), 5u);
  // It follows its object: the merged mesh sits where the parts were.
  const RenderScene scene = RenderScene::Collect(world);
  bool found = false;
  for (const auto& r : scene.renderables)
    if (r.mesh == merged->mesh()) found = glm::vec3(r.localToWorld[3]) == glm::vec3(10, 0, 0);
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace fr
