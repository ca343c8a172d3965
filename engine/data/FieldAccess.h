#pragma once
// FieldAccess: one designer field of a component or registered struct, reached through a
// type-erased owner pointer (the component as its registered type, or the struct itself).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace fr {

class CopyContext;
class LoadContext;
class SaveContext;

class FieldAccess {
 public:
  explicit FieldAccess(std::string name) : name_(std::move(name)) {}
  virtual ~FieldAccess() = default;

  // The name used in files and by tools (the member's name in game code).
  const std::string& name() const { return name_; }
  // The value kind for messages and tools: "float", "vec3", "Ref<Ladder>", "vector<Row>", ...
  virtual std::string kind() const = 0;

  // The value as JSON; references are named through ctx.
  virtual nlohmann::json Get(const void* owner, SaveContext& ctx) const = 0;
  // Reads the value in place (scene loads); a problem is reported to ctx and leaves the affected
  // part at its previous value. References are handed to ctx.DeferRef.
  virtual void Load(void* owner, const nlohmann::json& value, LoadContext& ctx) const = 0;
  // Reads into a temporary, calls ctx.Flush (which must resolve references right away) and
  // replaces the value only when nothing failed; run-time event listeners are kept.
  virtual bool Set(void* owner, const nlohmann::json& value, LoadContext& ctx) const = 0;
  // Copies the value from one owner to another, remapping references through ctx.
  virtual void Copy(const void* src, void* dst, const CopyContext& ctx) const = 0;
  // True when reads go through the owner (a property's setter), which then must be a component on
  // an object; such a field reads values for a detached owner with LoadedJson instead of Load.
  virtual bool ReadsThroughOwner() const { return false; }
  // False for a read-only view: loads and writes report an error, saved scenes leave it out.
  virtual bool Writable() const { return true; }
  // What Get would give after reading `value` into an owner that holds what `base` holds, with the
  // owner left alone; references are resolved by ctx.Flush and named through `save`.
  virtual nlohmann::json LoadedJson(const void* base, const nlohmann::json& value, LoadContext& ctx,
                                    SaveContext& save) const {
    (void)base, (void)value, (void)ctx, (void)save;
    return nullptr;
  }
  // True when the kind has an empty value (null reference, empty string, list or event).
  virtual bool HasEmpty() const = 0;
  virtual bool IsEmpty(const void* owner) const = 0;

  // Designer-data check after a load: "" when fine, else the problem text.
  std::string Check(const void* owner) const {
    if (required_ && HasEmpty() && IsEmpty(owner)) return "required value is missing";
    return check_ ? check_(owner) : std::string();
  }
  void SetRequired() { required_ = true; }
  void SetCheck(std::function<std::string(const void*)> check) { check_ = std::move(check); }
  bool required() const { return required_; }

 private:
  std::string name_;
  bool required_ = false;
  std::function<std::string(const void*)> check_;
};

}  // namespace fr
