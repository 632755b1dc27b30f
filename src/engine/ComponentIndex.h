#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;

namespace detail {
std::uint32_t NewTypeSlot();
/// A small number per C++ type, handed out on first use: what the index keys its lists and casts by, so a
/// lookup is a vector read instead of a hash of the type.
template <class T>
std::uint32_t TypeSlot() {
  static const std::uint32_t slot = NewTypeSlot();
  return slot;
}
}  // namespace detail

/// The components of a scene that are of a type, per type asked for, in the scene's order. Each list is grown
/// from where it last stopped, so every component is cast once per type however often the type is looked up:
/// a set-up that looks for the main camera or the slots once per figure stays linear. The scene keeps, beside
/// its list, each component's concrete type (detail::TypeSlot of the type it was made as), so growing a list
/// reads two dense arrays and never the components themselves; it tells the index when components leave.
class ComponentIndex {
 public:
  /// A component and the same object as the type asked for (which may be an interface beside Component).
  using Match = std::pair<Component*, void*>;

  template <class T>
  const std::vector<Match>& Of(const std::vector<Component*>& components,
                               const std::vector<std::uint32_t>& types) {
    Entry& entry = EntryFor(detail::TypeSlot<T>());
    if (entry.scanned < components.size()) Scan<T>(entry, components, types);
    return entry.matches;
  }
  /// Differs from every earlier value (of any type and any index) whenever the list of T has changed, so a
  /// caller can keep what it worked out from the list until this moves.
  template <class T>
  std::uint64_t Stamp(const std::vector<Component*>& components, const std::vector<std::uint32_t>& types) {
    Of<T>(components, types);
    return EntryFor(detail::TypeSlot<T>()).stamp;
  }

  /// `components` is about to lose the entries `gone` picks (the rest keep their order): every list drops
  /// them and resumes its scan where the shortened list has its first unscanned component.
  template <class Gone>
  void Shrink(const std::vector<Component*>& components, Gone gone);
  /// `component` left the scene; its place in the scene's list is kept (as nullptr) until the list shrinks.
  void Forget(const Component* component);

 private:
  static constexpr std::ptrdiff_t kNotThisType = PTRDIFF_MIN;
  static constexpr std::ptrdiff_t kNotWorkedOut = PTRDIFF_MIN + 1;
  struct Entry {
    std::vector<Match> matches;
    std::size_t scanned = 0;
    std::uint64_t stamp = 0;
    /// Per concrete type slot, the offset from its Component to its T, kNotThisType, or kNotWorkedOut. The
    /// offset is the same for every object of one type, so the cast is worked out once per type.
    std::vector<std::ptrdiff_t> offsets;
  };
  static std::uint64_t NextStamp();
  Entry& EntryFor(std::uint32_t slot) {
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    std::unique_ptr<Entry>& entry = entries_[slot];
    if (!entry) {
      entry = std::make_unique<Entry>();
      entry->stamp = NextStamp();
      used_.push_back(entry.get());
    }
    return *entry;
  }
  template <class T>
  void Scan(Entry& entry, const std::vector<Component*>& components, const std::vector<std::uint32_t>& types);

  std::vector<std::unique_ptr<Entry>> entries_;  // by the asked type's slot; none for types never asked
  std::vector<Entry*> used_;
};

template <class T>
void ComponentIndex::Scan(Entry& entry, const std::vector<Component*>& components,
                          const std::vector<std::uint32_t>& types) {
  const std::size_t before = entry.matches.size();
  for (; entry.scanned < components.size(); ++entry.scanned) {
    Component* component = components[entry.scanned];
    if (component == nullptr) continue;
    const std::uint32_t type = types[entry.scanned];
    if (type >= entry.offsets.size()) entry.offsets.resize(type + 1, kNotWorkedOut);
    std::ptrdiff_t& offset = entry.offsets[type];
    if (offset == kNotWorkedOut) {
      T* typed = dynamic_cast<T*>(component);
      offset = typed != nullptr
                   ? reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(component)
                   : kNotThisType;
    }
    if (offset != kNotThisType)
      entry.matches.emplace_back(component, reinterpret_cast<char*>(component) + offset);
  }
  if (entry.matches.size() != before) entry.stamp = NextStamp();
}

template <class Gone>
void ComponentIndex::Shrink(const std::vector<Component*>& components, Gone gone) {
  if (used_.empty()) return;
  // One walk over the list, lists in the order of where their scans stopped: each resumes after the
  // components kept before its old place.
  std::sort(used_.begin(), used_.end(),
            [](const Entry* a, const Entry* b) { return a->scanned < b->scanned; });
  std::size_t walked = 0;
  std::size_t kept = 0;
  for (Entry* entry : used_) {
    for (; walked < entry->scanned; ++walked) {
      if (!gone(components[walked])) ++kept;
    }
    const std::size_t before = entry->matches.size();
    std::erase_if(entry->matches, [&gone](const Match& match) { return gone(match.first); });
    if (entry->matches.size() != before) entry->stamp = NextStamp();
    entry->scanned = kept;
  }
}

}  // namespace engine
