#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A multicast event. Handlers run synchronously in subscription order. A raise under way runs over the list
/// it began with, so a handler may (un)subscribe others or raise further events: a change made while a raise
/// holds the list replaces it with a changed copy, any other change is made in place (so subscribing n
/// handlers costs O(n), not O(n^2)).
template <class... Args>
class Event {
 public:
  using Call = std::function<void(Args...)>;

  /// Subscribes a method of a component; the pair (target, method) is the handler's identity.
  template <class C>
  void Add(C* target, void (C::*method)(Args...)) {
    Entry entry{target, Key(method), [target, method](Args... args) { (target->*method)(args...); }};
    Append(std::move(entry));
  }
  /// Removes the most recently added entry equal to (target, method); nothing when there is none.
  template <class C>
  void Remove(C* target, void (C::*method)(Args...)) {
    RemoveLast(target, Key(method));
  }
  /// Subscribes a free callback under an identity `owner` (for Remove(owner)).
  void Add(const void* owner, Call call) { Append(Entry{owner, {}, std::move(call)}); }
  void Remove(const void* owner) { RemoveLast(owner, {}); }

  /// Runs every handler, in order, over the list as it is now.
  void Invoke(Args... args) const {
    const std::shared_ptr<const std::vector<Entry>> list = list_;  // holds it against changes in place
    if (!list) return;
    for (const Entry& entry : *list) entry.call(args...);
  }
  std::size_t Count() const { return list_ ? list_->size() : 0; }
  void Clear() { list_.reset(); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    const void* target;
    MethodKey method;
    Call call;
  };

  template <class M>
  static MethodKey Key(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "method pointer larger than expected");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  /// The list to change: this one when no raise holds it, else a copy that replaces it.
  std::vector<Entry>& Writable() {
    if (!list_) {
      list_ = std::make_shared<std::vector<Entry>>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<std::vector<Entry>>(*list_);
    }
    return *list_;
  }

  void Append(Entry entry) { Writable().push_back(std::move(entry)); }

  void RemoveLast(const void* target, const MethodKey& method) {
    if (!list_) return;
    for (std::size_t i = list_->size(); i-- > 0;) {
      const Entry& e = (*list_)[i];
      if (e.target == target && e.method == method) {
        std::vector<Entry>& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<std::vector<Entry>> list_;
};

}  // namespace engine
