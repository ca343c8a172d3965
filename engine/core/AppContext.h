#pragma once
// The application's services that outlive a scene: saved progress, settings, the clip library,
// remote configuration and the like. The application owns one context and hands it to each world
// it creates; a world made without one gets a fresh context of its own, so a fresh world is fresh
// state. Services are kept by type, one of each, and reached as X::Of(world) or X::Of(context).
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace fr {

class AppContext {
 public:
  AppContext() = default;
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // The service held as T, or nullptr; one indexed read, whatever the number of services.
  template <class T>
  T* Find() const {
    const size_t slot = Slot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }
  // The service held as T, or nullptr, shared with its holder.
  template <class T>
  std::shared_ptr<T> FindShared() const {
    const size_t slot = Slot<T>();
    return slot < services_.size() ? std::static_pointer_cast<T>(services_[slot]) : nullptr;
  }
  // Holds `service` as T in place of any earlier one (nullptr removes it); references to the
  // earlier service stay valid as long as someone else shares it.
  template <class T>
  T& Install(std::shared_ptr<T> service) {
    const size_t slot = Slot<T>();
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = std::move(service);
    return *static_cast<T*>(services_[slot].get());
  }
  // Drops the service held as T; the next X::Of makes a fresh one.
  template <class T>
  void Remove() {
    const size_t slot = Slot<T>();
    if (slot < services_.size()) services_[slot].reset();
  }
  // The service held as T, made by `make()` (a std::shared_ptr<T>) on first use.
  template <class T, class Make>
  T& GetOr(Make&& make) {
    if (T* found = Find<T>()) return *found;
    return Install<T>(make());
  }

 private:
  static size_t NextSlot();
  template <class T>
  static size_t Slot() {
    static const size_t slot = NextSlot();
    return slot;
  }

  std::vector<std::shared_ptr<void>> services_;  // by Slot<T>()
};

}  // namespace fr
