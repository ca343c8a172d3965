#include "engine/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>

namespace fr {
namespace {

// Integer hash of a lattice point and the seed (the source of every random choice: no library
// generator, so the bytes match everywhere).
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float Unit(uint32_t h) { return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000); }

// Smooth value noise in [0, 1) at (u, v) in pixels, lattice spacing `cell`, wrapping every
// `period` pixels so that the texture tiles.
float Noise(float u, float v, int cell, int period, uint32_t seed) {
  const int cells = std::max(1, period / cell);
  const float x = u / static_cast<float>(cell), y = v / static_cast<float>(cell);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  auto at = [&](int i, int j) { return Unit(Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed)); };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Noise over three octaves, in [0, 1).
float Fractal(float u, float v, int cell, int period, uint32_t seed) {
  float sum = 0.0f, weight = 0.0f, w = 1.0f;
  for (int octave = 0; octave < 3 && cell >= 1; ++octave, cell /= 2, w *= 0.5f) {
    sum += Noise(u, v, cell, period, seed + static_cast<uint32_t>(octave) * 101u) * w;
    weight += w;
  }
  return weight > 0.0f ? sum / weight : 0.0f;
}

struct Rgba {
  float r, g, b, a = 1.0f;
};

Rgba Grey(float v) { return {v, v, v, 1.0f}; }

Rgba Mix(const Rgba& x, const Rgba& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The colour of one pixel (x, y from the top left) of a texture of side n.
Rgba Pixel(TextureGenerator::Kind kind, int x, int y, int n, uint32_t seed) {
  using Kind = TextureGenerator::Kind;
  const float u = static_cast<float>(x), v = static_cast<float>(y), s = static_cast<float>(n);
  const float grain = Noise(u, v, 1, n, seed);
  switch (kind) {
    case Kind::Brick: {
      // Eight courses of four bricks, every other course shifted by half a brick.
      const int course = y * 8 / n, rowY = y - course * n / 8;
      const int shift = (course % 2) * (n / 8);
      const int col = ((x + shift) % n) * 4 / n, colX = (x + shift) % n - col * n / 4;
      const bool mortar = rowY < std::max(1, n / 64) || colX < std::max(1, n / 64);
      if (mortar) return Grey(0.78f + 0.08f * grain);
      const float tone = 0.72f + 0.28f * Unit(Hash(col, course, seed));
      const float speck = 0.9f + 0.1f * Fractal(u, v, 4, n, seed);
      return {tone * speck, tone * speck * 0.96f, tone * speck * 0.93f, 1.0f};
    }
    case Kind::Concrete: {
      const float blotch = Fractal(u, v, n / 4, n, seed);
      return Grey(0.8f + 0.14f * blotch + 0.06f * grain);
    }
    case Kind::Glass: {
      // Sky above, the reflected street below a soft horizon, a bright streak across.
      const float t = v / s;
      Rgba c = Mix({0.75f, 0.88f, 1.0f}, {0.35f, 0.45f, 0.6f}, std::clamp(t * 1.6f - 0.3f, 0.0f, 1.0f));
      const float streak = std::abs((u - v * 0.6f) / s - 0.3f);
      if (streak < 0.06f) c = Mix(c, Grey(1.0f), 0.35f);
      return c;
    }
    case Kind::Facade: {
      // One bay: wall, a window in a frame from 25 % to 75 % across and 20 % to 70 % down, a sill.
      const float fu = u / s, fv = v / s;
      const float wall = 0.86f + 0.1f * Fractal(u, v, n / 8, n, seed) + 0.04f * grain;
      const bool inFrame = fu > 0.22f && fu < 0.78f && fv > 0.17f && fv < 0.73f;
      const bool inGlass = fu > 0.26f && fu < 0.74f && fv > 0.21f && fv < 0.69f;
      const bool sill = fu > 0.19f && fu < 0.81f && fv >= 0.73f && fv < 0.78f;
      if (inGlass) {
        const bool mullion = std::abs(fu - 0.5f) < 0.015f;
        if (mullion) return Grey(0.95f);
        const float t = (fv - 0.21f) / 0.48f;
        Rgba g = Mix({0.42f, 0.55f, 0.7f}, {0.16f, 0.2f, 0.28f}, t);
        if (std::abs((fu - 0.26f) - (fv - 0.21f) * 0.7f - 0.12f) < 0.03f) g = Mix(g, Grey(1.0f), 0.3f);
        return g;
      }
      if (inFrame || sill) return Grey(0.98f);
      return Grey(wall);
    }
    case Kind::Asphalt: {
      const float speck = Unit(Hash(x, y, seed + 7u)) > 0.93f ? 0.12f : 0.0f;
      return Grey(0.82f + 0.1f * Fractal(u, v, n / 8, n, seed) + 0.06f * grain + speck);
    }
    case Kind::Grass: {
      const float patch = Fractal(u, v, n / 4, n, seed);
      const float blade = Noise(u * 0.5f, v * 2.0f, 2, n, seed + 3u);
      const float l = 0.7f + 0.22f * patch + 0.14f * blade;
      return {l * 0.92f, l, l * 0.85f, 1.0f};
    }
    case Kind::Metal: {
      const float streak = Noise(u * 0.05f, v, 2, n, seed);
      return Grey(0.84f + 0.12f * streak + 0.04f * grain);
    }
    case Kind::Crossing: {
      // Four white bars across a road tile.
      const bool bar = (x * 8 / n) % 2 == 0;
      const float road = 0.2f + 0.04f * Fractal(u, v, n / 8, n, seed);
      const float paint = 0.92f - 0.1f * Fractal(u, v, 4, n, seed + 9u);
      return Grey(bar ? paint : road);
    }
    case Kind::LaneDash: {
      // Paint and road in a 2 x 2 checker: a thin line laid along either axis and mapped by world
      // position crosses paint and road in turn, as dashes.
      const bool dash = (x < n / 2) != (y < n / 2);
      const float road = 0.2f + 0.04f * Fractal(u, v, n / 8, n, seed);
      return dash ? Rgba{0.95f, 0.92f, 0.72f, 1.0f} : Grey(road);
    }
    case Kind::Roof: {
      const bool seam = y % std::max(2, n / 4) < std::max(1, n / 64);
      return Grey(seam ? 0.62f : 0.78f + 0.14f * Fractal(u, v, n / 8, n, seed) + 0.05f * grain);
    }
    case Kind::Paving: {
      const int cell = std::max(2, n / 4);
      const bool joint = x % cell < std::max(1, n / 64) || y % cell < std::max(1, n / 64);
      const float tone = 0.84f + 0.1f * Unit(Hash(x / cell, y / cell, seed));
      return Grey(joint ? 0.66f : tone + 0.05f * grain);
    }
  }
  return Grey(1.0f);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

const std::vector<std::pair<TextureGenerator::Kind, std::string>>& TextureGenerator::Kinds() {
  static const std::vector<std::pair<Kind, std::string>> kinds = {
      {Kind::Brick, "Brick"},     {Kind::Concrete, "Concrete"}, {Kind::Glass, "Glass"},
      {Kind::Facade, "Facade"},   {Kind::Asphalt, "Asphalt"},   {Kind::Grass, "Grass"},
      {Kind::Metal, "Metal"},     {Kind::Crossing, "Crossing"}, {Kind::LaneDash, "LaneDash"},
      {Kind::Roof, "Roof"},       {Kind::Paving, "Paving"}};
  return kinds;
}

std::shared_ptr<Texture> TextureGenerator::Make(Kind kind, int size, uint32_t seed) {
  const int n = std::clamp(size, 4, 1024);
  auto texture = std::make_shared<Texture>();
  for (const auto& [k, name] : Kinds())
    if (k == kind) texture->name = name;
  texture->width = texture->height = n;
  texture->pixels.resize(static_cast<size_t>(n) * static_cast<size_t>(n) * 4);
  uint8_t* out = texture->pixels.data();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x, out += 4) {
      const Rgba c = Pixel(kind, x, y, n, seed);
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = Byte(c.a);
    }
  return texture;
}

void TextureGenerator::RegisterAll(TextureLibrary& library, int size) {
  for (const auto& [kind, name] : Kinds()) library.Add(name, Make(kind, size));
}

}  // namespace fr
