#pragma once
// PropertyLoadContext: what a property field reads its value through. Problems and references go
// on to the outer context, labelled as below the field; once a deferred reference has been
// assigned into the property's value, `apply` hands the value to the setter again.
#include <functional>
#include <string>
#include <utility>

#include "engine/data/LoadContext.h"

namespace fr {

class PropertyLoadContext final : public LoadContext {
 public:
  PropertyLoadContext(LoadContext& outer, std::function<void()> apply) : outer_(outer), apply_(std::move(apply)) {}

  // Defers to the outer context; a successful assignment is followed by `apply`.
  void DeferRef(const std::string& text, std::function<std::string(GameObject&)> assign) override {
    outer_.Push(Label());
    outer_.DeferRef(text, [assign = std::move(assign), apply = apply_](GameObject& target) -> std::string {
      std::string problem = assign(target);
      if (problem.empty() && apply) apply();
      return problem;
    });
    outer_.Pop();
  }
  void Flush() override { outer_.Flush(); }
  World* world() const override { return outer_.world(); }
  // True when the value as a whole was rejected (nothing of it was read).
  bool wholeValueFailed() const { return wholeValueFailed_; }

 protected:
  void Report(const std::string& label, const std::string& problem) override {
    if (label.empty()) wholeValueFailed_ = true;
    outer_.Push(label);
    outer_.Error(problem);
    outer_.Pop();
  }

 private:
  LoadContext& outer_;
  std::function<void()> apply_;
  bool wholeValueFailed_ = false;
};

}  // namespace fr
