#pragma once
// ResourceLibrary<T>: shared resources of one kind (materials, controllers, textures, clips) by
// name, so that scene files can name them. One process-wide library per kind, filled by the code
// that makes the resources (main thread only).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

template <class T>
class ResourceLibrary {
 public:
  // The process-wide library of this kind.
  static ResourceLibrary& Shared() {
    static ResourceLibrary* library = new ResourceLibrary();  // outlives static destructors
    return *library;
  }

  // Adds the resource under `name`, replacing what had that name; null removes the name.
  void Add(const std::string& name, std::shared_ptr<T> resource) {
    if (resource)
      byName_[name] = std::move(resource);
    else
      byName_.erase(name);
  }
  // The resource of that name, or nullptr.
  std::shared_ptr<T> Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  // The name this very resource is held under ("" when it is not in the library).
  std::string NameOf(const T* resource) const {
    if (!resource) return "";
    for (auto& [name, r] : byName_)
      if (r.get() == resource) return name;
    return "";
  }
  // Every name, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& entry : byName_) out.push_back(entry.first);
    return out;
  }
  // Removes every resource.
  void Clear() { byName_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<T>, std::less<>> byName_;
};

}  // namespace fr
