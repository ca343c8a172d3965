#pragma once
// Draws a RenderScene with OpenGL 3.3 core: every view into its screen rectangle in drawing
// order (cleared by its clear flags; Skybox draws a sky gradient), opaque surfaces lit by the
// first directional light, the ambient light and the nearest point and spot lights that reach
// them, then lines, particles and see-through surfaces (colour alpha below 1, far to near).
// Surfaces outside a view's frustum are not drawn. A material's "_MainTex" tints its colour
// (offset and scale applied; "_WorldTile" > 0 maps it by world position, that many metres per
// repeat); the scene's fog and sky colours come from its RenderSettings. A directional light with
// Hard or Soft shadows gets a shadow map around the main view. Below a render scale of 1 the scene
// is drawn into an offscreen target of that share of the output's pixels and stretched onto the
// output, so what is drawn afterwards (the UI) keeps the output's resolution. Needs the context
// that Init ran in to be current.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlLines.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlParticles.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/LocalLights.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTextureCache.h"

namespace fr {

class GlRenderer {
 public:
  // What the last Render did.
  struct Stats {
    int views = 0;
    int drawCalls = 0;
    int culled = 0;  // surfaces left out of a view or the shadow map by their bounds
    bool shadowPass = false;
    bool shadowReused = false;  // the shadow map of the frame before was still right
    int width = 0, height = 0;  // pixels the scene was drawn at
  };
  // Texels per side of the shadow map at full render scale; radius of the shadowed area around
  // the main view (m). Below full scale the map shrinks with the scale (at least kMinShadowMapSize),
  // so a shadow texel covers about as many of the scene's pixels at every scale.
  static constexpr int kShadowMapSize = 1024;
  static constexpr int kMinShadowMapSize = 256;
  static constexpr float kShadowRadius = 45.0f;
  // The colour of the screen where no view draws.
  static constexpr glm::vec4 kEmptyColor{0.09f, 0.11f, 0.15f, 1.0f};
  // Point and spot lights: how many a view considers (nearest its camera first) and how many
  // light one surface (those whose range reaches its bounds, nearest first).
  static constexpr int kViewLights = 16;
  static constexpr int kSurfaceLights = 4;

  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the programs and makes the GPU objects; false, with the reason in `error`.
  bool Init(std::string& error);
  // Frees every GPU object (also done by the destructor; the context must still be current).
  void Shutdown();
  // Draws the scene into the default framebuffer of width × height pixels, at the render scale.
  void Render(const RenderScene& scene, int width, int height);
  // The share of the output's width and height the scene is drawn at (RenderScale::ScaledSize);
  // 1 draws straight into the output.
  void SetScale(float scale) { scale_ = scale; }
  // The player's shadow quality: off (no shadow pass), low (a shadow map of half the texels) or
  // high.
  enum class ShadowQuality { Off, Low, High };
  void SetShadowQuality(ShadowQuality quality) { shadowQuality_ = quality; }
  float scale() const { return scale_; }
  const Stats& stats() const { return stats_; }
  const GlMeshCache& meshes() const { return meshes_; }

  // The projection a view uses for an aspect ratio (as Camera::ProjectionMatrix).
  static glm::mat4 Projection(const RenderScene::View& view, float aspect);
  // Texels per side of the shadow map at a render scale (a multiple of 64).
  static int ShadowMapSize(float scale);
  // A view's rectangle in pixels (x, y from the bottom left, width, height), clipped to the screen.
  static glm::ivec4 PixelRect(const Camera::Rect& rect, int width, int height);

 private:
  struct Lighting {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{0.0f};
    glm::vec3 ambient{0.0f};
    bool skyAmbient = false;
    int shadowMode = 0;
    float shadowStrength = 0.0f;
    glm::mat4 lightMatrix{1.0f};
  };
  // A renderable with its upload, world bounds and surface colour, made once per frame for every
  // pass.
  struct Prepared {
    const RenderScene::Renderable* item;
    const GlMesh* mesh;
    Box bounds;
    glm::vec4 color;
    GLuint texture;          // 0: colour only
    glm::vec4 uvTransform;   // scale xy, offset zw
    float worldTile;
  };
  struct Sorted {
    const Prepared* surface;
    float distance;
  };

  static bool CoversEveryPixel(const RenderScene& scene);
  Lighting PrepareLighting(const RenderScene& scene);
  void Prepare(const RenderScene& scene);
  void RenderShadowMap(const RenderScene& scene, const Lighting& lighting);
  static uint64_t ShadowKey(const glm::mat4& lightMatrix, const std::vector<const Prepared*>& casters);
  void RenderView(const RenderScene& scene, const RenderScene::View& view, const Lighting& lighting, int width,
                  int height);
  void DrawSky(const RenderScene& scene, const glm::mat4& viewProjection);
  void DrawSurface(const Prepared& surface, int shadowMode);

  GlProgram surface_, depth_, sky_;
  GLuint skyVao_ = 0;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlShadowMap shadowMap_;
  GlParticles particles_;
  GlLines lines_;
  GlRenderTarget target_;
  float scale_ = 1.0f;
  ShadowQuality shadowQuality_ = ShadowQuality::High;
  Stats stats_;
  std::vector<Prepared> prepared_;
  std::vector<Sorted> opaque_, transparent_;
  std::vector<const Prepared*> casters_;
  uint64_t shadowKey_ = 0;  // what the shadow map holds; 0: nothing yet
  std::vector<LocalLight> viewLights_;
  glm::mat4 lightMatrix_{1.0f};
  bool ready_ = false;
};

}  // namespace fr
