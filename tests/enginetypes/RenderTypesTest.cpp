// Render components from scene files, materials by library name or inline.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureLibrary.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

// Loads cameras, lights, mesh and line renderers and particle systems from scene JSON and checks
// the values and shared assets they end up with. The fixture registers a material and a texture in
// the shared libraries and keeps its own pointers to them, so tests can tell the library's object
// from an equal copy. The last test follows materials through saving, where the library's object
// is written by name and others inline, and then lists the errors for malformed ones.
class RenderTypesTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    // Registers the engine types before any scene is loaded. The assets below must also be in
    // their libraries by then, since scenes refer to them by name.
    EngineTypesTest::SetUp();
    glass_ = std::make_shared<fr::Material>("Glass");
    fr::MaterialLibrary::Shared().Add("Glass", glass_);
    bricks_ = std::make_shared<fr::Texture>();
    bricks_->name = "Bricks";
    bricks_->proceduralId = 3;
    fr::TextureLibrary::Shared().Add("Bricks", bricks_);
  }
  // The libraries outlive the test, so their entries are dropped here. The fixture's own pointers
  // keep the two assets alive until it is destroyed.
  void TearDown() override {
    fr::MaterialLibrary::Shared().Clear();
    fr::TextureLibrary::Shared().Clear();
  }
  // Kept for comparing by identity: a loaded component must hold this very object.
  std::shared_ptr<fr::Material> glass_;
  std::shared_ptr<fr::Texture> bricks_;
};

TEST_F(RenderTypesTest, EveryRenderTypeLoadsBareAndSavesNoField) {
  ExpectBareTypes({"Camera", "Light", "MeshRenderer", "LineRenderer", "ParticleSystem"});
}

