#pragma once
// The text forms that name an object: "#id" or "#id/Child/Grandchild" (a scene id and a path
// below that object) and "/Root/Child" (a path from a root object). Path segments are separated
// by "/"; empty segments are skipped.
#include <string_view>

namespace fr {

struct ObjectRefText {
  enum class Base { None, Id, Root };
  Base base = Base::None;
  std::string_view head;   // the id, or the root's path segment
  std::string_view below;  // the path below the head ("" names the head itself)

  // Splits `text`; base None when it starts with neither "#" nor "/", or nothing follows.
  static ObjectRefText Parse(std::string_view text);
  // True when `text` starts with "#" or "/", whether or not anything follows.
  static bool StartsLikeOne(std::string_view text);
};

// Removes the first non-empty segment of a "/"-separated path from `path` (with the separators
// before it) and returns it; "" once nothing but separators is left.
std::string_view TakePathSegment(std::string_view& path);

}  // namespace fr
