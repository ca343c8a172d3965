#pragma once
// Reads a whole number that follows a quoted field name in a JSON-like text, the way the
// storefront's currency messages are read: a double quote, the field name, a double quote, a
// colon, any white space, then one or more decimal digits that are not the start of a fraction
// or an exponent.
#include <optional>
#include <string_view>

namespace game {

// The digits of the first place in `input` that matches "<key>":<white space><digits> (digits
// followed by '.', 'e' or 'E' do not match), as a 32-bit signed int. Nullopt when nothing matches or the digits exceed 2147483647. The text is
// scanned once, so a very long or hostile payload costs linear time and no deep recursion.
std::optional<int> ExtractNumericValue(std::string_view input, std::string_view key);

}  // namespace game
