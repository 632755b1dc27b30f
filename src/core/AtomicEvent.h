#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// A multicast event whose handler list may be changed from any thread: adding and removing swap in a new
/// list with a compare-and-swap loop. Raising runs, on the raising thread, over the list as it was when the
/// raise began, so a handler may subscribe or unsubscribe others.
template <class... Args>
class AtomicEvent {
 public:
  using Call = std::function<void(Args...)>;

  /// Adds `call` under the identity `owner` (for Remove).
  void Add(const void* owner, Call call) {
    Swap([&](std::vector<Entry>& list) { list.push_back(Entry{owner, call}); });
  }
  /// Removes the most recently added handler of `owner`; nothing when there is none.
  void Remove(const void* owner) {
    Swap([owner](std::vector<Entry>& list) {
      for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].owner == owner) {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          return;
        }
      }
    });
  }
  void Invoke(Args... args) const {
    const std::shared_ptr<const std::vector<Entry>> list = list_.load();
    if (!list) return;
    for (const Entry& entry : *list) entry.call(args...);
  }
  std::size_t Count() const {
    const std::shared_ptr<const std::vector<Entry>> list = list_.load();
    return list ? list->size() : 0;
  }
  void Clear() { list_.store(nullptr); }

 private:
  struct Entry {
    const void* owner;
    Call call;
  };

  template <class Change>
  void Swap(Change change) {
    std::shared_ptr<const std::vector<Entry>> seen = list_.load();
    for (;;) {
      auto next = seen ? std::make_shared<std::vector<Entry>>(*seen) : std::make_shared<std::vector<Entry>>();
      change(*next);
      if (list_.compare_exchange_weak(seen, std::shared_ptr<const std::vector<Entry>>(std::move(next))))
        return;
    }
  }

  std::atomic<std::shared_ptr<const std::vector<Entry>>> list_;
};
