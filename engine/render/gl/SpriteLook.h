#pragma once
// The stand-in look of a sprite, which is only a name: a tint and a pattern, the same for the
// same name on every run and machine. Names that mention a shape draw that shape, the first
// match in this order: "arrow" (pointing "left"/"back"/"prev", "up", "down", else right), a frame
// for "button"/"btn"/"panel"/"frame"/"window"/"popup"/"bg"/"background", a disc for
// "circle"/"round"/"knob"/"dot"/"handle"/"joystick", stripes for "stripe"/"hazard"/"warning",
// a checker for "check"/"grid"/"tile"; other names pick plain, framed or striped by a hash of the
// name. The tint is a light colour from the same hash.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace fr {

struct SpriteLook {
  enum class Pattern { Plain, Framed, Striped, Round, Arrow, Checker };

  Pattern pattern = Pattern::Plain;
  // Multiplies the image colour; white for an empty name.
  glm::vec4 tint{1.0f};
  // Quarter turns counter-clockwise from pointing right (Arrow only).
  int arrowDirection = 0;

  // The look of `name`; an empty name is a plain white rectangle.
  static SpriteLook For(std::string_view name);
  // FNV-1a of the name (the source of the hashed choices).
  static uint32_t Hash(std::string_view name);
};

}  // namespace fr
