#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// A multicast event. Handlers run synchronously in subscription order. A raise under way runs over the list
/// it began with, so a handler may (un)subscribe others or raise further events: a change made while a raise
/// holds the list replaces it with a changed copy, any other change is made in place. Subscribing and
/// removing cost O(1) on average, so a scene of n listeners that subscribe and unsubscribe costs O(n).
template <class... Args>
class Event {
 public:
  using Call = std::function<void(Args...)>;

  /// Subscribes a method of a component; the pair (target, method) is the handler's identity.
  template <class C>
  void Add(C* target, void (C::*method)(Args...)) {
    Append(Entry{Identity{target, Key(method)}, &CallMethod<C>, nullptr});
  }
  /// Removes the most recently added entry equal to (target, method); nothing when there is none.
  template <class C>
  void Remove(C* target, void (C::*method)(Args...)) {
    RemoveLast(Identity{target, Key(method)});
  }
  /// Subscribes a free callback under an identity `owner` (for Remove(owner)).
  void Add(const void* owner, Call call) {
    Append(Entry{Identity{owner, {}}, &CallStored, std::make_unique<Call>(std::move(call))});
  }
  void Remove(const void* owner) { RemoveLast(Identity{owner, {}}); }

  /// Runs every handler, in order, over the list as it is now.
  void Invoke(Args... args) const {
    const std::shared_ptr<const List> list = list_;  // holds it against changes in place
    if (!list) return;
    for (const Entry& entry : list->entries) {
      if (!entry.removed) entry.run(entry, args...);
    }
  }
  std::size_t Count() const { return list_ ? list_->entries.size() - list_->removed : 0; }
  void Clear() { list_.reset(); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Identity {
    const void* target;
    MethodKey method;
    bool operator==(const Identity&) const = default;
  };
  struct IdentityHash {
    std::size_t operator()(const Identity& id) const {
      const std::size_t method = std::hash<std::string_view>{}(
          std::string_view(reinterpret_cast<const char*>(id.method.data()), id.method.size()));
      return std::hash<const void*>{}(id.target) ^ (method * 0x9e3779b97f4a7c15ull);
    }
  };
  struct Entry;
  using Run = void (*)(const Entry& entry, Args... args);
  // A method's handler is its target and method pointer, called through a function made for its class; a
  // free callback is kept aside. A raise then reads the entries one after another and makes one call each.
  struct Entry {
    Identity identity;
    Run run;
    std::unique_ptr<Call> stored;  // the free callback, if this is one
    bool removed = false;          // left in place until the list is compacted, so removal moves nothing

    Entry(Identity id, Run runner, std::unique_ptr<Call> call)
        : identity(id), run(runner), stored(std::move(call)) {}
    Entry(const Entry& other)  // a compacted copy holds copies of the callbacks, as a copy of the event does
        : identity(other.identity),
          run(other.run),
          stored(other.stored ? std::make_unique<Call>(*other.stored) : nullptr),
          removed(other.removed) {}
    Entry(Entry&&) noexcept = default;
  };
  template <class C>
  static void CallMethod(const Entry& entry, Args... args) {
    void (C::*method)(Args...);
    std::memcpy(&method, entry.identity.method.data(), sizeof method);
    (static_cast<C*>(const_cast<void*>(entry.identity.target))->*method)(args...);
  }
  static void CallStored(const Entry& entry, Args... args) { (*entry.stored)(args...); }
  struct List {
    std::vector<Entry> entries;
    std::size_t removed = 0;
    // Where each identity's live entries are, oldest first: the last is the one Remove takes.
    std::unordered_map<Identity, std::vector<std::size_t>, IdentityHash> places;
  };

  template <class M>
  static MethodKey Key(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "method pointer larger than expected");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  /// The list to change: this one when no raise holds it, else a compacted copy that replaces it.
  List& Writable() {
    if (!list_) {
      list_ = std::make_shared<List>();
    } else if (list_.use_count() > 1) {
      list_ = Compacted(*list_);
    }
    return *list_;
  }

  static std::shared_ptr<List> Compacted(const List& from) {
    auto to = std::make_shared<List>();
    to->entries.reserve(from.entries.size() - from.removed);
    for (const Entry& entry : from.entries) {
      if (entry.removed) continue;
      to->places[entry.identity].push_back(to->entries.size());
      to->entries.push_back(entry);
    }
    return to;
  }

  void Append(Entry entry) {
    List& list = Writable();
    list.places[entry.identity].push_back(list.entries.size());
    list.entries.push_back(std::move(entry));
  }

  void RemoveLast(const Identity& identity) {
    if (!list_ || !list_->places.contains(identity)) return;
    List& list = Writable();
    const auto found = list.places.find(identity);
    list.entries[found->second.back()].removed = true;
    found->second.pop_back();
    if (found->second.empty()) list.places.erase(found);
    // Dropped entries are swept out once they are half the list, which keeps removal O(1) on average.
    if (++list.removed * 2 > list.entries.size()) list_ = Compacted(list);
  }

  std::shared_ptr<List> list_;
};

}  // namespace engine
