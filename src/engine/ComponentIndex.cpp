#include "engine/ComponentIndex.h"

#include <atomic>

namespace engine {

namespace detail {
std::uint32_t NewTypeSlot() {
  // Types are first used on any thread (a reading helper may name one).
  static std::atomic<std::uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

std::uint64_t ComponentIndex::NextStamp() {
  static std::uint64_t next = 0;
  return ++next;
}

void ComponentIndex::Forget(const Component* component) {
  for (Entry* entry : used_) {
    const std::size_t before = entry->matches.size();
    std::erase_if(entry->matches, [component](const Match& match) { return match.first == component; });
    if (entry->matches.size() != before) entry->stamp = NextStamp();
  }
}

}  // namespace engine
