#pragma once
// LoadContext: where field values read from JSON report problems and hand over references.
#include <functional>
#include <string>
#include <vector>

namespace fr {

class GameObject;
class World;

class LoadContext {
 public:
  virtual ~LoadContext() = default;

  // Reports a problem with the value at the current label; the caller leaves the value as it was.
  void Error(const std::string& problem) {
    failed_ = true;
    Report(Label(), problem);
  }
  // Remembers a reference text ("#id", "#id/Child/Path", "/Root/Child") with the current label.
  // `assign` gets the object it names (before any hook of a loaded scene runs, or at Flush)
  // and returns "" or a problem text; a text that names nothing is reported by the context.
  virtual void DeferRef(const std::string& text, std::function<std::string(GameObject&)> assign) = 0;
  // Resolves the references deferred so far where the context can do so right away.
  virtual void Flush() {}
  // True once any problem was reported.
  bool failed() const { return failed_; }
  // The world the values are read for, whose application services (clips, settings) a codec
  // may use; nullptr when the values are read outside any world.
  virtual World* world() const { return nullptr; }

  // The label names the value being read: "Comp.field", then "[2]", ".sub" are appended.
  void Push(std::string segment) { labels_.push_back(std::move(segment)); }
  void Pop() {
    if (!labels_.empty()) labels_.pop_back();
  }
  std::string Label() const {
    std::string out;
    for (auto& s : labels_) out += s;
    return out;
  }

 protected:
  virtual void Report(const std::string& label, const std::string& problem) = 0;
  void MarkFailed() { failed_ = true; }

 private:
  std::vector<std::string> labels_;
  bool failed_ = false;
};

// Appends a label segment for the lifetime of the guard.
class LabelScope {
 public:
  LabelScope(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.Push(std::move(segment)); }
  ~LabelScope() { ctx_.Pop(); }
  LabelScope(const LabelScope&) = delete;
  LabelScope& operator=(const LabelScope&) = delete;

 private:
  LoadContext& ctx_;
};

}  // namespace fr
