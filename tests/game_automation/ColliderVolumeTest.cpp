// Collider volumes in the world: boxes, spheres and capsules under scaled and turned parents, and
// the gaps between them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/automation/ColliderVolume.h"

namespace game {
namespace {

// Measures one box, scaled and turned by its parent, against points and other volumes whose gaps
// can be worked out by hand. In the world the box is centred at (10, 1, 0) and spans x 7 to 13, y
// 0 to 2 and z -1 to 1.
TEST(ColliderVolumeTest, GapsBetweenShapes) {
  fr::World world;
  fr::GameObject* parent = world.CreateObject("parent");
  parent->transform().SetPosition(glm::vec3(10, 0, 0));
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  parent->transform().SetEulerAngles(glm::vec3(0, 90, 0));

  fr::GameObject* boxObject = world.CreateObject("box", parent);
  boxObject->transform().SetLocalPosition(glm::vec3(0, 0, 0));
  auto* box = boxObject->AddComponent<fr::BoxCollider>();
  box->size = glm::vec3(1, 1, 3);  // 2 × 2 × 6 m after scaling, its long side along world x
  // The offset is scaled by the parent too: 0.5 becomes 1 m, which puts the underside of the box
  // at y = 0.
  box->center = glm::vec3(0, 0.5f, 0);

  const ColliderVolume v = ColliderVolume::Of(*box);
  EXPECT_NEAR(v.center.y, 1.0f, 1e-4f);
  EXPECT_NEAR(v.DistanceTo(glm::vec3(10, 1, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(v.DistanceTo(glm::vec3(15, 1, 0)), 2.0f, 1e-3f);  // 3 m half length along x
  EXPECT_NEAR(v.DistanceTo(glm::vec3(10, 1, 3)), 2.0f, 1e-3f);  // 1 m half width along z

  struct Case {
    const char* name;
    ColliderVolume other;
    float gap;
  };
  fr::GameObject* capsuleObject = world.CreateObject("capsule");
  capsuleObject->transform().SetPosition(glm::vec3(10, 1, 5));
  auto* capsule = capsuleObject->AddComponent<fr::CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 3.0f;
  capsule->direction = 2;  // along z: reaches 1.5 m towards the box
  fr::GameObject* sphereObject = world.CreateObject("sphere");
  sphereObject->transform().SetPosition(glm::vec3(10, 5, 0));
  sphereObject->AddComponent<fr::SphereCollider>()->radius = 1.0f;
  // Sphere above: its lowest point is y 4 and the box top y 2, so 2 m. Capsule: its near end is z
  // 3.5 and the box face z 1, so 2.5 m.
  for (const Case& c : {Case{"sphere above", ColliderVolume::Of(*sphereObject->GetComponent<fr::SphereCollider>()), 2.0f},
                        Case{"capsule beside", ColliderVolume::Of(*capsule), 2.5f},
                        Case{"overlapping point", ColliderVolume::Sphere(glm::vec3(12, 1, 0.5f), 0.1f), 0.0f},
                        Case{"corner", ColliderVolume::Sphere(glm::vec3(16, 1, 4), 1.0f), std::sqrt(18.0f) - 1.0f}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(v.DistanceTo(c.other), c.gap, 1e-2f);
    // The gap must not depend on which volume is asked, although the two shapes differ.
    EXPECT_NEAR(c.other.DistanceTo(v), c.gap, 1e-2f);
  }
}

TEST(ColliderVolumeTest, OfObjectFindsTheTriggerBelowInactiveChildrenToo) {
  fr::World world;
  fr::GameObject* root = world.CreateObject("root");
  root->AddComponent<fr::BoxCollider>();  // solid
  fr::GameObject* child = world.CreateObject("zone", root);
  child->transform().SetLocalPosition(glm::vec3(0, 0, 4));
  auto* trigger = child->AddComponent<fr::SphereCollider>();
  trigger->isTrigger = true;
  child->SetActive(false);
  // Passing true asks for a trigger, so the solid box on the root has to be passed over. That box
  // sits at z 0, so a centre at z 4 can only come from the inactive child.
  auto zone = ColliderVolume::OfObject(*root, true);
  ASSERT_TRUE(zone.has_value());
  EXPECT_NEAR(zone->center.z, 4.0f, 1e-4f);
  // With no collider to find, the result is empty, not a volume of zero size.
  EXPECT_FALSE(ColliderVolume::OfObject(*world.CreateObject("empty"), false).has_value());
}

}  // namespace
}  // namespace game
