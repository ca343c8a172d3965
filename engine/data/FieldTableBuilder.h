#pragma once
// FieldTableBuilder: the chained Field / Property / Required / Check calls shared by component
// and struct registration. Derived is the concrete builder (returned for chaining).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/MemberField.h"
#include "engine/data/PropertyField.h"
#include "engine/data/ViewField.h"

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
    if (!Admit(name)) return Self();
    fields_->push_back(std::make_unique<MemberField<Owner, V, C>>(std::move(name), member));
    last_ = fields_->back().get();
    return Self();
  }
  // Adds a designer field kept behind a getter and a setter (member functions of Owner or a base,
  // or functions taking the owner):  .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
  // Its kind is the getter's result type (a component pointer is read and written as a reference);
  // its default is what the getter gives on a default-constructed Owner.
  template <class G, class S>
  Derived& Property(std::string name, G getter, S setter) {
    static_assert(std::is_invocable_v<G, const Owner&>, "the getter must be callable on a const owner");
    using R = std::remove_cvref_t<std::invoke_result_t<G, const Owner&>>;
    using Held = PropertyValue<R>;
    using V = typename Held::type;
    static_assert(std::is_invocable_v<S, Owner&, decltype(Held::Unwrap(std::declval<const V&>()))>,
                  "the setter must take the getter's value type");
    if (!Admit(name)) return Self();
    auto get = [getter](const Owner& o) -> V { return Held::Wrap(std::invoke(getter, o)); };
    auto set = [setter](Owner& o, const V& v) { std::invoke(setter, o, Held::Unwrap(v)); };
    fields_->push_back(std::make_unique<PropertyField<Owner, V>>(std::move(name), get, set));
    last_ = fields_->back().get();
    return Self();
  }
  // Adds a read-only field that shows what `getter` (a const member function of Owner or a base,
  // or a function taking the owner) gives; writing it is an error.
  template <class G>
  Derived& View(std::string name, G getter) {
    static_assert(std::is_invocable_v<G, const Owner&>, "the getter must be callable on a const owner");
    using V = std::remove_cvref_t<std::invoke_result_t<G, const Owner&>>;
    if (!Admit(name)) return Self();
    auto get = [getter](const Owner& o) -> V { return std::invoke(getter, o); };
    fields_->push_back(std::make_unique<ViewField<Owner, V>>(std::move(name), get));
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
  // False (logged) when the name is reserved or taken; clears last_ either way.
  bool Admit(const std::string& name) {
    last_ = nullptr;
    if (component_ && (name == "type" || name == "enabled")) {
      Log::Error("TypeRegistry: " + typeName_ + "." + name + ": field name is reserved");
      return false;
    }
    for (auto& f : *fields_)
      if (f->name() == name) {
        Log::Error("TypeRegistry: " + typeName_ + "." + name + ": field is registered twice");
        return false;
      }
    return true;
  }

  std::vector<std::unique_ptr<FieldAccess>>* fields_;
  std::string typeName_;
  bool component_;
  FieldAccess* last_ = nullptr;
};

}  // namespace fr
