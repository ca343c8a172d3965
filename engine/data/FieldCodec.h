/*
 * Converts single field values between memory and JSON and copies them between owners, with the
 * C++ type choosing the codec at compile time. Vectors and registered structs recurse into the
 * codecs or field tables of their parts, while contexts carry error labels, reference names and
 * remapping along. FromJson reports a problem to the LoadContext and carries on, so one bad value
 * does not stop the rest of a load. References and event targets are resolved later through
 * pointers to the destination, which must therefore stay where it is until the LoadContext has run
 * its callbacks.
 */
#pragma once
// FieldCodec<T>: how a field kind is written to JSON, read from JSON and copied.
//   bool, integers, float, double: JSON booleans and numbers (integers are range-checked)
//   std::string: JSON string
//   glm::vec2/vec3/vec4: arrays of 2/3/4 numbers
//   glm::quat: written as [x, y, z] euler degrees (applied Z, X, Y like Transform); read from
//              3 euler degrees or 4 numbers [x, y, z, w]
//   enums: the registered name when there is one (RegisterEnum), else the integer; both are read
//   Ref<GameObject>, Ref<T>: a reference text ("#id", "#id/Child/Path", "/Root/Child") or null;
//              a component reference names the object and means its first component of type T
//   std::vector<T>: an array; a bad element is reported and keeps its default
//   registered structs: an object of the fields that differ from a default-constructed struct
//   Event, EventOf<A>: an array of persistent calls
//   std::shared_ptr<R> resources: only through a codec of the resource's own folder
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/CopyContext.h"
#include "engine/data/Event.h"
#include "engine/data/EventOf.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "engine/data/SaveContext.h"
#include "engine/data/StructType.h"
#include "engine/data/TypeLookup.h"

namespace fr {

namespace codec {
// "expected <kind>, got <value>".
inline std::string Expected(const std::string& kind, const nlohmann::json& got) {
  return "expected " + kind + ", got " + BriefJson(got);
}
// Reads a JSON number as a finite float; false when it is not a number or out of float range.
inline bool ReadFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Checked before the cast because converting a double beyond float range is undefined; 1e39 is
  // refused here.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}
// Euler degrees rounded to 1e-4 so that write / read / write gives the same text.
inline nlohmann::json EulerJson(const glm::vec3& degrees) {
  nlohmann::json a = nlohmann::json::array();
  for (int i = 0; i < 3; ++i) {
    // Four decimals are kept: 12.34567 becomes 123457 / 1e4 = 12.3457.
    double r = std::round(static_cast<double>(degrees[i]) * 1e4) / 1e4;
    // Rounding can reach a full turn or negative zero: 359.99996 becomes 360 and then 0, and
    // -0.00001 becomes -0.0, which equals 0.0 and is replaced by it.
    if (r == 0.0 || r >= 360.0) r = 0.0;
    a.push_back(r);
  }
  return a;
}
// Reads [x, y, z] euler degrees or [x, y, z, w]; false on any other shape.
inline bool ReadRotation(const nlohmann::json& j, glm::quat& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  float v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadFloat(j[i], v[i])) return false;
  if (j.size() == 3) {
    out = Transform::QuatFromEuler(glm::vec3(v[0], v[1], v[2]));
    return true;
  }
  // glm's constructor takes w first, while the JSON array has it last.
  glm::quat q(v[3], v[0], v[1], v[2]);
  float len = glm::length(q);
  // Written as a negated comparison so that NaN fails too. A near-zero length has no direction to
  // normalize.
  if (!(len > 1e-6f) || !std::isfinite(len)) return false;
  // Scaled input is accepted: [0, 0, 0, 2] has length 2 and becomes the identity rotation.
  out = q / len;
  return true;
}
template <class T>
constexpr bool kIsRef = false;
template <class T>
constexpr bool kIsRef<Ref<T>> = true;
template <class T>
constexpr bool kIsSharedPtr = false;
// Matched so that ToJson can refuse shared pointers with a helpful message.
template <class T>
constexpr bool kIsSharedPtr<std::shared_ptr<T>> = true;
}  // namespace codec

