#pragma once
// StructTypeBuilder<S>: registers the fields of a plain struct S used as a field kind.
#include "engine/data/FieldTableBuilder.h"
#include "engine/data/StructType.h"

namespace fr {

template <class S>
class StructTypeBuilder : public FieldTableBuilder<S, StructTypeBuilder<S>> {
 public:
  explicit StructTypeBuilder(StructType& type)
      : FieldTableBuilder<S, StructTypeBuilder<S>>(&type.fields_, type.name(), false) {}
  // Load-time checks run on component fields only; check a struct through the component's field.
  StructTypeBuilder& Required() = delete;
  StructTypeBuilder& Check(std::function<std::string(const S&)>) = delete;
};

}  // namespace fr
