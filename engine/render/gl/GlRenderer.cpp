/*
 * Turns a RenderScene into OpenGL draw calls, one frame per Render, which does nothing until Init
 * has succeeded. A frame first gathers the drawable surfaces into prepared_, then settles the sun
 * and its shadow map, then walks the views; the shadow pass and every view read that one list, so
 * it has to be filled first. The shadow map outlives the frame, and shadowKey_ records what it was
 * drawn from so that an unchanged scene can skip the pass. The steps share GL state (depth mask,
 * culling, blending, scissor, current program), so each one sets what it needs and puts back what
 * a later step relies on.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderScale.h"
#include "engine/render/gl/GlShaderSources.h"

namespace fr {
namespace {

constexpr glm::vec4 kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};

glm::vec4 SurfaceColor(const RenderScene::Renderable& item) {
  return item.material ? item.material->color() : kDefaultColor;
}

// Matches the word anywhere in the shader's name, in this exact case. A renderable without a
// material counts as lit.
bool IsUnlit(const RenderScene::Renderable& item) {
  return item.material && item.material->shader.find("Unlit") != std::string::npos;
}

// The inverse transpose keeps normals at right angles to their surface under uneven scaling: with
// a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0). The result is not unit length;
// the fragment shader normalizes it.
glm::mat3 NormalMatrix(const glm::mat4& model) {
  const glm::mat3 m(model);
  const float det = glm::determinant(m);
  // A model flattened on one axis has determinant 0 and no inverse, so its plain matrix is used
  // instead of one full of infinities.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return m;
  return glm::transpose(glm::inverse(m));
}

}  // namespace

GlRenderer::~GlRenderer() { Shutdown(); }

bool GlRenderer::Init(std::string& error) {
  // Starting from nothing lets Init run again, whether the last attempt succeeded or stopped half
  // way.
  Shutdown();
  // Built first because Shutdown takes a valid surface_ as the sign that a failed Init left
  // objects to free.
  if (!surface_.Build("surface", glsl::kSurfaceVertex, glsl::kSurfaceFragment, error)) return false;
  if (!depth_.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment, error)) return false;
  if (!sky_.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment, error)) return false;
  if (!particles_.Init(error) || !lines_.Init(error)) return false;
  if (!shadowMap_.Create(kShadowMapSize)) {
    error = "the shadow map framebuffer is not supported";
    return false;
  }
  // Stays without attributes: the sky's vertex shader derives its corners from gl_VertexID, but
  // the core profile still wants a vertex array bound to draw.
  glGenVertexArrays(1, &skyVao_);
  ready_ = true;
  return true;
}

void GlRenderer::Shutdown() {
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  skyVao_ = 0;
  // Without ready_ or a surface program, Init has made nothing else that needs freeing.
  if (!ready_ && !surface_.valid()) return;
  meshes_.Clear();
  textures_.Clear();
  shadowMap_.Release();
  // A map created later starts empty, so no key may match it.
  shadowKey_ = 0;
  target_.Release();
  particles_.Release();
  lines_.Release();
  surface_.Release();
  depth_.Release();
  sky_.Release();
  ready_ = false;
}

glm::mat4 GlRenderer::Projection(const RenderScene::View& view, float aspect) {
  // Written as a negated test so that NaN also falls back to a square aspect.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
  // The near plane stays above zero, which the perspective matrix needs, and the far plane is
  // pushed beyond it when the view gives them equal or swapped.
  const float n = std::max(view.nearClipPlane, 1e-4f);
  const float f = std::max(view.farClipPlane, n + 1e-3f);
  if (view.orthographic) {
    // The orthographic size is half the height: size 5 at aspect 2 shows an area 20 wide and 10
    // high.
    const float h = view.orthographicSize, w = view.orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  // At 180 degrees the tangent of the half angle has no finite value, hence the upper limit. The
  // NO variants map depth to -1..1, OpenGL's default clip range.
  return glm::perspectiveLH_NO(glm::radians(std::clamp(view.fieldOfView, 0.01f, 179.0f)), aspect, n, f);
}

// Rounds the edges rather than the size, so views that share an edge meet without a gap or
// overlap: on 101 pixels, the halves 0 to 0.5 and 0.5 to 1 become 0 to 51 and 51 to 101. A
// rectangle wholly off the screen ends with width or height 0, which RenderView skips.
glm::ivec4 GlRenderer::PixelRect(const Camera::Rect& rect, int width, int height) {
  const float w = static_cast<float>(std::max(0, width)), h = static_cast<float>(std::max(0, height));
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  const int px0 = static_cast<int>(std::lround(x0 * w)), py0 = static_cast<int>(std::lround(y0 * h));
  const int px1 = static_cast<int>(std::lround(x1 * w)), py1 = static_cast<int>(std::lround(y1 * h));
  return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

void GlRenderer::Render(const RenderScene& scene, int width, int height) {
  // Reset before the early return, so a frame that draws nothing reports zeros.
  stats_ = Stats{};
  if (!ready_ || width <= 0 || height <= 0) return;
  int w = RenderScale::ScaledSize(width, scale_), h = RenderScale::ScaledSize(height, scale_);
  // The target is used only when the scaled size differs from the output and the target could be
  // made; otherwise the frame is drawn at full size.
  const bool offscreen = (w != width || h != height) && target_.Resize(w, h);
  if (offscreen) {
    target_.Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    w = width;
    h = height;
  }
  stats_.width = w;
  stats_.height = h;
  // The map shrinks with the render scale only if the scaled target is really in use; low quality
  // halves it on top of that.
  const int shadowSize =
      ShadowMapSize((offscreen ? scale_ : 1.0f) * (shadowQuality_ == ShadowQuality::Low ? 0.5f : 1.0f));
  if (shadowMap_.size() != shadowSize) {
    // A map that cannot be made leaves the frame without shadows rather than failing it.
    shadowKey_ = 0;
    if (!shadowMap_.Create(shadowSize)) shadowMap_.Create(kShadowMapSize);
    // Create leaves framebuffer 0 bound, so the frame's own has to be bound again before the clear
    // below.
    if (offscreen) target_.Bind();
    else glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  // glClear obeys both the scissor and the depth mask, so both are opened up before it.
  glDepthMask(GL_TRUE);
  if (!CoversEveryPixel(scene)) {
    glClearColor(kEmptyColor.r, kEmptyColor.g, kEmptyColor.b, kEmptyColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (!scene.views.empty()) {
    // Must come before PrepareLighting, whose shadow pass picks its casters from prepared_.
    Prepare(scene);
    const Lighting lighting = PrepareLighting(scene);
    for (const auto& view : scene.views) RenderView(scene, view, lighting, w, h);
  }
  meshes_.EndFrame();
  textures_.EndFrame();
  // The entries point into the caller's scene, so they are not kept beyond this call.
  prepared_.clear();
  if (offscreen) target_.BlitTo(0, width, height);
  // Leave plain state for whoever draws next (the UI).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, width, height);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Rounds to the nearest multiple of 64, then limits the result: 0.7 gives 716.8, so 704; 0.1 gives
// 102.4, rounded to 128 and raised to 256. A scale that is not finite counts as 1.
int GlRenderer::ShadowMapSize(float scale) {
  const float s = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 1.0f;
  const int size = static_cast<int>(std::lround(static_cast<float>(kShadowMapSize) * s / 64.0f)) * 64;
  return std::clamp(size, kMinShadowMapSize, kShadowMapSize);
}

bool GlRenderer::CoversEveryPixel(const RenderScene& scene) {
  // The first view clears its own rectangle; when that is the whole screen and it fills every
  // pixel (a sky or a solid colour) a clear of the screen before it would be overwritten unseen.
  if (scene.views.empty()) return false;
  const RenderScene::View& first = scene.views.front();
  const Camera::Rect& r = first.rect;
  const bool whole = r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= 1.0f && r.y + r.height >= 1.0f;
  return whole &&
         (first.clearFlags == Camera::ClearFlags::Skybox || first.clearFlags == Camera::ClearFlags::SolidColor);
}

// Without a directional light the defaults stay: black light and no shadows, leaving ambient and
// local lights. Only the first directional light in the scene's order counts, even if a later one
// is brighter.
GlRenderer::Lighting GlRenderer::PrepareLighting(const RenderScene& scene) {
  Lighting l;
  l.ambient = glm::vec3(scene.ambientLight) * scene.ambientIntensity;
  l.skyAmbient = scene.ambientMode == RenderSettings::AmbientMode::Skybox;
  const RenderScene::LightSource* sun = nullptr;
  for (const auto& light : scene.lights)
    if (light.type == Light::Type::Directional) {
      sun = &light;
      break;
    }
  if (!sun) return l;
  // A direction of almost no length cannot be normalized; the default, straight down, is kept.
  if (glm::length(sun->direction) > 1e-6f) l.direction = glm::normalize(sun->direction);
  l.color = glm::vec3(sun->color) * std::max(sun->intensity, 0.0f);
  if (sun->shadows != Light::Shadows::None && sun->shadowStrength > 0.0f && shadowMap_.valid() &&
      shadowQuality_ != ShadowQuality::Off) {
    // These numbers are the values the surface shader tests in uShadowMode.
    l.shadowMode = sun->shadows == Light::Shadows::Soft ? 2 : 1;
    l.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    RenderShadowMap(scene, l);
    // RenderShadowMap reports through this flag, which Render cleared at the start of the frame;
    // it is also set when the old map is reused.
    if (stats_.shadowPass) {
      l.lightMatrix = lightMatrix_;
    } else {
      l.shadowMode = 0;  // nothing casts a shadow
    }
  }
  return l;
}

void GlRenderer::Prepare(const RenderScene& scene) {
  prepared_.clear();
  prepared_.reserve(scene.renderables.size());
  for (const auto& item : scene.renderables) {
    const GlMesh* mesh = meshes_.Get(item.mesh);
    // Renderables without an uploaded mesh are left out here, so the later passes can use the mesh
    // pointer unchecked.
    if (!mesh) continue;
    Prepared p{&item, mesh, TransformBox(item.localToWorld, {mesh->boundsMin, mesh->boundsMax}), SurfaceColor(item), 0,
               glm::vec4(1.0f, 1.0f, 0.0f, 0.0f), 0.0f};
    if (item.material) {
      const auto& slots = item.material->textures();
      auto slot = slots.find(Material::kMainTex);
      if (slot != slots.end() && slot->second.texture) {
        p.texture = textures_.Get(slot->second.texture);
        // Filled in only along with a texture; the shader reads the uv values only when uTextured
        // is set.
        p.uvTransform = glm::vec4(slot->second.scale, slot->second.offset);
        p.worldTile = std::max(0.0f, item.material->GetFloat("_WorldTile"));
      }
    }
    prepared_.push_back(p);
  }
}

void GlRenderer::RenderShadowMap(const RenderScene& scene, const Lighting& lighting) {
  // Fit the light's box around the casters when they are close together, else around the area
  // in front of the main view.
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  bool any = false;
  for (const auto& p : prepared_) {
    if (!p.item->castShadows) continue;
    lo = glm::min(lo, p.bounds.min);
    hi = glm::max(hi, p.bounds.max);
    any = true;
  }
  // Leaves stats_.shadowPass false, which makes PrepareLighting switch shadows off.
  if (!any) return;
  glm::vec3 center = (lo + hi) * 0.5f;
  // Half the diagonal, so a sphere around the box: casters spanning 20 x 10 x 20 give a radius of
  // 15.
  float radius = glm::length(hi - lo) * 0.5f;
  if (radius > kShadowRadius) {
    // The first view stands in when none is marked main; if several are, the last one wins. Render
    // calls this only with at least one view.
    const RenderScene::View* main = &scene.views.front();
    for (const auto& v : scene.views)
      if (v.isMain) main = &v;
    const glm::mat4 cameraToWorld = glm::inverse(main->view);
    // The third column of the camera's world matrix is its z axis, which points forward in the
    // left-handed world.
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraToWorld[2]));
    // The centre lies 27 m ahead, so along the view the area runs from 18 m behind the camera to
    // 72 m in front.
    center = main->position + forward * (kShadowRadius * 0.6f);
    radius = kShadowRadius;
  }
  lightMatrix_ = GlShadowMap::LightMatrix(lighting.direction, center, radius, shadowMap_.size());
  const Frustum lightBox(lightMatrix_);
  casters_.clear();
  for (const auto& p : prepared_) {
    // Surfaces less than half opaque cast no shadow, though they are still drawn in the views.
    if (!p.item->castShadows || p.color.a < 0.5f) continue;
    if (!lightBox.Intersects(p.bounds)) {
      ++stats_.culled;
      continue;
    }
    casters_.push_back(&p);
  }
  // The map of the last frame still holds when the light's box and every caster in it are the
  // same: a still scene (a menu, a stopped truck) does not draw it again.
  const uint64_t key = ShadowKey(lightMatrix_, casters_);
  // Set before the key is compared, because a reused map lights the scene just as a fresh one
  // does.
  stats_.shadowPass = true;
  if (key == shadowKey_) {
    stats_.shadowReused = true;
    return;
  }
  shadowKey_ = key;

  shadowMap_.Begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Both sides of a face write depth, so open or single-sided meshes cast shadows from either
  // direction.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep faces, so that lit surfaces do not
  // shadow themselves; the shader's bias adds to it.
  glPolygonOffset(1.5f, 3.0f);
  depth_.Use();
  for (const Prepared* p : casters_) {
    depth_.Set("uLightModel", lightMatrix_ * p->item->localToWorld);
    glBindVertexArray(p->mesh->vao);
    glDrawElements(GL_TRIANGLES, p->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Hashes raw bytes in list order, so even a reordering of the same casters changes the key and
// costs one redraw. Render clears shadowKey_ itself when it replaces the map.
uint64_t GlRenderer::ShadowKey(const glm::mat4& lightMatrix, const std::vector<const Prepared*>& casters) {
  // FNV-1a over the light's matrix and each caster's upload and placement.
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(&lightMatrix, sizeof(lightMatrix));
  for (const Prepared* p : casters) {
    mix(&p->mesh, sizeof(p->mesh));
    mix(&p->item->localToWorld, sizeof(p->item->localToWorld));
  }
  // Zero is kept for a map that holds nothing yet.
  return h == 0 ? 1 : h;
}

void GlRenderer::DrawSky(const RenderScene& scene, const glm::mat4& viewProjection) {
  // On the far plane, only where no surface is.
  glEnable(GL_DEPTH_TEST);
  // The sky's triangle lies at depth 1, the same as the cleared buffer, so GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky_.Use();
  sky_.Set("uInverseViewProjection", glm::inverse(viewProjection));
  sky_.Set("uZenith", scene.skyZenith);
  sky_.Set("uHorizon", scene.skyHorizon);
  sky_.Set("uGround", scene.skyGround);
  sky_.Set("uFogColor", glm::vec3(scene.fogColor));
  sky_.Set("uFogAmount", scene.fog && scene.fogDensity > 0.0f ? 0.6f : 0.0f);
  glBindVertexArray(skyVao_);
  // One oversized triangle, with corners (-1, -1), (3, -1) and (-1, 3), covers the whole viewport.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  surface_.Use();
}

// Expects surface_ to be the current program with the view's uniforms already set. Uniforms keep
// their values between draws, so each switch such as uTextured or uLocalCount is written for every
// surface, also when it is 0.
void GlRenderer::DrawSurface(const Prepared& surface, int shadowMode) {
  const RenderScene::Renderable& item = *surface.item;
  const bool lit = !IsUnlit(item);
  surface_.Set("uModel", item.localToWorld);
  surface_.Set("uNormalMatrix", NormalMatrix(item.localToWorld));
  surface_.Set("uColor", surface.color);
  surface_.Set("uEmission",
               item.material ? glm::vec3(item.material->GetColor(Material::kEmissionColor)) : glm::vec3(0.0f));
  surface_.Set("uLit", lit ? 1 : 0);
  surface_.Set("uTextured", surface.texture ? 1 : 0);
  if (surface.texture) {
    // Unit 0 holds the shadow map for the whole view, so surface textures go to unit 1.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, surface.texture);
    surface_.Set("uUvTransform", surface.uvTransform);
    surface_.Set("uWorldTile", surface.worldTile);
  }
  surface_.Set("uShadowMode", item.receiveShadows ? shadowMode : 0);
  int chosen[kSurfaceLights];
  // Fills chosen with indices into viewLights_, the lights picked for the current view; unlit
  // surfaces skip the search. The limit matches the shader's arrays of four.
  const int count = lit ? ChooseSurfaceLights(viewLights_, surface.bounds, kSurfaceLights, chosen) : 0;
  glm::vec4 position[kSurfaceLights], colour[kSurfaceLights], direction[kSurfaceLights];
  for (int i = 0; i < count; ++i) {
    position[i] = viewLights_[chosen[i]].positionRange;
    colour[i] = viewLights_[chosen[i]].colorCosOuter;
    direction[i] = viewLights_[chosen[i]].direction;
  }
  surface_.Set("uLocalCount", count);
  if (count > 0) {
    surface_.SetArray("uLocalPosition", position, count);
    surface_.SetArray("uLocalColor", colour, count);
    surface_.SetArray("uLocalDirection", direction, count);
  }
  glBindVertexArray(surface.mesh->vao);
  glDrawElements(GL_TRIANGLES, surface.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
}

void GlRenderer::RenderView(const RenderScene& scene, const RenderScene::View& view, const Lighting& lighting,
                            int width, int height) {
  const glm::ivec4 r = PixelRect(view.rect, width, height);
  if (r.z <= 0 || r.w <= 0) return;
  ++stats_.views;
  glViewport(r.x, r.y, r.z, r.w);
  // The viewport does not limit glClear; the scissor keeps a view's clear inside its own
  // rectangle.
  glScissor(r.x, r.y, r.z, r.w);
  glEnable(GL_SCISSOR_TEST);
  const glm::mat4 viewProjection = Projection(view, static_cast<float>(r.z) / static_cast<float>(r.w)) * view.view;
  const Frustum frustum(viewProjection);
  viewLights_ = ChooseViewLights(scene.lights, frustum, view.position, kViewLights);
  switch (view.clearFlags) {
    case Camera::ClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);  // the sky is drawn after the opaque surfaces, where they left it
      break;
    case Camera::ClearFlags::SolidColor:
      glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::Nothing:
      break;
  }

  surface_.Use();
  surface_.Set("uViewProjection", viewProjection);
  surface_.Set("uLightMatrix", lighting.lightMatrix);
  surface_.Set("uLightDirection", lighting.direction);
  surface_.Set("uLightColor", lighting.color);
  surface_.Set("uAmbient", lighting.ambient);
  surface_.Set("uSkyAmbient", lighting.skyAmbient ? 1 : 0);
  surface_.Set("uShadowStrength", lighting.shadowStrength);
  surface_.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(shadowMap_.size(), 1)));
  surface_.Set("uShadowMap", 0);
  surface_.Set("uTexture", 1);
  surface_.Set("uCameraPosition", view.position);
  surface_.Set("uFogColor", glm::vec3(scene.fogColor));
  surface_.Set("uFogDensity", scene.fog ? std::max(0.0f, scene.fogDensity) : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // outward faces turn clockwise on screen in the left-handed world
  transparent_.clear();
  opaque_.clear();
  for (const auto& p : prepared_) {
    if (!frustum.Intersects(p.bounds)) {
      ++stats_.culled;
      continue;
    }
    // Blended surfaces are sorted by the distance to their origin, the translation column of their
    // matrix.
    if (p.color.a < 0.999f) {
      const glm::vec3 at(p.item->localToWorld[3]);
      transparent_.push_back({&p, glm::length(at - view.position)});
      continue;
    }
    // The point of the box closest to the camera: a box from 2 to 10 m ahead sorts at 2, not at
    // its middle. A camera inside the box gives 0, and the stable sort keeps such ties in scene
    // order.
    const glm::vec3 nearest = glm::clamp(view.position, p.bounds.min, p.bounds.max);
    opaque_.push_back({&p, glm::length(nearest - view.position)});
  }
  // Near to far, so the depth test spares the shading of what is hidden.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const Sorted& a, const Sorted& b) { return a.distance < b.distance; });
  for (const auto& o : opaque_) DrawSurface(*o.surface, lighting.shadowMode);
  if (view.clearFlags == Camera::ClearFlags::Skybox) DrawSky(scene, viewProjection);

  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // What is blended is still tested against the opaque depth but leaves none of its own, so it
  // cannot hide what is blended after it.
  glDepthMask(GL_FALSE);
  stats_.drawCalls += lines_.Draw(scene.lines, view.position, viewProjection);
  stats_.drawCalls += particles_.Draw(scene.particles, view.view, viewProjection, glm::vec2(r.z, r.w));

  if (!transparent_.empty()) {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
    glEnable(GL_CULL_FACE);
    // The lines and particles drawn in between have programs of their own, and DrawSurface needs
    // this one current.
    surface_.Use();
    for (const auto& t : transparent_) DrawSurface(*t.surface, lighting.shadowMode);
  }
  // With the mask off, the next view's glClear would leave the old depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace fr