// The Target object passed at the end exists in each case's world, though only the camera refers
// to it. Lambdas that compare with the fixture's assets capture this.
TEST_F(RenderTypesTest, FieldsFromSceneFilesReachTheComponents) {
  RunCases(
      {
          {R"({"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.1, "farClipPlane": 500, "orthographic": true,
               "orthographicSize": 8, "rect": {"x": 0.5, "width": 0.5}, "depth": 2, "clearFlags": "SolidColor",
               "backgroundColor": [0, 0, 0, 1], "followTarget": "#target", "followOffset": [0, 5, -10],
               "followSharpness": 4, "lookAtTarget": true})",
           [](GameObject& it) {
             auto* c = it.GetComponent<fr::Camera>();
             // On a 200 x 100 screen, x and width of 0.5 both give 100 pixels. The parts left out,
             // y and height, take 0 and 1 and give 0 and 100. RunCases also expects the rect to
             // read back with just the two keys that were written.
             EXPECT_EQ(c->PixelRect(200, 100), glm::vec4(100, 0, 100, 100));
             EXPECT_EQ(c->clearFlags, fr::Camera::ClearFlags::SolidColor);
             EXPECT_EQ(c->followTarget.Get(), it.world().Find("Target"));
             EXPECT_TRUE(c->orthographic);
           }},
          {R"({"type": "Light", "lightType": "Spot", "color": [1, 0.5, 0, 1], "intensity": 2, "range": 30,
               "spotAngle": 45, "shadows": "Soft", "shadowStrength": 0.5})",
           [](GameObject& it) {
             auto* l = it.GetComponent<fr::Light>();
             // The field is called "lightType" in the file because "type" already names the
             // component. RunCases skips "type" when it reads fields back.
             EXPECT_EQ(l->type, fr::Light::Type::Spot);
             EXPECT_EQ(l->shadows, fr::Light::Shadows::Soft);
             EXPECT_EQ(l->range, 30.0f);
           }},
          {R"({"type": "MeshRenderer", "primitive": "Cylinder", "size": [1, 2, 1], "castShadows": false,
               "sharedMaterial": "Glass"})",
           [this](GameObject& it) {
             auto* m = it.GetComponent<fr::MeshRenderer>();
             EXPECT_EQ(m->sharedMaterial(), glass_);  // shared, not copied
             EXPECT_EQ(m->mesh()->vertexCount(), 4u * 24u + 6u);
             // A height of 2 centred on the origin puts the top at y = 1.
             EXPECT_EQ(m->mesh()->BoundsMax().y, 1.0f);
           }},
          {R"({"type": "MeshRenderer", "sharedMaterial": {"name": "Paint", "shader": "Unlit",
               "colors": {"_Color": [1, 0, 0, 1], "_RimColor": [0, 0, 1, 1]}, "floats": {"_Glossiness": 0.5},
               "textures": {"_MainTex": {"texture": "Bricks", "scale": [2, 2]}, "_BumpMap": {}}}})",
           [this](GameObject& it) {
             const auto& m = it.GetComponent<fr::MeshRenderer>()->sharedMaterial();
             // Ends the case on a missing material, which the lines below would otherwise
             // dereference.
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->name, "Paint");
             EXPECT_EQ(m->shader, "Unlit");
             EXPECT_EQ(m->color(), glm::vec4(1, 0, 0, 1));
             EXPECT_EQ(m->GetColor("_RimColor"), glm::vec4(0, 0, 1, 1));
             EXPECT_EQ(m->GetColor(fr::Material::kEmissionColor), glm::vec4(0, 0, 0, 1));  // left out: default
             EXPECT_EQ(m->GetFloat("_Glossiness"), 0.5f);
             // The texture is named inside the inline material and still resolves to the library's
             // object.
             EXPECT_EQ(m->GetTexture(fr::Material::kMainTex), bricks_);
             EXPECT_EQ(m->GetTextureScale(fr::Material::kMainTex), glm::vec2(2.0f));
             // An empty entry assigns no texture but still makes the property exist, and it must
             // read back as an empty object.
             EXPECT_TRUE(m->HasProperty("_BumpMap"));
           }},
          {R"({"type": "LineRenderer", "useWorldSpace": false, "loop": true, "startWidth": 0.5, "endWidth": 0.2,
               "startColor": [1, 1, 0, 1], "endColor": [1, 0, 0, 1], "material": "Glass",
               "positions": [[0, 0, 0], [1, 2, 3], [4, 5, 6]]})",
           [this](GameObject& it) {
             auto* l = it.GetComponent<fr::LineRenderer>();
             EXPECT_EQ(l->positionCount(), 3);
             EXPECT_EQ(l->GetPosition(1), glm::vec3(1, 2, 3));
             // The same material is shared with a line renderer, again by pointer.
             EXPECT_EQ(l->material, glass_);
             EXPECT_FALSE(l->useWorldSpace);
           }},
          {R"({"type": "ParticleSystem", "emissionRate": 20, "startLifetime": 2, "startSpeed": 3, "startSize": 0.5,
               "startColor": [1, 0.5, 0, 1], "gravityModifier": 1, "maxParticles": 50, "looping": false,
               "duration": 1.5, "playOnAwake": false, "shape": "Sphere", "coneAngle": 10, "shapeRadius": 2,
               "simulationSpace": "Local", "useUnscaledTime": true, "randomSeed": 7})",
           [](GameObject& it) {
             auto* p = it.GetComponent<fr::ParticleSystem>();
             EXPECT_FALSE(p->isPlaying());  // playOnAwake off
             EXPECT_EQ(p->shape, fr::ParticleSystem::Shape::Sphere);
             EXPECT_EQ(p->randomSeed, 7u);
             const fr::TypeRegistry& r = fr::TypeRegistry::Get();
             std::string error;
             ASSERT_TRUE(r.CallOp(it, "Play", fr::Value(), error)) << error;
             EXPECT_TRUE(p->isPlaying());
             ASSERT_TRUE(r.CallOp(it, "Emit", fr::Value(5), error)) << error;
             // No frame runs between these calls, so the emission rate adds nothing and the count
             // is exactly the 5 asked for, well below the limit of 50.
             EXPECT_EQ(p->particleCount(), 5);
             ASSERT_TRUE(r.CallOp(it, "Stop", fr::Value(), error)) << error;
             EXPECT_FALSE(p->isPlaying());
             EXPECT_EQ(p->particleCount(), 5);  // Stop lets living particles finish
             ASSERT_TRUE(r.CallOp(it, "Clear", fr::Value(), error)) << error;
             EXPECT_EQ(p->particleCount(), 0);
           }},
      },
      R"({"id": "target", "name": "Target"})");
}

