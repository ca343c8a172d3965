// The weapon kit from scene files: fields reach the components, templates are launched as copies.
#include "engine/data/Prefabs.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/weapons/Launcher.h"
#include "engine/weapons/Projectile.h"
#include "engine/weapons/Weapon.h"
#include "engine/weapons/WeaponTypes.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

// Loads weapons, launchers and projectiles from JSON and checks that the values arrive in the
// components. The inherited fixture supplies the helpers that run the cases, and the weapon types
// are registered on top of its own set-up. The last test goes further and fires a loaded gun,
// following a projectile from its template to a moving copy.
class WeaponTypesTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    EngineTypesTest::SetUp();
    fr::RegisterWeaponTypes(fr::TypeRegistry::Get());
  }
};

TEST_F(WeaponTypesTest, EveryWeaponTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"Weapon", "Launcher", "Projectile"});
}

TEST_F(WeaponTypesTest, FieldsFromSceneFilesReachTheComponents) {
  RunCases(
      {
          {R"({"type": "Weapon", "fireRate": 8, "ammunition": 12, "maxAmmunition": 40, "infiniteAmmunition": true,
               "holdKey": "V", "launchers": ["#muzzle"], "owner": "#muzzle"})",
           [](GameObject& it) {
             auto* w = it.GetComponent<fr::Weapon>();
             EXPECT_EQ(w->fireRate, 8.0f);
             EXPECT_EQ(w->ammunition, 12);
             EXPECT_EQ(w->holdKey, "V");
             // Stops this check before the element below is read from an empty list.
             ASSERT_EQ(w->launchers.size(), 1u);
             EXPECT_NE(w->launchers[0].Get(), nullptr);
           }},
          {R"({"type": "Launcher", "launchSpeed": 60, "spread": 2.5, "projectilesPerShot": 3})", nullptr},
          {R"({"type": "Projectile", "damage": 35, "speed": 80, "lifetime": 2, "gravityScale": 0.5,
               "targetTag": "Enemy", "destroyOnImpact": false, "impactEffectLifetime": 1})",
           [](GameObject& it) { EXPECT_EQ(it.GetComponent<fr::Projectile>()->damage, 35.0f); }},
      },
      R"({"id": "muzzle", "name": "Muzzle", "components": [{"type": "Launcher"}]})");
}

TEST_F(WeaponTypesTest, ALauncherCopiesItsProjectileTemplate) {
  fr::World world;
  fr::PhysicsWorld::Of(world);
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [
    {"id": "bullet", "name": "Bullet", "active": false,
     "components": [{"type": "Projectile", "damage": 15, "speed": 30}]},
    {"id": "gun", "name": "Gun", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "Weapon", "ammunition": 2}],
     "children": [{"id": "muzzle", "name": "Muzzle",
                   "components": [{"type": "Launcher", "projectileTemplate": "#bullet"}]}]}]})",
                                       "gun.json");
  // Checked before anything is fired, so a loading problem is reported as such and not as a
  // missing shot.
  EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
  ASSERT_EQ(roots.size(), 2u);
  // Roots come in file order: the bullet template is 0 and the gun is 1. The muzzle is a child and
  // not in the list.
  auto* weapon = roots[1]->GetComponent<fr::Weapon>();
  ASSERT_TRUE(weapon->Fire());
  std::vector<fr::Projectile*> live;
  for (GameObject* o : world.AllObjects(false))
    if (auto* p = o->GetComponent<fr::Projectile>()) live.push_back(p);
  ASSERT_EQ(live.size(), 1u);  // the copy (the template stays inactive)
  EXPECT_EQ(live[0]->damage, 15.0f);
  // The launcher sets no speed, so the template's 30 applies, straight along +Z from the moment of
  // launch.
  EXPECT_EQ(live[0]->velocity(), glm::vec3(0, 0, 30));
  world.RunFrames(5, 0.02);
  // Five frames of 0.02 s make 0.1 s, so the copy has moved 3 m from the muzzle at z 0.
  EXPECT_NEAR(live[0]->transform().position().z, 30.0f * 0.1f, 1e-3f);
  EXPECT_FALSE(roots[0]->activeSelf());
}

}  // namespace
