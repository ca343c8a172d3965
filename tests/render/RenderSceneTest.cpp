// The render snapshot, lighting settings, and line renderers.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StillBackdrop.h"

namespace fr {
namespace {

// The still is kept while a backdrop is active and shown only while one of its panels is (a
// panel inside an inactive parent does not count); an inactive backdrop asks for nothing.
TEST(RenderSceneTest, TheStillIsKeptWhileABackdropIsActiveAndShownWhileItsPanelIs) {
  World world;
  GameObject* hud = world.CreateObject("HUD");
  GameObject* group = world.CreateObject("Group", hud);
  // The pause panel sits one level deeper than the fail panel, so switching the group off hides it
  // while its own flag stays on.
  GameObject* pause = world.CreateObject("PausePanel", group);
  GameObject* fail = world.CreateObject("FailPanel", hud);
  pause->SetActive(false);
  fail->SetActive(false);
  auto* backdrop = hud->AddComponent<StillBackdrop>();
  backdrop->panels = {Ref<GameObject>(pause), Ref<GameObject>(fail)};
  backdrop->dim = 0.4f;
  struct Case {
    bool pauseOn, failOn, groupOn, backdropOn;
    bool keep, show;
  };
  // The values are pause, fail, group and backdrop, then the expected keep and show. In the fourth
  // case the pause panel is on inside a switched-off group, so the still is kept but not shown.
  const Case cases[] = {
      {false, false, true, true, true, false}, {true, false, true, true, true, true},
      {false, true, true, true, true, true},   {true, false, false, true, true, false},
      {true, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pauseOn << c.failOn << c.groupOn << c.backdropOn);
    // Each case sets all four switches, so none depends on what the case before it left behind.
    pause->SetActive(c.pauseOn);
    fail->SetActive(c.failOn);
    group->SetActive(c.groupOn);
    backdrop->SetEnabled(c.backdropOn);
    // No frame runs between the switches and the snapshot, so collecting has to read the current
    // state of the objects.
    const RenderScene scene = RenderScene::Collect(world);
    EXPECT_EQ(scene.still.keep, c.keep);
    EXPECT_EQ(scene.still.show, c.show);
    if (c.show) EXPECT_FLOAT_EQ(scene.still.dim, 0.4f);
  }
}

TEST(RenderSceneTest, CollectsWhatActiveObjectsShow) {
  World world;
  GameObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  // Differs from the default of 60, so the check below proves that the value came from this
  // component.
  cameraObject->AddComponent<Camera>()->fieldOfView = 50.0f;

  GameObject* sun = world.CreateObject("Sun");
  Light* light = sun->AddComponent<Light>();
  light->shadows = Light::Shadows::Soft;
  light->intensity = 0.8f;

  auto* box = world.CreateObject("Box")->AddComponent<MeshRenderer>();
  box->transform().SetPosition({1, 2, 3});
  box->SetColor({1, 0, 0, 1});
  // An inactive object and a disabled component are two separate ways to be left out. Both are
  // present here, so the single renderable expected below must be the box.
  GameObject* hidden = world.CreateObject("Hidden");
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);
  world.CreateObject("Disabled")->AddComponent<MeshRenderer>()->SetEnabled(false);