// Primary template: bool, integers, floating point, enums and registered structs.
template <class T>
struct FieldCodec {
  static std::string Kind() {
    // bool counts as an integral type, so it must be tested before the integers, here and in the
    // functions below. Integers of different widths share the kind "int".
    if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_same_v<T, float>)
      return "float";
    else if constexpr (std::is_same_v<T, double>)
      return "double";
    else if constexpr (std::is_integral_v<T>)
      return "int";
    else
      return TypeNameOf(typeid(T));
  }

  static nlohmann::json ToJson(const T& v, SaveContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      return v;
    } else if constexpr (std::is_same_v<T, float>) {
      return FloatToJson(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<double>(v);
    } else if constexpr (std::is_integral_v<T>) {
      return v;
    } else if constexpr (std::is_enum_v<T>) {
      auto raw = static_cast<int64_t>(v);
      // The first name with this value wins when several share it; a value without a name is
      // written as its integer.
      if (const EnumNames* names = FindEnumNames(typeid(T)))
        for (auto& [n, value] : *names)
          if (value == raw) return n;
      return raw;
    } else {
      static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                    "field kind not supported by the field tables");
      // A shared_ptr is a default-constructible class and would pass the assertion above, so it is
      // refused separately.
      static_assert(!codec::kIsSharedPtr<T>,
                    "a shared resource field needs its codec: include the owning folder's *Codec.h");
      const StructType* st = FindStructType(typeid(T));
      if (!st) return nullptr;
      // The baseline for leaving fields out. FromJson starts from the same default, so an omitted
      // field reads back as its default, and changing a default in code changes what such saved
      // data means.
      const T def{};
      nlohmann::json out = nlohmann::json::object();
      for (auto& f : st->fields()) {
        nlohmann::json value = f->Get(&v, ctx);
        // Values are compared as JSON, so a difference lost in writing, such as a rotation change
        // below the rounding step, counts as none.
        if (value != f->Get(&def, ctx)) out[f->name()] = std::move(value);
      }
      return out;
    }
  }

  static void FromJson(const nlohmann::json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return ctx.Error(codec::Expected("bool", j));
      v = j.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
      if constexpr (std::is_same_v<T, float>) {
        float f;
        if (!codec::ReadFloat(j, f)) return ctx.Error(codec::Expected("float", j));
        v = f;
      } else {
        if (!j.is_number()) return ctx.Error(codec::Expected("double", j));
        // Unlike float, a double needs no range check, since JSON numbers are already read as
        // doubles.
        v = j.get<T>();
      }
    } else if constexpr (std::is_integral_v<T>) {
      ReadInteger(j, v, ctx);
    } else if constexpr (std::is_enum_v<T>) {
      const EnumNames* names = FindEnumNames(typeid(T));
      // A name needs a registered table; without one, a string falls through to the number check
      // and is reported there.
      if (j.is_string() && names) {
        for (auto& [n, value] : *names)
          if (n == j.get<std::string>()) {
            v = static_cast<T>(value);
            return;
          }
        return ctx.Error("unknown " + Kind() + " value " + BriefJson(j));
      }
      std::underlying_type_t<T> raw{};
      if (!j.is_number()) return ctx.Error(codec::Expected(Kind(), j));
      // The integer must fit the underlying type but need not match an enumerator. ReadInteger has
      // already reported a failure, and v then keeps its value.
      if (ReadInteger(j, raw, ctx)) v = static_cast<T>(raw);
    } else {
      const StructType* st = FindStructType(typeid(T));
      if (!st) return ctx.Error("type " + Kind() + " is not registered");
      if (!j.is_object()) return ctx.Error(codec::Expected(st->name() + " object", j));
      // Fields missing from the JSON end up at their defaults, not at their earlier values. Input
      // that is not an object has returned by now and leaves v alone.
      v = T{};
      for (auto& [key, value] : j.items()) {
        LabelScope label(ctx, "." + key);
        const FieldAccess* f = st->FindField(key);
        if (!f) {
          ctx.Error("unknown field");
          // An unknown key is reported and skipped; the remaining fields still load.
          continue;
        }
        // Fields load straight into v, so references inside the struct keep pointers into it until
        // they are resolved.
        f->Load(&v, value, ctx);
      }
    }
  }

  static void Copy(const T& src, T& dst, const CopyContext& ctx) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      dst = src;
    } else {
      const StructType* st = FindStructType(typeid(T));
      if (!st) {
        // Without a field table the value is assigned as a whole, and references inside it are not
        // remapped.
        if constexpr (std::is_copy_assignable_v<T>) dst = src;
        return;
      }
      // Copies go through the registered fields; members of dst that are not registered keep their
      // values.
      for (auto& f : st->fields()) f->Copy(&src, &dst, ctx);
    }
  }

 private:
  template <class I>
  static bool ReadInteger(const nlohmann::json& j, I& v, LoadContext& ctx) {
    using L = std::numeric_limits<I>;
    // Must come first: nlohmann's is_number_integer is true for unsigned numbers as well, and
    // those above the int64_t range would not survive get<int64_t>.
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      // For a uint8_t field, 300 is above 255 and is refused. The comma expression reports the
      // error and returns false.
      if (u > static_cast<uint64_t>(L::max())) return ctx.Error("value " + BriefJson(j) + " is out of range"), false;
      v = static_cast<I>(u);
      return true;
    }
    if (j.is_number_integer()) {
      auto s = j.get<int64_t>();
      // Unsigned fields refuse negatives such as -1. The upper bound is compared as uint64_t, and
      // only for positive s, so a negative number never turns into a huge one.
      if ((L::is_signed && s < static_cast<int64_t>(L::min())) || (!L::is_signed && s < 0) ||
          (s > 0 && static_cast<uint64_t>(s) > static_cast<uint64_t>(L::max())))
        return ctx.Error("value " + BriefJson(j) + " is out of range"), false;
      v = static_cast<I>(s);
      return true;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      // A number written as a float is taken when it is whole and in range: 3.0 reads as 3, while
      // 2.5 falls through to the error below.
      if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(L::min()) &&
          d <= static_cast<double>(L::max())) {
        v = static_cast<I>(d);
        return true;
      }
    }
    ctx.Error(codec::Expected("int", j));
    return false;
  }
};

