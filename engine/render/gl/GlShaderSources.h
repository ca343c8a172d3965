#pragma once
// GLSL 3.30 core sources of the renderer's programs.

namespace fr::glsl {

// Lit and unlit surfaces: one directional light, ambient (flat or sky-tinted), an optional
// shadow map (1 filtered tap hard, 4 filtered taps soft), up to four point or spot lights with a
// smooth fall-off to their range, emission. Faces without vertex normals shade by the face.
// A textured surface multiplies its colour by its texture, sampled at the mesh's uv (or, with a
// world tile size, at the world position projected along the face's main axis, so that boxes
// of any size show bricks and windows at their real size), scaled and offset by the material.
// Fog, when its density is above 0, blends the far surfaces into the fog colour.
inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vNormal = uNormalMatrix * aNormal;
  vLight = uLightMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
in vec2 vUv;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec4 uUvTransform;      // scale xy, offset zw
uniform float uWorldTile;       // metres per texture repeat; 0: the mesh's uv
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;      // 0: no fog
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDirection;   // the way the light travels, unit
uniform vec3 uLightColor;       // colour times intensity; 0 without a light
uniform vec3 uAmbient;
uniform int uSkyAmbient;
uniform int uShadowMode;        // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform int uLocalCount;
uniform vec4 uLocalPosition[4];   // world position, range
uniform vec4 uLocalColor[4];      // colour times intensity, cosine of the half cone (< -1: point)
uniform vec4 uLocalDirection[4];  // spot direction, cosine where the cone starts to fade
out vec4 fragColor;

float Shadow(vec3 n) {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (1.5 + 3.0 * (1.0 - abs(dot(n, uLightDirection))));
  float ref = p.z - bias;
  if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, ref));
  // Each filtered tap already blends a 2x2 texel block, so four taps cover 4x4 texels.
  float sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 offset = vec2((i & 1) != 0 ? 1.0 : -1.0, (i & 2) != 0 ? 1.0 : -1.0) * uShadowTexel;
    sum += texture(uShadowMap, vec3(p.xy + offset, ref));
  }
  return sum * 0.25;
}

vec3 LocalLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uLocalCount; ++i) {
    vec3 toLight = uLocalPosition[i].xyz - vWorld;
    float d2 = dot(toLight, toLight);
    float range = uLocalPosition[i].w;
    float falloff = clamp(1.0 - d2 / (range * range), 0.0, 1.0);
    if (falloff <= 0.0) continue;
    vec3 l = toLight * inversesqrt(max(d2, 1e-8));
    float cone = 1.0;
    if (uLocalColor[i].w > -1.5)
      cone = smoothstep(uLocalColor[i].w, uLocalDirection[i].w, dot(-l, uLocalDirection[i].xyz));
    sum += uLocalColor[i].rgb * (max(dot(n, l), 0.0) * falloff * falloff * cone);
  }
  return sum;
}

vec2 SurfaceUv(vec3 n) {
  if (uWorldTile <= 0.0) return vUv;
  vec3 a = abs(n);
  vec2 p = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vec2(vWorld.z, -vWorld.y) : vec2(vWorld.x, -vWorld.y));
  return p / uWorldTile;
}

void main() {
  vec3 base = uColor.rgb;
  vec3 n = vNormal;
  if (dot(n, n) < 1e-6) n = cross(dFdx(vWorld), dFdy(vWorld));
  n = normalize(n);
  if (uTextured != 0) base *= texture(uTexture, SurfaceUv(n) * uUvTransform.xy + uUvTransform.zw).rgb;
  vec3 color = base;
  if (uLit != 0) {
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float lit = diffuse > 0.0 ? mix(1.0, Shadow(n), uShadowStrength) : 1.0;
    vec3 ambient = uAmbient;
    if (uSkyAmbient != 0) ambient *= mix(0.7, 1.15, n.y * 0.5 + 0.5);
    color = base * (ambient + uLightColor * diffuse * lit + LocalLights(n));
  }
  color += uEmission;
  if (uFogDensity > 0.0) {
    float d = length(vWorld - uCameraPosition) * uFogDensity;
    color = mix(uFogColor, color, exp(-d * d));
  }
  fragColor = vec4(color, uColor.a);
}
)";

// Depth only, into the shadow map.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky behind a Skybox view: horizon to zenith, and a darker haze below the horizon.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uFogAmount;  // how much of the fog colour lies over the horizon (0 without fog)
out vec4 fragColor;
void main() {
  vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
  c = mix(c, uFogColor, uFogAmount * (1.0 - smoothstep(0.0, 0.35, abs(dir.y))));
  fragColor = vec4(c, 1.0);
}
)";

// Particles: camera-facing quads, one instance per particle, round and soft-edged; additive ones
// whiten towards their centre like a flame's core.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCenterSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform int uAdditive;  // additive batches get a hot white core
out vec4 fragColor;
void main() {
  float r = dot(vCorner, vCorner);
  if (r > 1.0) discard;
  vec3 c = vColor.rgb;
  if (uAdditive != 0) c = mix(c, vec3(1.0, 0.95, 0.75), (1.0 - r) * (1.0 - r) * 0.6);
  fragColor = vec4(c, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

// Lines: ribbons built on the CPU, coloured per vertex.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace fr::glsl
