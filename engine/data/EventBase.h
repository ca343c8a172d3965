#pragma once
// EventBase: the designer-set part of an event (an ordered list of persistent calls), shared by
// Event and EventOf<A>; also how those calls are read from and written to files.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/PersistentCall.h"
#include "engine/data/Value.h"

namespace fr {

class CopyContext;
class LoadContext;
class SaveContext;

class EventBase {
 public:
  // Expires when this event is destroyed; copies and moves get their own.
  class LifeToken {
   public:
    LifeToken() : life_(std::make_shared<int>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<int> Watch() const { return life_; }

   private:
    std::shared_ptr<int> life_;
  };

  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
  void SetPersistentCalls(std::vector<PersistentCall> calls) { calls_ = std::move(calls); }
  void AddPersistentCall(PersistentCall call) { calls_.push_back(std::move(call)); }
  void ClearPersistentCalls() { calls_.clear(); }

  // The calls as a JSON array of {"target", "call", optional "component" and "arg"}.
  nlohmann::json CallsToJson(SaveContext& ctx) const;
  // Replaces the calls from a JSON array. A malformed entry is reported and left out; once its
  // target is resolved, a call whose operation is missing or takes another argument is reported.
  // `dynamic` is the kind of the event's own argument (None for Event).
  void LoadCalls(const nlohmann::json& value, LoadContext& ctx, Value::Kind dynamic);
  // Replaces the calls with a copy of other's, targets and object arguments remapped.
  void CopyCallsFrom(const EventBase& other, const CopyContext& ctx);

 protected:
  // Calls each persistent call in order; `dynamic` is passed to calls without an argument of
  // their own. A missing target or operation logs an error and that call is skipped.
  // False when a call destroyed this event (the caller must not touch it any more).
  bool InvokePersistent(const Value& dynamic) const;

 private:
  std::vector<PersistentCall> calls_;
  LifeToken life_;
};

}  // namespace fr
