#pragma once
// ComponentTypeBuilder<T>: the chained registration of a component type's fields and operations:
//   TypeRegistry::Get().Register<Hose>("Hose").Field("range", &Hose::range).Op("Spray", &Hose::Spray);
// An operation takes no argument or one of int, float, bool, std::string, Ref<GameObject>, Ref<C>;
// it is a method of the type or a function taking the component first:
//   .Op("Play", [](Animator& a, const std::string& state) { a.Play(state); })
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/data/ComponentType.h"
#include "engine/data/EventOf.h"
#include "engine/data/FieldTableBuilder.h"
#include "engine/data/TypeLookup.h"

namespace fr {

namespace opargs {
template <class T>
constexpr bool kIsRef = false;
template <class T>
constexpr bool kIsRef<Ref<T>> = true;
template <class T>
struct RefTarget {
  using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};

// The argument type of a function object or function taking (T&) or (T&, A): void or A without
// reference and const.
template <class F>
struct CallableArg : CallableArg<decltype(&F::operator())> {};
template <class R, class S>
struct CallableArg<R (*)(S)> {
  using type = void;
};
template <class R, class S, class A>
struct CallableArg<R (*)(S, A)> {
  using type = std::remove_cvref_t<A>;
};
template <class L, class R, class S>
struct CallableArg<R (L::*)(S) const> : CallableArg<R (*)(S)> {};
template <class L, class R, class S, class A>
struct CallableArg<R (L::*)(S, A) const> : CallableArg<R (*)(S, A)> {};
template <class L, class R, class S>
struct CallableArg<R (L::*)(S)> : CallableArg<R (*)(S)> {};
template <class L, class R, class S, class A>
struct CallableArg<R (L::*)(S, A)> : CallableArg<R (*)(S, A)> {};

// Converts a call argument; false (with the problem in err) when it does not fit.
template <class D>
bool FromValue(const Value& v, D& out, const std::string& typeName, std::string& err) {
  constexpr Value::Kind kind = ValueKindOf<D>();
  if (!ValueFits(kind, v.kind())) {
    err = "takes " + typeName + ", got " + Value::KindName(v.kind());
    return false;
  }
  if constexpr (std::is_same_v<D, bool>) {
    out = v.AsBool();
  } else if constexpr (std::is_same_v<D, int>) {
    out = v.AsInt();
  } else if constexpr (std::is_floating_point_v<D>) {
    out = static_cast<D>(v.AsFloat());
  } else if constexpr (std::is_same_v<D, std::string>) {
    out = v.AsString();
  } else {
    using T = typename RefTarget<D>::type;
    Object* o = v.AsObject();
    if (!o) {
      out = D();
      return true;
    }
    if (T* direct = dynamic_cast<T*>(o)) {
      out = direct;
      return true;
    }
    GameObject* g = dynamic_cast<GameObject*>(o);
    if (!g)
      if (auto* c = dynamic_cast<Component*>(o)) g = &c->gameObject();
    if constexpr (std::is_same_v<T, GameObject>) {
      out = g;
    } else {
      T* c = g ? g->GetComponent<T>() : nullptr;
      if (!c) {
        err = "object argument has no " + typeName;
        return false;
      }
      out = c;
    }
  }
  return true;
}
}  // namespace opargs

template <class T>
class ComponentTypeBuilder : public FieldTableBuilder<T, ComponentTypeBuilder<T>> {
 public:
  explicit ComponentTypeBuilder(ComponentType& type)
      : FieldTableBuilder<T, ComponentTypeBuilder<T>>(&type.fields_, type.name(), true), type_(type) {}

  // Adds a bindable operation without an argument.
  template <class R, class C>
  ComponentTypeBuilder& Op(std::string name, R (C::*fn)()) {
    return AddOp<void>(std::move(name), [fn](T& self) { (self.*fn)(); });
  }
  template <class R, class C>
  ComponentTypeBuilder& Op(std::string name, R (C::*fn)() const) {
    return AddOp<void>(std::move(name), [fn](T& self) { (self.*fn)(); });
  }
  // Adds a bindable operation with one argument.
  template <class R, class C, class A>
  ComponentTypeBuilder& Op(std::string name, R (C::*fn)(A)) {
    using D = std::remove_cvref_t<A>;
    return AddOp<D>(std::move(name), [fn](T& self, D& arg) { (self.*fn)(arg); });
  }
  template <class R, class C, class A>
  ComponentTypeBuilder& Op(std::string name, R (C::*fn)(A) const) {
    using D = std::remove_cvref_t<A>;
    return AddOp<D>(std::move(name), [fn](T& self, D& arg) { (self.*fn)(arg); });
  }
  // Adds a bindable operation made of a function (or lambda) taking the component and at most one
  // argument, for methods with more arguments, defaults or other argument types.
  template <class F>
    requires(!std::is_member_function_pointer_v<F>)
  ComponentTypeBuilder& Op(std::string name, F fn) {
    using D = typename opargs::CallableArg<std::decay_t<F>>::type;
    if constexpr (std::is_void_v<D>) {
      static_assert(std::is_invocable_v<const F&, T&>, "the function must take the component");
      return AddOp<void>(std::move(name), [fn](T& self) { fn(self); });
    } else {
      static_assert(std::is_invocable_v<const F&, T&, D&>, "the function must take the component and the argument");
      return AddOp<D>(std::move(name), [fn](T& self, D& arg) { fn(self, arg); });
    }
  }

 private:
  template <class D, class Call>
  ComponentTypeBuilder& AddOp(std::string name, Call call) {
    static_assert(std::is_void_v<D> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                      std::is_same_v<D, double> || std::is_same_v<D, bool> || std::is_same_v<D, std::string> ||
                      opargs::kIsRef<D>,
                  "an operation takes no argument or one int, float, bool, string or Ref<T>");
    if (type_.FindOp(name)) {
      Log::Error("TypeRegistry: " + type_.name() + "." + name + ": operation is registered twice");
      return *this;
    }
    OpInfo op;
    op.name = std::move(name);
    if constexpr (std::is_void_v<D>) {
      op.call = [call](void* owner, const Value& arg) -> std::string {
        if (!arg.isNone()) return "takes no argument";
        call(*static_cast<T*>(owner));
        return "";
      };
    } else {
      op.arg = ValueKindOf<D>();
      if constexpr (opargs::kIsRef<D>) op.argClass = typeid(typename opargs::RefTarget<D>::type);
      std::type_index argClass = op.argClass;
      Value::Kind kind = op.arg;
      op.call = [call, argClass, kind](void* owner, const Value& arg) -> std::string {
        D value{};
        std::string err;
        if (!opargs::FromValue<D>(arg, value, OpInfo::ArgTypeName(kind, argClass), err)) return err;
        call(*static_cast<T*>(owner), value);
        return "";
      };
    }
    type_.ops_.push_back(std::move(op));
    return *this;
  }

  ComponentType& type_;
};

}  // namespace fr
