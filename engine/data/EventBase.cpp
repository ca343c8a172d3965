/*
 * Reads, writes, copies and runs the persistent calls of an event. LoadCalls checks the shape of
 * each entry, sizes calls_ once, then hands the target and reference texts to the LoadContext,
 * whose callbacks fill in the stored calls. Those callbacks hold plain pointers into calls_, so
 * the list must not be resized or replaced, nor the event destroyed, until they have run.
 * InvokePersistent works on a copy of the list and finds each operation again by name, so problems
 * reported at load show up again in the log when the event fires.
 */
#include "engine/data/EventBase.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/CopyContext.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ObjectPath.h"
#include "engine/data/SaveContext.h"
#include "engine/data/TypeRegistry.h"

namespace fr {
namespace {

// A component stands for the game object it sits on; null or any other kind of object gives null.
GameObject* ObjectOf(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  return nullptr;
}

// `arg` points into the JSON being loaded, so a ParsedCall must not outlive it; `index` is the
// entry's place in that array.
struct ParsedCall {
  size_t index = 0;
  std::string target, call, component;
  const nlohmann::json* arg = nullptr;
};

// Checks one entry's shape; reports each problem and returns false when the entry is unusable.
bool ParseCall(const nlohmann::json& e, ParsedCall& p, LoadContext& ctx) {
  if (!e.is_object()) {
    ctx.Error("expected a call object, got " + BriefJson(e));
    return false;
  }
  bool ok = true;
  for (auto& [key, v] : e.items()) {
    if (key == "target" || key == "call" || key == "component") {
      // An empty component counts as none given. A bad value does not end the loop, so one pass
      // also reports the entry's other problems.
      if (!v.is_string() || (key != "component" && v.get<std::string>().empty())) {
        LabelScope label(ctx, "." + key);
        ctx.Error("expected a non-empty string, got " + BriefJson(v));
        ok = false;
        continue;
      }
      (key == "target" ? p.target : key == "call" ? p.call : p.component) = v.get<std::string>();
    } else if (key == "arg") {
      bool fits = v.is_number() || v.is_boolean() || v.is_string() ||
                  (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string());
      // Whole numbers are stored as int, so they are range-checked here, before LoadCalls narrows
      // them: 3000000000 is above 2147483647 and is refused.
      if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        fits = false;
      if (v.is_number_integer() && !v.is_number_unsigned() &&
          v.get<int64_t>() < static_cast<int64_t>(std::numeric_limits<int>::min()))
        fits = false;
      if (!fits) {
        LabelScope label(ctx, ".arg");
        ctx.Error("expected an int, float, bool, string or {\"ref\": ...}, got " + BriefJson(v));
        ok = false;
        continue;
      }
      p.arg = &v;
    } else {
      LabelScope label(ctx, "." + key);
      ctx.Error("unknown key");
      ok = false;
    }
  }
  // Skipped once another problem was found, so a target of the wrong type is not also reported as
  // missing.
  if (ok && p.target.empty()) {
    ctx.Error("missing \"target\"");
    ok = false;
  }
  if (ok && p.call.empty()) {
    ctx.Error("missing \"call\"");
    ok = false;
  }
  return ok;
}

nlohmann::json ArgToJson(const Value& arg, SaveContext& ctx) {
  switch (arg.kind()) {
    case Value::Kind::Int: return arg.AsInt();
    case Value::Kind::Float: return FloatToJson(arg.AsFloat());
    case Value::Kind::Bool: return arg.AsBool();
    case Value::Kind::String: return arg.AsString();
    // A component argument is written as its game object, because a reference text names objects.
    case Value::Kind::Object: return nlohmann::json{{"ref", ctx.RefText(ObjectOf(arg.AsObject()))}};
    case Value::Kind::None: break;
  }
  return nullptr;
}

}  // namespace

nlohmann::json EventBase::CallsToJson(SaveContext& ctx) const {
  nlohmann::json out = nlohmann::json::array();
  for (auto& pc : calls_) {
    nlohmann::json e = nlohmann::json::object();
    e["target"] = ctx.RefText(pc.target.Get());
    e["call"] = pc.call;
    if (!pc.component.empty()) e["component"] = pc.component;
    if (!pc.arg.isNone()) e["arg"] = ArgToJson(pc.arg, ctx);
    out.push_back(std::move(e));
  }
  return out;
}

void EventBase::LoadCalls(const nlohmann::json& value, LoadContext& ctx, Value::Kind dynamic) {
  if (!value.is_array()) return ctx.Error("expected an array of calls, got " + BriefJson(value));
  std::vector<ParsedCall> parsed;
  for (size_t i = 0; i < value.size(); ++i) {
    LabelScope label(ctx, "[" + std::to_string(i) + "]");
    ParsedCall p;
    p.index = i;
    if (ParseCall(value[i], p, ctx)) parsed.push_back(std::move(p));
  }
  // Input that is not an array has already returned, so it leaves the old calls in place.
  calls_.clear();
  calls_.resize(parsed.size());  // calls stay in place from here on: deferred references point into them
  for (size_t j = 0; j < parsed.size(); ++j) {
    ParsedCall& p = parsed[j];
    PersistentCall* pc = &calls_[j];
    pc->call = p.call;
    pc->component = p.component;
    // Labels use the position in the file: when entry 1 of three is malformed, calls_[1] is still
    // reported as [2].
    LabelScope label(ctx, "[" + std::to_string(p.index) + "]");
    if (p.arg) {
      const nlohmann::json& a = *p.arg;
      // is_number also accepts integers, so they are tested first: 2 becomes an Int and 2.5 a
      // Float. A reference starts as a null object, which already gives the argument its Object
      // kind.
      if (a.is_boolean())
        pc->arg = Value(a.get<bool>());
      else if (a.is_number_integer())
        pc->arg = Value(static_cast<int>(a.get<int64_t>()));
      else if (a.is_number())
        pc->arg = Value(a.get<double>());
      else if (a.is_string())
        pc->arg = Value(a.get<std::string>());
      else
        pc->arg = Value(static_cast<Object*>(nullptr));
    }
    std::string text = p.target;
    ctx.DeferRef(text, [pc, text, dynamic](GameObject& target) -> std::string {
      // Set before the checks, so a call with a missing operation keeps its target and stays in
      // the list.
      pc->target = &target;
      const OpInfo* info = nullptr;
      if (!TypeRegistry::Get().FindOp(target, pc->call, pc->component, &info))
        return "no operation " + pc->call + (pc->component.empty() ? "" : " on " + pc->component) + " of \"" +
               text + "\"";
      if (info->arg == Value::Kind::None) {
        if (!pc->arg.isNone()) return "operation " + pc->call + " takes no argument";
        return "";
      }
      // The call's own argument wins over the event's; this mirrors the choice InvokePersistent
      // makes.
      Value::Kind given = pc->arg.isNone() ? dynamic : pc->arg.kind();
      if (!ValueFits(info->arg, given))
        return "operation " + pc->call + " takes " + info->ArgTypeName() + ", got " + Value::KindName(given);
      return "";
    });
    if (p.arg && p.arg->is_object()) {
      LabelScope argLabel(ctx, ".arg");
      // Replaces the null object with the real one; the kind stays Object, so the target's check
      // comes out the same whichever callback runs first.
      ctx.DeferRef((*p.arg)["ref"].get<std::string>(), [pc](GameObject& target) -> std::string {
        pc->arg = Value(static_cast<Object*>(&target));
        return "";
      });
    }
  }
}

void EventBase::CopyCallsFrom(const EventBase& other, const CopyContext& ctx) {
  calls_ = other.calls_;
  for (auto& pc : calls_) {
    // Targets and object arguments inside the copied set move to their copies; others stay as
    // Remap returns them, and null stays null.
    if (GameObject* t = pc.target.Get()) pc.target = Ref<GameObject>::FromObject(ctx.Remap(t));
    if (pc.arg.kind() == Value::Kind::Object)
      if (Object* o = pc.arg.AsObject()) pc.arg = Value(ctx.Remap(o));
  }
}

bool EventBase::InvokePersistent(const Value& dynamic) const {
  if (calls_.empty()) return true;
  auto calls = calls_;  // a call may change or destroy this event
  std::weak_ptr<int> alive = life_.Watch();
  const TypeRegistry& registry = TypeRegistry::Get();
  for (auto& pc : calls) {
    // An earlier call may have destroyed the event; the remaining copied calls are then dropped.
    if (alive.expired()) return false;
    GameObject* target = pc.target.Get();
    if (!target || !target->IsAlive()) {
      Log::Error("Event call " + pc.call + ": target object is missing");
      continue;
    }
    const OpInfo* info = nullptr;
    Component* c = registry.FindOp(*target, pc.call, pc.component, &info);
    if (!c) {
      Log::Error("Event call " + pc.call + " on " + ObjectPath(*target) + ": no operation " + pc.call +
                 (pc.component.empty() ? "" : " on " + pc.component));
      continue;
    }
    // An operation without a parameter gets an empty Value, even from an event that carries one.
    // Otherwise a slider event invoked with 0.5 passes 0.5, unless the call stores its own
    // argument, say 1.
    Value arg = info->arg == Value::Kind::None ? Value() : (pc.arg.isNone() ? dynamic : pc.arg);
    std::string problem = info->call(registry.TypeOf(*c)->Owner(*c), arg);
    if (!problem.empty()) Log::Error("Event call " + pc.call + " on " + ObjectPath(*target) + ": " + problem);
  }
  // The loop tests before each call, so this catches an event destroyed by the last one.
  return !alive.expired();
}

}  // namespace fr
