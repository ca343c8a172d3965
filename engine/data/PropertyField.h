#pragma once
// PropertyField<Owner, V>: a FieldAccess for a value of Owner kept behind a getter and a setter
// (state a component keeps private so that its setter can react), driven by FieldCodec<V> like a
// member field. Reads start from the current value and end in the setter; a value the codec
// rejects as a whole leaves the setter uncalled. References resolved after the read reach the
// setter once they are in place. The default is what the getter gives on the prototype.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/data/FieldAccess.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/PropertyLoadContext.h"
#include "engine/data/PropertyValue.h"

namespace fr {

template <class Owner, class V>
class PropertyField final : public FieldAccess {
  static_assert(std::is_copy_constructible_v<V>, "a property's value must be copyable");

 public:
  using Getter = std::function<V(const Owner&)>;
  using Setter = std::function<void(Owner&, const V&)>;

  PropertyField(std::string name, Getter get, Setter set)
      : FieldAccess(std::move(name)), get_(std::move(get)), set_(std::move(set)) {}

  std::string kind() const override { return FieldCodec<V>::Kind(); }
  nlohmann::json Get(const void* owner, SaveContext& ctx) const override {
    const V value = get_(Of(owner));
    return FieldCodec<V>::ToJson(value, ctx);
  }
  void Load(void* owner, const nlohmann::json& value, LoadContext& ctx) const override {
    Owner* self = &Of(owner);
    auto temp = std::make_shared<V>(get_(*self));
    Setter set = set_;  // deferred assignments must not depend on this table staying alive
    PropertyLoadContext sub(ctx, [set, self, temp] { set(*self, *temp); });
    FieldCodec<V>::FromJson(value, *temp, sub);
    if (!sub.wholeValueFailed()) set(*self, *temp);
  }
  bool Set(void* owner, const nlohmann::json& value, LoadContext& ctx) const override {
    V temp = get_(Of(owner));
    FieldCodec<V>::FromJson(value, temp, ctx);
    ctx.Flush();
    if (ctx.failed()) return false;
    set_(Of(owner), temp);
    return true;
  }
  void Copy(const void* src, void* dst, const CopyContext& ctx) const override {
    const V from = get_(Of(src));
    V to = get_(Of(dst));
    FieldCodec<V>::Copy(from, to, ctx);
    set_(Of(dst), to);
  }
  bool ReadsThroughOwner() const override { return true; }
  nlohmann::json LoadedJson(const void* base, const nlohmann::json& value, LoadContext& ctx,
                            SaveContext& save) const override {
    V temp = get_(Of(base));
    FieldCodec<V>::FromJson(value, temp, ctx);
    ctx.Flush();
    return FieldCodec<V>::ToJson(temp, save);
  }
  bool HasEmpty() const override { return requires(const V& v) { FieldCodec<V>::IsEmpty(v); }; }
  bool IsEmpty(const void* owner) const override {
    if constexpr (requires(const V& v) { FieldCodec<V>::IsEmpty(v); })
      return FieldCodec<V>::IsEmpty(get_(Of(owner)));
    else
      return false;
  }

 private:
  static Owner& Of(void* owner) { return *static_cast<Owner*>(owner); }
  static const Owner& Of(const void* owner) { return *static_cast<const Owner*>(owner); }
  Getter get_;
  Setter set_;
};

}  // namespace fr
