/*
 * Gives type-erased access to one data member, so code holding only a `void*` owner can read,
 * write, copy and test it as JSON. Each call turns the owner pointer into a reference to the
 * member through Of and passes it to the codec. Load writes into the member directly, while Set
 * goes through a temporary.
 */
#pragma once
// MemberField<Owner, V, C>: a FieldAccess for the data member `V C::*` of Owner (C is Owner or a
// base of it), driven by FieldCodec<V>.
#include "engine/data/FieldAccess.h"
#include "engine/data/FieldCodec.h"

namespace fr {

template <class Owner, class V, class C>
class MemberField final : public FieldAccess {
 public:
  // Only the member's position is kept, not an object, so one instance serves every Owner.
  MemberField(std::string name, V C::*member) : FieldAccess(std::move(name)), member_(member) {}

  std::string kind() const override { return FieldCodec<V>::Kind(); }
  nlohmann::json Get(const void* owner, SaveContext& ctx) const override {
    return FieldCodec<V>::ToJson(Of(owner), ctx);
  }
  void Load(void* owner, const nlohmann::json& value, LoadContext& ctx) const override {
    FieldCodec<V>::FromJson(value, Of(owner), ctx);
  }
  bool Set(void* owner, const nlohmann::json& value, LoadContext& ctx) const override {
    // Reading into a temporary keeps the owner unchanged on failure. Flush comes before the check
    // so that problems found while resolving references count too. failed() never resets, so a
    // context that has already failed makes Set refuse even a good value.
    V temp{};
    FieldCodec<V>::FromJson(value, temp, ctx);
    ctx.Flush();
    if (ctx.failed()) return false;
    FieldCodec<V>::Copy(temp, Of(owner), CopyContext());
    return true;
  }
  void Copy(const void* src, void* dst, const CopyContext& ctx) const override {
    FieldCodec<V>::Copy(Of(src), Of(dst), ctx);
  }
  bool HasEmpty() const override { return requires(const V& v) { FieldCodec<V>::IsEmpty(v); }; }
  bool IsEmpty(const void* owner) const override {
    if constexpr (requires(const V& v) { FieldCodec<V>::IsEmpty(v); })
      return FieldCodec<V>::IsEmpty(Of(owner));
    else
      return false;
  }

 private:
  // `owner` must have been made from an Owner pointer: the cast from void* adjusts no address.
  V& Of(void* owner) const { return static_cast<Owner*>(owner)->*member_; }
  const V& Of(const void* owner) const { return static_cast<const Owner*>(owner)->*member_; }
  V C::*member_;
};

}  // namespace fr
