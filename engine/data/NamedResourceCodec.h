#pragma once
// NamedResourceCodec<T, Derived>: the field codec of a std::shared_ptr<T> resource written by its name in
// ResourceLibrary<T>: null (or "") for none, else the name. A name the library does not know is
// an error and leaves the field as it was; a resource that is not in the library cannot be
// written: it is saved as null with the warning
//   "Scene save: <kind> \"<its own name>\" is not in the library; written as null".
// A folder's codec derives from it and names the kind:
//   template <> struct FieldCodec<std::shared_ptr<const X>>
//       : NamedResourceCodec<const X, FieldCodec<std::shared_ptr<const X>>> {
//     static std::string Kind() { return "X"; }
//   };
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/CopyContext.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ResourceLibrary.h"
#include "engine/data/SaveContext.h"

namespace fr {

template <class T, class Derived>
struct NamedResourceCodec {
  using Ptr = std::shared_ptr<T>;
  using Library = ResourceLibrary<T>;

  static nlohmann::json ToJson(const Ptr& v, SaveContext&) { return Write(v, Derived::Kind()); }
  static void FromJson(const nlohmann::json& j, Ptr& v, LoadContext& ctx) { Read(j, v, ctx, Derived::Kind()); }

  // `kind` names the resource in messages ("Material", "AnimatorController").
  static nlohmann::json Write(const Ptr& v, const std::string& kind) {
    if (!v) return nullptr;
    std::string name = Library::Shared().NameOf(v.get());
    if (!name.empty()) return name;
    std::string own;
    if constexpr (requires { v->name; }) own = v->name;
    Log::Warning("Scene save: " + kind + " \"" + own + "\" is not in the library; written as null");
    return nullptr;
  }
  static void Read(const nlohmann::json& j, Ptr& v, LoadContext& ctx, const std::string& kind) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v.reset();
      return;
    }
    if (!j.is_string()) return ctx.Error("expected " + kind + " name, got " + BriefJson(j));
    Ptr found = Library::Shared().Find(j.get<std::string>());
    if (!found) return ctx.Error("unknown " + kind + " \"" + j.get<std::string>() + "\"");
    v = std::move(found);
  }
  static void Copy(const Ptr& src, Ptr& dst, const CopyContext&) { dst = src; }
  static bool IsEmpty(const Ptr& v) { return !v; }
};

}  // namespace fr
