#pragma once
// A snapshot of what a world shows this frame: the renderer's one entry point. Everything is
// copied or shared (meshes, materials), in world space, so it stays valid after the world changes.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace fr {

class GameObject;
class MeshRenderer;
class World;

class RenderScene {
 public:
  struct View {
    glm::mat4 view{1.0f};
    glm::vec3 position{0.0f};
    float fieldOfView = 60.0f, nearClipPlane = 0.3f, farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Camera::Rect rect;
    float depth = 0.0f;
    Camera::ClearFlags clearFlags = Camera::ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.0f};
    bool isMain = false;
  };
  struct Renderable {
    glm::mat4 localToWorld{1.0f};
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;  // null: the renderer's default look
    bool castShadows = true;
    bool receiveShadows = true;
  };
  struct LightSource {
    Light::Type type = Light::Type::Directional;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec4 color{1.0f};
    float intensity = 1.0f, range = 10.0f, spotAngle = 30.0f;
    Light::Shadows shadows = Light::Shadows::None;
    float shadowStrength = 1.0f;
  };
  struct ParticleBatch {
    std::vector<glm::vec3> positions;  // world space
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
    bool additive = false;  // adds its light to what is behind (flames, sparks)
  };
  struct Line {
    std::vector<glm::vec3> points;  // world space
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    glm::vec4 startColor{1.0f}, endColor{1.0f};
    std::shared_ptr<const Material> material;
    bool flat = false;  // lies across the world's up axis instead of facing the camera
  };

  // The still of the last frame: kept while a StillBackdrop is active, shown (dimmed by `dim`)
  // in place of the views while one of its panels is.
  struct Still {
    bool keep = false;
    bool show = false;
    float dim = 0.0f;
  };

  std::vector<View> views;  // drawing order
  std::vector<Renderable> renderables;
  std::vector<LightSource> lights;
  std::vector<ParticleBatch> particles;
  std::vector<Line> lines;
  RenderSettings::AmbientMode ambientMode = RenderSettings::AmbientMode::Skybox;
  glm::vec4 ambientLight{0.0f};
  float ambientIntensity = 1.0f;
  Still still;
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.0f;
  glm::vec3 skyZenith{0.30f, 0.48f, 0.78f}, skyHorizon{0.74f, 0.82f, 0.90f}, skyGround{0.36f, 0.37f, 0.40f};

  // What the world's active objects show: enabled cameras, renderers, lights, particle systems
  // with particles, and lines of two or more points, in hierarchy order (what a StaticRenderGrid
  // holds comes where its object stands, cell by cell).
  static RenderScene Collect(World& world);

  // Appends what the live components of `object` show; its mesh renderers only with `renderers`.
  void AddObject(const GameObject& object, bool renderers);
  // Appends one renderer as it stands now.
  void AddRenderer(const MeshRenderer& renderer);
};

}  // namespace fr
