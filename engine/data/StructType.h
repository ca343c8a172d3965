#pragma once
// StructType: the field table of a registered plain struct (designer data used as a field or in
// lists, e.g. one row of an action table).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/FieldAccess.h"

namespace fr {

class StructType {
 public:
  StructType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const std::vector<std::unique_ptr<FieldAccess>>& fields() const { return fields_; }
  // The field with this name, or nullptr.
  const FieldAccess* FindField(std::string_view field) const {
    for (auto& f : fields_)
      if (f->name() == field) return f.get();
    return nullptr;
  }

 private:
  friend class TypeRegistry;
  template <class>
  friend class StructTypeBuilder;
  std::string name_;
  std::type_index type_;
  std::vector<std::unique_ptr<FieldAccess>> fields_;
};

}  // namespace fr
