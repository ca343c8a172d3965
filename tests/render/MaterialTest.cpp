// Materials: named properties and defaults, and a renderer's own material instance versus a
// material shared by several renderers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace fr {
namespace {

// Checks what a material reports for set and missing properties, and when a renderer draws with
// its own material instead of a shared one. The fixture gives three renderers the same road
// material. Calling material() splits a renderer off with a private copy, sharedMaterial() returns
// what is in use, and SetSharedMaterial() joins it to a shared one again. The last test does the
// same for meshes, which renderers share while primitive and size agree.
TEST(MaterialTest, NewMaterialHasTheStandardPropertiesAndMissingOnesReadAsDefaults) {
  Material m("Glow");
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_TRUE(m.HasProperty("_EmissionColor"));
  EXPECT_FALSE(m.HasProperty("_BumpMap"));
  EXPECT_EQ(m.color(), glm::vec4(1.0f));
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0, 0, 0, 1));
  // A missing colour is zero in alpha too, unlike the standard emission colour, which is black
  // with alpha 1. A missing texture scale reads as 1, the value that leaves a texture unscaled.
  EXPECT_EQ(m.GetColor("_Nope"), glm::vec4(0.0f));
  EXPECT_EQ(m.GetTextureOffset("_Nope"), glm::vec2(0.0f));
  EXPECT_EQ(m.GetTextureScale("_Nope"), glm::vec2(1.0f));
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

  const uint64_t before = m.version();
  m.SetColor("_EmissionColor", {1, 0.5f, 0, 1});
  m.SetTextureOffset("_MainTex", {-0.25f, 0.5f});
  // Setting just the scale is enough for the property to exist from then on.
  m.SetTextureScale("_DetailTex", {2, 2});
  m.SetFloat("_Glossiness", 0.7f);
  // Two by one pixels at four bytes each make the 8 bytes.
  auto tex = std::make_shared<Texture>(Texture{"Fire", 2, 1, std::vector<uint8_t>(8, 255), 0});
  m.SetTexture("_MainTex", tex);
  EXPECT_GT(m.version(), before);
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(m.mainTextureOffset(), glm::vec2(-0.25f, 0.5f));
  EXPECT_TRUE(m.HasProperty("_DetailTex"));
  EXPECT_EQ(m.GetTextureScale("_DetailTex"), glm::vec2(2.0f));
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  EXPECT_TRUE(tex->HasPixels());
}

// The renderers are created by Renderer() while the fixture is being constructed, so world must be
// declared before them. The material is assigned later, in SetUp, which means a renderer made
// inside a test starts without one.
struct SharedMaterialTest : ::testing::Test {
  World world;
  std::shared_ptr<Material> road = std::make_shared<Material>("Road");
  MeshRenderer* a = Renderer("A");
  MeshRenderer* b = Renderer("B");
  MeshRenderer* c = Renderer("C");
  MeshRenderer* Renderer(const char* name) {
    auto* r = world.CreateObject(name)->AddComponent<MeshRenderer>();
    return r;
  }
  void SetUp() override {
    for (MeshRenderer* r : {a, b, c}) r->SetSharedMaterial(road);
  }
};

TEST_F(SharedMaterialTest, ChangingTheOwnInstanceLeavesTheSharedOneAndOtherRenderersAlone) {
  // The first call makes the copy and switches the renderer to it, so a mere read through
  // material() ends the sharing.
  const std::shared_ptr<Material> own = a->material();
  EXPECT_NE(own, road);
  EXPECT_EQ(own->name, "Road (Instance)");
  EXPECT_TRUE(a->hasOwnMaterial());
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_EQ(a->sharedMaterial(), own);  // and from then on drawn

  own->SetColor({1, 0, 0, 1});
  own->SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_EQ(road->color(), glm::vec4(1.0f));
  EXPECT_EQ(road->mainTextureOffset(), glm::vec2(0.0f));
  EXPECT_EQ(b->sharedMaterial(), road);
  EXPECT_EQ(c->color(), glm::vec4(1.0f));
  EXPECT_EQ(a->color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(SharedMaterialTest, ChangingTheSharedMaterialChangesEveryRendererThatSharesIt) {
  // Called for its side effect. The copy is taken before road changes, so it keeps the white
  // colour and zero offset checked below.
  a->material();  // a has its own copy from here on
  road->SetTextureOffset("_MainTex", {0.1f, 0.2f});
  road->SetColor({0, 1, 0, 1});
  for (MeshRenderer* r : {b, c}) {
    EXPECT_EQ(r->sharedMaterial()->mainTextureOffset(), glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(r->color(), glm::vec4(0, 1, 0, 1));
  }
  EXPECT_EQ(a->sharedMaterial()->mainTextureOffset(), glm::vec2(0.0f));
  EXPECT_EQ(a->color(), glm::vec4(1.0f));

  // Assigning a shared material again drops the own copy.
  a->SetSharedMaterial(road);
  EXPECT_FALSE(a->hasOwnMaterial());
  EXPECT_EQ(a->color(), glm::vec4(0, 1, 0, 1));
}

TEST_F(SharedMaterialTest, RendererWithoutMaterialGetsADefaultOwnOne) {
  MeshRenderer* bare = Renderer("Bare");
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  EXPECT_EQ(bare->color(), glm::vec4(1.0f));
  // With no material to write to, setting the colour creates one that belongs to this renderer.
  bare->SetColor({0, 0, 1, 1});
  ASSERT_NE(bare->sharedMaterial(), nullptr);
  EXPECT_EQ(bare->sharedMaterial()->color(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(road->color(), glm::vec4(1.0f));
}

TEST_F(SharedMaterialTest, RenderersOfTheSamePrimitiveShareOneMesh) {
  a->primitive = b->primitive = PrimitiveType::Sphere;
  EXPECT_EQ(a->mesh(), b->mesh());
  // Size takes part in choosing the mesh, so b moves to another one and a keeps its own. A sphere
  // of size 2 reaches 2 / 2 = 1 from its centre.
  b->size = {2, 2, 2};
  EXPECT_NE(a->mesh(), b->mesh());
  EXPECT_NEAR(b->mesh()->BoundsMax().x, 1.0f, 1e-5f);
  auto custom = std::make_shared<const Mesh>(Mesh::Plane(1, 1));
  c->SetMesh(custom);
  EXPECT_EQ(c->mesh(), custom);
  // Null removes the custom mesh, and the primitive decides again. A box with four vertices for
  // each of its six faces has 24.
  c->SetMesh(nullptr);
  EXPECT_EQ(c->mesh()->vertexCount(), 24u);  // back to the box
}

}  // namespace
}  // namespace fr
