#pragma once
// Look-ups into the type registry used by the field codecs (kept apart to avoid include cycles).
#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace fr {

class StructType;

// Names of a registered enum and their values, in registration order.
using EnumNames = std::vector<std::pair<std::string, int64_t>>;

// The registered struct, or nullptr.
const StructType* FindStructType(std::type_index type);
// The names of a registered enum, or nullptr.
const EnumNames* FindEnumNames(std::type_index type);
// The registered name of a component, struct or enum type, else its demangled C++ name.
std::string TypeNameOf(std::type_index type);

}  // namespace fr
