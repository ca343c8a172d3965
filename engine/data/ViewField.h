#pragma once
// ViewField<Owner, V>: a read-only FieldAccess that shows a value derived from the owner's state
// (a flag that reads one state value, for example). It is read like any field (scenarios, tools);
// a scene file or a scenario that writes it gets an error and the owner is left as it was; copies
// and saved scenes skip it, since the state it shows is copied or saved where it is kept.
#include <functional>
#include <string>
#include <utility>

#include "engine/data/FieldAccess.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/LoadContext.h"

namespace fr {

template <class Owner, class V>
class ViewField final : public FieldAccess {
 public:
  using Getter = std::function<V(const Owner&)>;

  ViewField(std::string name, Getter get) : FieldAccess(std::move(name)), get_(std::move(get)) {}

  // The problem text a write reports.
  static constexpr const char* kReadOnly = "is read-only (a view of the component's state)";

  std::string kind() const override { return FieldCodec<V>::Kind(); }
  nlohmann::json Get(const void* owner, SaveContext& ctx) const override {
    return FieldCodec<V>::ToJson(get_(*static_cast<const Owner*>(owner)), ctx);
  }
  void Load(void*, const nlohmann::json&, LoadContext& ctx) const override { ctx.Error(kReadOnly); }
  bool Set(void*, const nlohmann::json&, LoadContext& ctx) const override {
    ctx.Error(kReadOnly);
    return false;
  }
  void Copy(const void*, void*, const CopyContext&) const override {}
  bool Writable() const override { return false; }
  bool HasEmpty() const override { return false; }
  bool IsEmpty(const void*) const override { return false; }

 private:
  Getter get_;
};

}  // namespace fr