template <>
struct FieldCodec<std::string> {
  static std::string Kind() { return "string"; }
  static nlohmann::json ToJson(const std::string& v, SaveContext&) { return v; }
  static void FromJson(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Error(codec::Expected("string", j));
    v = j.get<std::string>();
  }
  static void Copy(const std::string& src, std::string& dst, const CopyContext&) { dst = src; }
  static bool IsEmpty(const std::string& v) { return v.empty(); }
};

template <glm::length_t L, glm::qualifier Q>
struct FieldCodec<glm::vec<L, float, Q>> {
  using V = glm::vec<L, float, Q>;
  static std::string Kind() { return "vec" + std::to_string(L); }
  static nlohmann::json ToJson(const V& v, SaveContext&) {
    nlohmann::json a = nlohmann::json::array();
    for (glm::length_t i = 0; i < L; ++i) a.push_back(FloatToJson(v[i]));
    return a;
  }
  static void FromJson(const nlohmann::json& j, V& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<size_t>(L)) return ctx.Error(codec::Expected(Kind(), j));
    // Read into a temporary, so a bad last component does not leave v half changed.
    V out;
    for (glm::length_t i = 0; i < L; ++i)
      if (!codec::ReadFloat(j[static_cast<size_t>(i)], out[i])) return ctx.Error(codec::Expected(Kind(), j));
    v = out;
  }
  static void Copy(const V& src, V& dst, const CopyContext&) { dst = src; }
};