// The form written depends on which object the renderer holds, not on how the material was first
// given: A starts with a library name and B with an inline object.
TEST_F(RenderTypesTest, MaterialsSaveByLibraryNameOrInlineAndBadOnesAreReported) {
  fr::World world;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "MeshRenderer", "sharedMaterial": "Glass"}]},
      {"id": "b", "name": "B", "components": [{"type": "MeshRenderer",
        "sharedMaterial": {"name": "Paint", "colors": {"_Color": [0, 1, 0, 1]}}}]}]})",
                                       "m.json");
  // A renderer's own copy (material()) is no longer the library's: it is written inline.
  roots[0]->GetComponent<fr::MeshRenderer>()->SetColor(glm::vec4(0, 0, 1, 1));
  nlohmann::json saved = fr::SceneFile::Save(world);
  // The raw string needs the j delimiter because the material name ends in a parenthesis followed
  // by a quote, which would close a plain raw string early.
  EXPECT_EQ(saved["objects"][0]["components"][0]["sharedMaterial"],
            nlohmann::json::parse(R"j({"name": "Glass (Instance)", "colors": {"_Color": [0, 0, 1, 1]}})j"));
  // B was never changed and its material is not in the library, so it comes back as it was
  // written.
  EXPECT_EQ(saved["objects"][1]["components"][0]["sharedMaterial"],
            nlohmann::json::parse(R"({"name": "Paint", "colors": {"_Color": [0, 1, 0, 1]}})"));
  // Putting the library's object back makes the save use the bare name again.
  roots[0]->GetComponent<fr::MeshRenderer>()->SetSharedMaterial(glass_);
  EXPECT_EQ(fr::SceneFile::Save(world)["objects"][0]["components"][0]["sharedMaterial"], "Glass");

  struct Bad {
    const char* value;
    std::string error;
  };
  const std::string f = "Scene file bad.json: A: MeshRenderer.sharedMaterial";
  // Each message gives the path down to the faulty key, for example ".colors._Color" for a colour
  // with two numbers in place of four. An unknown key is an error even when its value is empty.
  const Bad cases[] = {
      {R"("Steel")", f + ": unknown Material \"Steel\""},
      {R"(3)", f + ": expected Material name or object, got 3"},
      {R"({"colour": {}})", f + ".colour: unknown key"},
      {R"({"colors": {"_Color": [1, 0]}})", f + ".colors._Color: expected vec4, got [1,0]"},
      {R"({"textures": {"_MainTex": {"texture": "Nope"}}})", f + ".textures._MainTex.texture: unknown Texture \"Nope\""},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.value);
    fr::World w;
    fr::LogCapture cap;
    // The value is pasted in as raw JSON, so an entry can be a string, a number or an object. The
    // closing brackets after it complete the component, the object and the scene.
    fr::SceneFile::LoadText(w,
                            std::string(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", )"
                                        R"("sharedMaterial": )") +
                                c.value + "}]}]}",
                            "bad.json");
    // The full list must match, so one bad value gives one error and no follow-up messages.
    EXPECT_EQ(cap.Texts(fr::LogLevel::Error), std::vector<std::string>{c.error});
  }
}

}  // namespace
