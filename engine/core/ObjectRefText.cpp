/*
 * Splits object references into views of the caller's text without copying, so that text must
 * outlive the results.
 */
#include "engine/core/ObjectRefText.h"

namespace fr {

ObjectRefText ObjectRefText::Parse(std::string_view text) {
  ObjectRefText ref;
  if (text.size() < 2 || !StartsLikeOne(text)) return ref;
  ref.base = text.front() == '#' ? Base::Id : Base::Root;
  std::string_view rest = text.substr(1);
  const size_t slash = rest.find('/');
  // For "#12/Arm/Hand" head is "12" and below is "Arm/Hand"; without a slash, head takes
  // everything after the first character.
  ref.head = rest.substr(0, slash);
  if (slash != std::string_view::npos) ref.below = rest.substr(slash + 1);
  return ref;
}

bool ObjectRefText::StartsLikeOne(std::string_view text) {
  return !text.empty() && (text.front() == '#' || text.front() == '/');
}

// From "//Arm/Hand" this returns "Arm" and leaves "Hand" in the path.
std::string_view TakePathSegment(std::string_view& path) {
  while (!path.empty()) {
    const size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (!segment.empty()) return segment;
  }
  return {};
}

}  // namespace fr