  auto* route = world.CreateObject("Route")->AddComponent<LineRenderer>();
  route->SetPositions({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
  // A line needs two points, so this one must not add an entry to the collected lines.
  world.CreateObject("Dot")->AddComponent<LineRenderer>()->SetPositionCount(1);  // nothing to draw

  auto* spray = world.CreateObject("Spray")->AddComponent<ParticleSystem>();
  // Emit creates its particles at once, so the snapshot finds three of them although the world
  // never runs a frame.
  spray->Emit(3);
  spray->additive = true;

  // This is a reference to the world's own settings, so the writes below reach the snapshot
  // without being handed back.
  RenderSettings& settings = RenderSettings::Of(world);
  settings.ambientMode = RenderSettings::AmbientMode::Flat;
  settings.ambientLight = glm::vec4(1.0f);
  settings.fog = true;
  settings.fogDensity = 0.02f;
  settings.skyZenith = glm::vec3(0.1f, 0.2f, 0.3f);

  const RenderScene scene = RenderScene::Collect(world);
  // The sizes are asserted, not just expected, because the lines after them index the first
  // element and would read past an empty vector.
  ASSERT_EQ(scene.views.size(), 1u);
  EXPECT_FLOAT_EQ(scene.views[0].fieldOfView, 50.0f);
  EXPECT_TRUE(scene.views[0].isMain);
  ASSERT_EQ(scene.renderables.size(), 1u);
  // The fourth column of a glm transform holds the translation, which is the object's world
  // position.
  EXPECT_EQ(glm::vec3(scene.renderables[0].localToWorld[3]), glm::vec3(1, 2, 3));
  EXPECT_EQ(scene.renderables[0].material->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(scene.renderables[0].mesh->vertexCount(), 24u);
  ASSERT_EQ(scene.lights.size(), 1u);
  EXPECT_EQ(scene.lights[0].shadows, Light::Shadows::Soft);
  EXPECT_FLOAT_EQ(scene.lights[0].intensity, 0.8f);
  ASSERT_EQ(scene.lines.size(), 1u);
  EXPECT_EQ(scene.lines[0].points.size(), 3u);
  ASSERT_EQ(scene.particles.size(), 1u);
  EXPECT_EQ(scene.particles[0].positions.size(), 3u);
  EXPECT_TRUE(scene.particles[0].additive);
  EXPECT_TRUE(scene.fog);
  EXPECT_FLOAT_EQ(scene.fogDensity, 0.02f);
  EXPECT_EQ(scene.skyZenith, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(scene.ambientMode, RenderSettings::AmbientMode::Flat);
  EXPECT_EQ(scene.ambientLight, glm::vec4(1.0f));

  sun->SetActive(false);  // a switched-off sun light
  // Takes a second snapshot, as the first one was collected while the sun was still on.
  EXPECT_TRUE(RenderScene::Collect(world).lights.empty());
}

TEST(RenderSettingsTest, OneSetPerWorldStartingAtSkyAmbient) {
  World a;
  World b;
  // Compares addresses: asking twice for one world must give the same object, not an equal copy,
  // or changes made through one reference would be lost to the other.
  EXPECT_EQ(&RenderSettings::Of(a), &RenderSettings::Of(a));
  EXPECT_NE(&RenderSettings::Of(a), &RenderSettings::Of(b));
  EXPECT_EQ(RenderSettings::Of(b).ambientMode, RenderSettings::AmbientMode::Skybox);
}

TEST(LineRendererTest, PointsByIndexWithBoundsChecksAndLocalSpace) {
  World world;
  GameObject* o = world.CreateObject("Navigator");
  auto* line = o->AddComponent<LineRenderer>();
  // The count comes first, because SetPosition writes only to indices that already exist and does
  // not grow the line.
  line->SetPositionCount(2);
  line->SetPosition(0, {1, 0, 0});
  line->SetPosition(1, {2, 0, 0});
  EXPECT_EQ(line->GetPosition(1), glm::vec3(2, 0, 0));

  // Has to exist before the bad calls below, so that it is there to catch the errors they log.
  LogCapture cap;
  // With two positions the valid indices are 0 and 1, so an index equal to the count is the first
  // one refused.
  line->SetPosition(2, {9, 9, 9});
  EXPECT_TRUE(cap.Has(LogLevel::Error, "LineRenderer on Navigator: position index 2 is out of bounds (2 positions)"));
  // A refused read still returns a value, the zero vector, so the logged error is what tells it
  // from a real point at the origin.
  EXPECT_EQ(line->GetPosition(-1), glm::vec3(0.0f));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "LineRenderer on Navigator: position index -1 is out of bounds (2 positions)"));

  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(0), glm::vec3(1, 0, 0));
  // Growing keeps the old points and fills new ones with zero; the 9, 9, 9 refused earlier must
  // not turn up here.
  EXPECT_EQ(line->GetPosition(2), glm::vec3(0.0f));
  // A negative count is treated as zero and empties the line.
  line->SetPositionCount(-5);
  EXPECT_EQ(line->positionCount(), 0);

  // Setting a list also sets the count, here from 0 to 1.
  line->SetPositions({{1, 0, 0}});
  line->useWorldSpace = false;
  o->transform().SetPosition({0, 10, 0});
  // In local space the point moves with its object: (1, 0, 0) on an object at (0, 10, 0) gives (1,
  // 10, 0).
  EXPECT_EQ(line->WorldPositions().at(0), glm::vec3(1, 10, 0));
}

}  // namespace
}  // namespace fr
