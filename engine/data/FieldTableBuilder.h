#pragma once
// FieldTableBuilder: the chained Field / Required / Check calls shared by component and struct
// registration. Derived is the concrete builder (returned for chaining).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/MemberField.h"

namespace fr {

template <class Owner, class Derived>
class FieldTableBuilder {
 public:
  FieldTableBuilder(std::vector<std::unique_ptr<FieldAccess>>* fields, std::string typeName, bool component)
      : fields_(fields), typeName_(std::move(typeName)), component_(component) {}

  // Adds a designer field; its default is the member's value in a default-constructed Owner.
  template <class V, class C>
  Derived& Field(std::string name, V C::*member) {
    static_assert(!std::is_function_v<V>, "Field takes a data member; use Op for methods");
    static_assert(std::is_base_of_v<C, Owner>, "the member must belong to the registered type");
    last_ = nullptr;
    if (component_ && (name == "type" || name == "enabled")) {
      Log::Error("TypeRegistry: " + typeName_ + "." + name + ": field name is reserved");
      return Self();
    }
    for (auto& f : *fields_)
      if (f->name() == name) {
        Log::Error("TypeRegistry: " + typeName_ + "." + name + ": field is registered twice");
        return Self();
      }
    fields_->push_back(std::make_unique<MemberField<Owner, V, C>>(std::move(name), member));
    last_ = fields_->back().get();
    return Self();
  }
  // The last field must not be empty after a load (null reference, empty string, list or event).
  Derived& Required() {
    if (!last_) return Self();
    if (!last_->HasEmpty()) {
      Log::Error("TypeRegistry: " + typeName_ + "." + last_->name() + ": Required() needs a kind with an empty value");
      return Self();
    }
    last_->SetRequired();
    return Self();
  }
  // Checks the last field after a load: the function returns "" or the problem text.
  Derived& Check(std::function<std::string(const Owner&)> check) {
    if (!last_ || !check) return Self();
    last_->SetCheck([check](const void* owner) { return check(*static_cast<const Owner*>(owner)); });
    return Self();
  }

 protected:
  Derived& Self() { return static_cast<Derived&>(*this); }

 private:
  std::vector<std::unique_ptr<FieldAccess>>* fields_;
  std::string typeName_;
  bool component_;
  FieldAccess* last_ = nullptr;
};

}  // namespace fr
