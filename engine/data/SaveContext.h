#pragma once
// SaveContext: how field values written to JSON name the objects they reference.
#include <nlohmann/json.hpp>

namespace fr {

class GameObject;

class SaveContext {
 public:
  virtual ~SaveContext() = default;
  // The reference text naming `target` in what is being written, or null for no target
  // (or one that cannot be named there).
  virtual nlohmann::json RefText(const GameObject* target) = 0;
};

}  // namespace fr
