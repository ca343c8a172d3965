/*
 * Derives a sprite's look from its name alone, with no stored state. For searches a lower-case
 * copy of the name for known words, and falls back to the name's hash for the pattern when none is
 * found; the tint comes from the hash in both cases.
 */
#include "engine/render/gl/SpriteLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

namespace fr {
namespace {

// Matches substrings, not whole words, and expects the words in lower case.
bool Mentions(const std::string& lower, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}

// A light colour of the hue (0..360) at saturation s, full value.
glm::vec4 Pastel(float hue, float s) {
  // Hue 90 at s = 0.15 gives h = 1.5 and f = 0.5, so sector 1 returns (0.925, 1, 0.85).
  const float h = std::fmod(hue, 360.0f) / 60.0f;
  const float f = h - std::floor(h);
  const float p = 1.0f - s, q = 1.0f - s * f, t = 1.0f - s * (1.0f - f);
  switch (static_cast<int>(h) % 6) {
    case 0: return {1.0f, t, p, 1.0f};
    case 1: return {q, 1.0f, p, 1.0f};
    case 2: return {p, 1.0f, t, 1.0f};
    case 3: return {p, q, 1.0f, 1.0f};
    case 4: return {t, p, 1.0f, 1.0f};
    default: return {1.0f, p, q, 1.0f};
  }
}

}  // namespace

uint32_t SpriteLook::Hash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast gives bytes above 127 the same value whether char is signed or not.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

SpriteLook SpriteLook::For(std::string_view name) {
  SpriteLook look;
  if (name.empty()) return look;
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The hash takes the name as written, so names differing only in case can get different tints.
  const uint32_t h = Hash(name);
  look.tint = Pastel(static_cast<float>((h >> 8) % 360u), 0.15f);
  if (Mentions(lower, {"arrow"})) {
    look.pattern = Pattern::Arrow;
    // The order matters here as well: "arrow_up_left" points left.
    if (Mentions(lower, {"left", "back", "prev"})) look.arrowDirection = 2;
    else if (Mentions(lower, {"up"})) look.arrowDirection = 1;
    else if (Mentions(lower, {"down"})) look.arrowDirection = 3;
  } else if (Mentions(lower, {"button", "btn", "panel", "frame", "window", "popup", "bg", "background"})) {
    look.pattern = Pattern::Framed;
  } else if (Mentions(lower, {"circle", "round", "knob", "dot", "handle", "joystick"})) {
    look.pattern = Pattern::Round;
  } else if (Mentions(lower, {"stripe", "hazard", "warning"})) {
    look.pattern = Pattern::Striped;
  } else if (Mentions(lower, {"check", "grid", "tile"})) {
    look.pattern = Pattern::Checker;
  } else {
    static constexpr Pattern kHashed[] = {Pattern::Plain, Pattern::Framed, Pattern::Striped};
    look.pattern = kHashed[h % 3u];
  }
  return look;
}

}  // namespace fr