// The saved form is rounded Euler angles, so a rotation comes back close to, not bit for bit equal
// to, the one written.
template <>
struct FieldCodec<glm::quat> {
  static std::string Kind() { return "rotation"; }
  static nlohmann::json ToJson(const glm::quat& v, SaveContext&) {
    return codec::EulerJson(Transform::EulerFromQuat(v));
  }
  static void FromJson(const nlohmann::json& j, glm::quat& v, LoadContext& ctx) {
    glm::quat q;
    if (!codec::ReadRotation(j, q)) return ctx.Error(codec::Expected("rotation", j));
    v = q;
  }
  static void Copy(const glm::quat& src, glm::quat& dst, const CopyContext&) { dst = src; }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                "Ref fields point at GameObject or a component type");
  static std::string Kind() {
    if constexpr (std::is_same_v<T, GameObject>)
      return "Ref<GameObject>";
    else
      return "Ref<" + TypeNameOf(typeid(T)) + ">";
  }
  static nlohmann::json ToJson(const Ref<T>& v, SaveContext& ctx) {
    T* target = v.Get();
    if (!target) return nullptr;
    // A component reference is saved as its game object, so the text does not tell two components
    // of the same type on one object apart.
    if constexpr (std::is_same_v<T, GameObject>)
      return ctx.RefText(target);
    else
      return ctx.RefText(&static_cast<Component*>(target)->gameObject());
  }
  static void FromJson(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
    // Null and the empty string both clear the reference and are not errors.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v.Reset();
      return;
    }
    if (!j.is_string()) return ctx.Error(codec::Expected("reference", j));
    // Cleared before resolving, so a text that cannot be resolved leaves a null reference, not the
    // old target. A value of the wrong type has returned above and keeps the old one.
    v.Reset();
    std::string text = j.get<std::string>();
    // The callback writes through this pointer, so v must not move or be destroyed before it runs.
    Ref<T>* slot = &v;
    ctx.DeferRef(text, [slot, text](GameObject& target) -> std::string {
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = &target;
      } else {
        // The named object may exist without such a component; the returned text reports that, and
        // the reference stays null.
        T* c = target.GetComponent<T>();
        if (!c) return "reference \"" + text + "\" has no " + TypeNameOf(typeid(T));
        *slot = c;
      }
      return "";
    });
  }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
    T* target = src.Get();
    // A target inside the copied set becomes its copy, and one outside stays shared with the
    // source. Null is handled apart and never reaches Remap.
    dst = target ? Ref<T>::FromObject(ctx.Remap(static_cast<Object*>(target))) : Ref<T>();
  }
  static bool IsEmpty(const Ref<T>& v) { return !v; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Kind() { return "vector<" + FieldCodec<T>::Kind() + ">"; }
  static nlohmann::json ToJson(const std::vector<T>& v, SaveContext& ctx) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) {
      // std::vector<bool> hands out proxies, not bool references, so its elements are converted by
      // value.
      if constexpr (std::is_same_v<T, bool>)
        a.push_back(static_cast<bool>(e));
      else
        a.push_back(FieldCodec<T>::ToJson(e, ctx));
    }
    return a;
  }
  static void FromJson(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error(codec::Expected("array", j));
    // Clearing first makes each element start from its default, so a bad element does not keep an
    // old value.
    v.clear();
    v.resize(j.size());  // elements stay in place from here on: deferred references point into them
    for (size_t i = 0; i < j.size(); ++i) {
      LabelScope label(ctx, "[" + std::to_string(i) + "]");
      if constexpr (std::is_same_v<T, bool>) {
        // A bool element cannot be passed by reference, so it is read into a local; a bad one is
        // stored as false.
        bool b = false;
        FieldCodec<bool>::FromJson(j[i], b, ctx);
        v[i] = b;
      } else {
        FieldCodec<T>::FromJson(j[i], v[i], ctx);
      }
    }
  }
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CopyContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      dst = src;
    } else {
      // Elements dst already has are reused, so what their codec does not copy, such as listeners
      // of an event in a registered struct, stays.
      dst.resize(src.size());
      for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(src[i], dst[i], ctx);
    }
  }
  static bool IsEmpty(const std::vector<T>& v) { return v.empty(); }
};

template <>
struct FieldCodec<Event> {
  static std::string Kind() { return "Event"; }
  static nlohmann::json ToJson(const Event& v, SaveContext& ctx) { return v.CallsToJson(ctx); }
  static void FromJson(const nlohmann::json& j, Event& v, LoadContext& ctx) {
    // None tells LoadCalls that this event supplies no value, so a call without its own argument
    // is checked as having none.
    v.LoadCalls(j, ctx, Value::Kind::None);
  }
  // Replaces the persistent calls; run-time listeners of dst stay and those of src are not copied.
  static void Copy(const Event& src, Event& dst, const CopyContext& ctx) { dst.CopyCallsFrom(src, ctx); }
  // Run-time listeners do not count, so a required event that has nothing but listeners is still
  // reported as missing.
  static bool IsEmpty(const Event& v) { return v.persistentCalls().empty(); }
};

template <class A>
struct FieldCodec<EventOf<A>> {
  // The name comes from the Value kind, so events over different Ref types share one text, as do
  // float and double.
  static std::string Kind() { return std::string("EventOf<") + Value::KindName(EventOf<A>::kArgKind) + ">"; }
  static nlohmann::json ToJson(const EventOf<A>& v, SaveContext& ctx) { return v.CallsToJson(ctx); }
  static void FromJson(const nlohmann::json& j, EventOf<A>& v, LoadContext& ctx) {
    // Passing the argument's kind lets LoadCalls check that operations called without their own
    // argument accept the event's value.
    v.LoadCalls(j, ctx, EventOf<A>::kArgKind);
  }
  static void Copy(const EventOf<A>& src, EventOf<A>& dst, const CopyContext& ctx) {
    dst.CopyCallsFrom(src, ctx);
  }
  static bool IsEmpty(const EventOf<A>& v) { return v.persistentCalls().empty(); }
};

}  // namespace fr
