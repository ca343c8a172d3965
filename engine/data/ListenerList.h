#pragma once
// ListenerList: run-time listeners of an event. Listeners added while it calls wait for the next
// call; listeners removed while it calls are not called any more.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fr {

// Names one added listener; 0 is never handed out.
using ListenerToken = uint64_t;

template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerList() = default;
  // Copies get their own entries (removing from one leaves the other alone).
  ListenerList(const ListenerList& other) : next_(other.next_) { CloneFrom(other); }
  ListenerList& operator=(const ListenerList& other) {
    if (this != &other) {
      next_ = other.next_;
      CloneFrom(other);
    }
    return *this;
  }
  ListenerList(ListenerList&&) noexcept = default;
  ListenerList& operator=(ListenerList&&) noexcept = default;

  ListenerToken Add(Fn fn) {
    ListenerToken token = next_++;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(fn), false}));
    return token;
  }
  // False when no listener has this token.
  bool Remove(ListenerToken token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->token == token) {
        (*it)->removed = true;
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t size() const { return entries_.size(); }

  // Calls the listeners present now, in the order they were added.
  void Call(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    ListenerToken token;
    Fn fn;
    bool removed;
  };
  void CloneFrom(const ListenerList& other) {
    entries_.clear();
    for (auto& e : other.entries_) entries_.push_back(std::make_shared<Entry>(*e));
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerToken next_ = 1;
};

}  // namespace fr
