/*
 * Checks small scene behaviours one at a time: material colour and scrolling, lighting switches,
 * random animation sets, rotation, triggers and delayed activation. Each test attaches a
 * component, advances the world and compares the result with a value worked out by hand. Step
 * counts physics steps of 0.02 s, while Run advances by game seconds, so the choice between them
 * follows what the component is driven by. Two derived fixtures add the setup for the lighting and
 * animation tests.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/game_world/FireWorldTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/misc/ChildCountHandler.h"
#include "game/misc/Filler.h"
#include "game/misc/GlowEffect.h"
#include "game/misc/MiscTypes.h"
#include "game/misc/ObjectRotator.h"
#include "game/misc/OnTriggerCaller.h"
#include "game/misc/RandomAnimationSelector.h"
#include "game/misc/RotationMatcher.h"
#include "game/misc/ShadowHandler.h"
#include "game/misc/Test.h"
#include "game/misc/TextureAnimation.h"
#include "game/misc/UvScroll.h"

namespace game::test {
namespace {

// Compares all four channels, alpha included, and fails on the first one that is off by more than
// the tolerance.
bool NearColor(glm::vec4 a, glm::vec4 b, float tolerance = 2e-3f) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

class MiscBehavioursTest : public FireWorldTest {
 protected:
  // The base setup comes first, then the types are registered. This happens before every test on
  // one shared registry, so registering the same types again has to be harmless.
  void SetUp() override {
    FireWorldTest::SetUp();
    RegisterMiscTypes(fr::TypeRegistry::Get());
  }
  fr::MeshRenderer* Renderer(const std::string& name) {
    auto* renderer = Object(name)->AddComponent<fr::MeshRenderer>();
    // Each call makes a new material, so two renderers share one only when a test assigns the same
    // pointer to both.
    renderer->SetSharedMaterial(std::make_shared<fr::Material>("Shared"));
    return renderer;
  }
};

// ---------------------------------------------------------------- glow

TEST_F(MiscBehavioursTest, GlowSwingsRedToYellowAndBackInTwoSecondsWhileItsTextureSlides) {
  fr::MeshRenderer* renderer = Renderer("Lamp");
  const std::shared_ptr<fr::Material> shared = renderer->sharedMaterial();
  auto* glow = renderer->gameObject().AddComponent<GlowEffect>();
  const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f), yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
  struct Case {
    int steps;  // physics steps run so far; the colour is that of elapsedTime (steps - 1) × 0.02
    glm::vec4 color;
  };
  int done = 0;
  // Colours follow from the elapsed time: 25 × 0.02 = 0.5 is halfway to yellow, 1.0 is yellow, 1.5
  // is halfway back and 2.0 is red again. The extra step in each count is there because the time
  // is advanced after the colour has been written.
  for (const Case& c : {Case{26, glm::vec4(1.0f, 0.46078f, 0.00784f, 1.0f)}, Case{51, yellow}, Case{76, (red + yellow) * 0.5f},
                        Case{101, red}}) {
    SCOPED_TRACE(c.steps);
    // Cases give totals, so only the difference to the steps already run is added: 26, then 25
    // three times.
    Step(c.steps - done);
    done = c.steps;
    EXPECT_TRUE(NearColor(glow->material->color(), c.color));
    // The offset follows the world's physics time and not elapsedTime, so it does not share the
    // colour's lag of one step.
    EXPECT_NEAR(glow->material->mainTextureOffset().x, static_cast<float>(world().time().fixedTime) * -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(glow->material->mainTextureOffset().y, 0.0f);
  }
  // It works on the renderer's own material; the shared one keeps its colour.
  EXPECT_NE(glow->material, shared);
  EXPECT_EQ(shared->color(), glm::vec4(1.0f));
}

TEST_F(MiscBehavioursTest, PingPongFoldsEveryTwoUnits) {
  struct Case {
    float x, t;
  };
  // The input is wrapped into 0 to 2 and its upper half mirrored: 1.5 gives 2 - 1.5 = 0.5. A
  // negative input wraps as well, -0.5 to 1.5 and so to 0.5, and 101 wraps to 1.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{1.5f, 0.5f}, Case{2.0f, 0.0f},
                        Case{3.0f, 1.0f}, Case{-0.5f, 0.5f}, Case{101.0f, 1.0f}}) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(GlowEffect::PingPong(c.x), c.t, 1e-5f);
  }
}

TEST_F(MiscBehavioursTest, GlowWithoutARendererSaysSoOnceAndStaysIdle) {
  fr::LogCapture cap;
  auto* glow = Object("Bare")->AddComponent<GlowEffect>();
  Step(50);
  EXPECT_EQ(cap.Count(fr::LogLevel::Error, "GlowEffect script requires a Renderer component with a material."), 1);
  EXPECT_FALSE(glow->material);
  // Still zero after 50 steps, so the component leaves its step early instead of only skipping the
  // material.
  EXPECT_EQ(glow->elapsedTime, 0.0f);
}

// ---------------------------------------------------------------- texture scrolling

TEST_F(MiscBehavioursTest, TextureAnimationScrollsTheSharedMaterialFromItsOffset) {
  auto shared = std::make_shared<fr::Material>("Water");
  // A start other than zero shows that scrolling adds to the offset found on the material: 0.3 +
  // 0.5 × 1 = 0.8 and -0.2 - 1 × 1 = -1.2.
  shared->SetMainTextureOffset(glm::vec2(0.3f, -0.2f));
  fr::MeshRenderer* a = Renderer("PoolA");
  fr::MeshRenderer* b = Renderer("PoolB");
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  auto* scroll = a->gameObject().AddComponent<TextureAnimation>();
  scroll->MaterialToAnimate = shared;
  scroll->SpeedX = 0.5f;
  scroll->SpeedY = -1.0f;
  Step(50);  // 1 s of steps
  EXPECT_NEAR(scroll->CurX, 0.8f, 1e-4f);
  EXPECT_NEAR(scroll->CurY, -1.2f, 1e-4f);
  // The second renderer has no scroller. It moves along because both hold the same material
  // object.
  EXPECT_NEAR(b->sharedMaterial()->mainTextureOffset().x, 0.8f, 1e-4f);
  EXPECT_NEAR(b->sharedMaterial()->mainTextureOffset().y, -1.2f, 1e-4f);
}

TEST_F(MiscBehavioursTest, UvScrollMovesTheOwnMaterialAgainstGameTime) {
  fr::MeshRenderer* renderer = Renderer("Belt");
  auto* scroll = renderer->gameObject().AddComponent<UvScroll>();
  scroll->scrollSpeed_u = 0.5f;
  scroll->scrollSpeed_v = 0.25f;
  Run(2.0);
  // The expected offset is computed from the absolute game time, so it does not depend on how many
  // frames made up the run.
  const float t = static_cast<float>(world().time().time);
  EXPECT_NEAR(renderer->material()->mainTextureOffset().x, -t * 0.5f, 1e-4f);
  EXPECT_NEAR(renderer->material()->mainTextureOffset().y, -t * 0.25f, 1e-4f);
  // Once the renderer has its own material, that one also takes the place of the shared one.
  EXPECT_EQ(renderer->sharedMaterial(), renderer->material());
  // Frozen game time: the texture stands still.
  const glm::vec2 held = renderer->material()->mainTextureOffset();
  world().time().timeScale = 0.0f;
  Run(1.0);
  EXPECT_EQ(renderer->material()->mainTextureOffset(), held);
}

// ---------------------------------------------------------------- light and shadows

class ShadowHandlerTest : public MiscBehavioursTest {
 protected:
  // Starts from the full default table and changes just the two switches, so the other remote
  // values stay at their defaults. The table is set before the RemoteValues component is created.
  // Only keys already in the table are changed; the loop adds none.
  void Remote(bool light, bool shadows) {
    fr::RemoteConfigService::Defaults table = RemoteValues::DefaultTable();
    for (auto& [key, value] : table) {
      if (key == "KEL4_CanUseLight") value = light;
      if (key == "KEL4_CanShowShadows") value = shadows;
    }
    config_->SetDefaults(table);
    Object("RemoteValues")->AddComponent<RemoteValues>();
  }
  ShadowHandler* Make() {
    sun_ = Object("Sun")->AddComponent<fr::Light>();
    // Hard is neither of the values the handler writes, Soft or None, so finding it afterwards
    // means the shadows were left untouched.
    sun_->shadows = fr::Light::Shadows::Hard;
    auto* handler = Object("Lighting")->AddComponent<ShadowHandler>();
    handler->DirectionalLight = sun_;
    return handler;
  }
  fr::Light* sun_ = nullptr;
};

TEST_F(ShadowHandlerTest, TheRemoteSwitchesSetTheAmbientTheSunAndItsShadows) {
  struct Case {
    bool light, shadows;
    fr::RenderSettings::AmbientMode ambient;
    bool sunOn;
    fr::Light::Shadows sunShadows;
  };
  using Mode = fr::RenderSettings::AmbientMode;
  using S = fr::Light::Shadows;
  // The shadow switch matters only while the light is on. With the light off the sun object is
  // inactive, the ambient is flat, and the shadows keep their starting value for either setting.
  for (const Case& c : {Case{true, true, Mode::Skybox, true, S::Soft}, Case{true, false, Mode::Skybox, true, S::None},
                        Case{false, true, Mode::Flat, false, S::Hard}, Case{false, false, Mode::Flat, false, S::Hard}}) {
    SCOPED_TRACE(std::to_string(c.light) + std::to_string(c.shadows));
    // A new world for each case, so the sun and lighting changed by the previous one are not
    // carried over.
    world_ = sandbox_->MakeWorld();
    fr::RenderSettings& lighting = fr::RenderSettings::Of(*world_);
    // Starts in the mode opposite to the expected one, so the check passes only if the handler
    // really sets it. The grey ambient light serves the same purpose for the white expected below.
    lighting.ambientMode = c.ambient == Mode::Flat ? Mode::Skybox : Mode::Flat;
    lighting.ambientLight = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f);
    Remote(c.light, c.shadows);
    Make();
    Step();
    EXPECT_EQ(lighting.ambientMode, c.ambient);
    EXPECT_EQ(sun_->gameObject().activeSelf(), c.sunOn);
    EXPECT_EQ(sun_->shadows, c.sunShadows);
    if (!c.light) EXPECT_EQ(lighting.ambientLight, glm::vec4(1.0f));
    // The instance is static and not tied to the world, so it is cleared before the next case
    // creates its own holder.
    RemoteValues::Instance.Reset();
  }
}

TEST_F(ShadowHandlerTest, WithoutTheRemoteHolderTheSceneKeepsItsLighting) {
  fr::LogCapture cap;
  fr::RenderSettings& lighting = fr::RenderSettings::Of(world());
  lighting.ambientMode = fr::RenderSettings::AmbientMode::Skybox;
  Make();
  Step();
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "RemoteValues Instance is Not Initialized!!!!"));
  EXPECT_EQ(lighting.ambientMode, fr::RenderSettings::AmbientMode::Skybox);
  EXPECT_TRUE(sun_->gameObject().activeSelf());
  EXPECT_EQ(sun_->shadows, fr::Light::Shadows::Hard);
}

// ---------------------------------------------------------------- random animation set

class RandomAnimationSelectorTest : public MiscBehavioursTest {
 protected:
  RandomAnimationSelector* Make(int sets) {
    fr::GameObject* o = Object("Pedestrian");
    animator_ = o->AddComponent<fr::Animator>();
    auto* selector = o->AddComponent<RandomAnimationSelector>();
    for (int i = 0; i < sets; ++i) {
      auto set = std::make_shared<fr::AnimatorOverrideController>();
      // The sets are empty but separate objects, so their addresses are enough to tell which one
      // was chosen.
      selector->OverRiderController.push_back(set);
    }
    return selector;
  }
  // Finds the index of the set now on the animator by pointer. The result is -1 if none of the
  // listed sets is in use, which would then show up as an unexpected entry in seen.
  int Chosen(const RandomAnimationSelector& s) const {
    for (size_t i = 0; i < s.OverRiderController.size(); ++i)
      if (animator_->overrideController() == s.OverRiderController[i]) return static_cast<int>(i);
    return -1;
  }
  fr::Animator* animator_ = nullptr;
};

TEST_F(RandomAnimationSelectorTest, WithThreeSetsOnlyTheFirstTwoAreEverChosenAndWithOneAlwaysIt) {
  for (int sets : {3, 1}) {
    SCOPED_TRACE(sets);
    RandomAnimationSelector* selector = Make(sets);
    Step();
    std::set<int> seen;
    // Switching the object off and on makes a new draw each time. Over 200 draws, missing one of
    // two possible sets is practically ruled out, and a third would almost surely appear if it
    // could be chosen.
    for (int i = 0; i < 200; ++i) {
      selector->gameObject().SetActive(false);
      selector->gameObject().SetActive(true);
      seen.insert(Chosen(*selector));
    }
    // With three sets the last index is left out of the draw. With a single set index 0 must still
    // be usable.
    EXPECT_EQ(seen, sets == 3 ? std::set<int>({0, 1}) : std::set<int>({0}));
  }
}

TEST_F(RandomAnimationSelectorTest, ItLogsEachIndexItDraws) {
  fr::LogCapture cap;
  Make(1);
  Step();
  EXPECT_GE(cap.Count(fr::LogLevel::Info, "Index Value:0"), 1);
}

TEST_F(RandomAnimationSelectorTest, AnEmptyListIsReportedAndWithoutAnAnimatorNothingHappens) {
  fr::LogCapture cap;
  Make(0);
  // Has a set but no animator. A draw from one set would log index 0, so the zero count below
  // shows that neither object gets as far as drawing.
  auto* bare = Object("Statue")->AddComponent<RandomAnimationSelector>();
  bare->OverRiderController.push_back(std::make_shared<fr::AnimatorOverrideController>());
  Step();
  EXPECT_GE(cap.Count(fr::LogLevel::Error, "RandomAnimationSelector on Pedestrian has no OverRiderController!!!"), 1);
  EXPECT_FALSE(animator_->overrideController());
  EXPECT_FALSE(bare->Anim);
  EXPECT_EQ(cap.Count(fr::LogLevel::Info, "Index Value:0"), 0);
}

// ---------------------------------------------------------------- rotators, counter, trigger, filler, activator

TEST_F(MiscBehavioursTest, TheRotatorTurnsAboutItsOwnAxesEachStepAndTheMatcherFollowsIt) {
  fr::GameObject* fan = Object("Fan");
  fan->transform().SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));  // its own y now points along world -z
  // 1.8 degrees for each of 50 steps add up to a quarter turn of 90 degrees.
  fan->AddComponent<ObjectRotator>()->RotationAxis = glm::vec3(0.0f, 1.8f, 0.0f);
  fr::GameObject* shadow = Object("Follower");
  fan->AddComponent<RotationMatcher>()->ObjectToMatch = shadow;
  Step(50);
  // Multiplying the turn on the right applies it about the object's own y axis. In the opposite
  // order it would be a turn about the world's y axis.
  const glm::quat want = fr::Transform::QuatFromEuler(glm::vec3(90.0f, 0.0f, 0.0f)) *
                         fr::Transform::QuatFromEuler(glm::vec3(0.0f, 90.0f, 0.0f));
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(fan->transform().rotation(), want)), 1.0f, 1e-4f);
  // A follower one step behind would be 1.8 degrees off, which puts the dot product about 0.00012
  // below 1. The tolerance is just tight enough to reject that.
  EXPECT_NEAR(std::abs(glm::dot(shadow->transform().rotation(), want)), 1.0f, 1e-4f);
}

TEST_F(MiscBehavioursTest, TheChildCounterCountsDirectChildrenActiveOrNot) {
  fr::GameObject* holder = Object("Holder");
  auto* counter = holder->AddComponent<ChildCountHandler>();
  EXPECT_EQ(counter->NumberOfChild(), 0);
  Object("A", glm::vec3(0.0f), holder);
  Hidden("B", holder);
  // C is created first, as a direct child, and the grandchild below it must not be counted.
  // Together with A and the inactive B that makes three.
  Object("Grandchild", glm::vec3(0.0f), Object("C", glm::vec3(0.0f), holder));
  EXPECT_EQ(counter->NumberOfChild(), 3);
  // Asking for the number also stores it in the ChildCount field.
  EXPECT_EQ(counter->ChildCount, 3);
}

TEST_F(MiscBehavioursTest, TheTriggerActionRunsForThePlayerOnly) {
  fr::GameObject* gate = TriggerAt("Gate");
  auto* caller = gate->AddComponent<OnTriggerCaller>();
  int calls = 0;
  caller->Action.AddListener([&calls] { ++calls; });
  fr::GameObject* car = Body("TrafficCar", "Untagged");
  fr::GameObject* player = Body("Truck", Constants::PlayerTag);
  Step();
  car->transform().SetPosition(glm::vec3(0.0f));
  Step(3);
  EXPECT_EQ(calls, 0);
  player->transform().SetPosition(glm::vec3(0.0f));
  Step(3);
  // The truck stays in the trigger for several steps, yet the action has run once: it answers the
  // entry, not the stay.
  EXPECT_EQ(calls, 1);
}

TEST_F(MiscBehavioursTest, TheFillerEmptiesItsBarEachTimeItIsShown) {
  fr::GameObject* panel = Hidden("Panel");
  fr::GameObject* bar = Object("Bar");
  panel->AddComponent<Filler>()->FillBar = bar;
  // The second round refills the bar before showing the panel again, which tells a reset on every
  // activation from one done only the first time. All three axes are written, so y and z return to
  // 1 as well.
  for (int round = 0; round < 2; ++round) {
    bar->transform().SetLocalScale(glm::vec3(0.7f, 2.0f, 3.0f));
    panel->SetActive(true);
    EXPECT_EQ(bar->transform().localScale(), glm::vec3(0.0f, 1.0f, 1.0f));
    panel->SetActive(false);
  }
}

TEST_F(MiscBehavioursTest, TheDelayedActivatorSwitchesItsObjectAndTheOnScreenControlsOnAfterItsDelay) {
  fr::VehicleSettings::Of(world()).SetOnScreenControls(false);
  fr::GameObject* controls = Hidden("Controls");
  // The name is qualified because inside a test body plain Test means the GoogleTest base class.
  auto* activator = Object("Activator")->AddComponent<game::Test>();
  activator->Object = controls;
  // The checks at 1.4 s and 1.6 s enclose the delay. Both the object and the on-screen controls
  // were switched off beforehand, so finding them on proves the change.
  Run(1.4);
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_FALSE(fr::VehicleSettings::Of(world()).onScreenControls());
  Run(0.2);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_TRUE(fr::VehicleSettings::Of(world()).onScreenControls());
}

}  // namespace
}  // namespace game::test
