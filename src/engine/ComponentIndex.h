#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"  // typeid of a component's object needs the complete class

namespace engine {

/// The components of a scene that are of a type, per type asked for, in the scene's order. Each list is grown
/// from where it last stopped, so every component is cast once per type however often the type is looked up:
/// a set-up that looks for the main camera or the slots once per figure stays linear. The scene tells it
/// when components leave its list.
class ComponentIndex {
 public:
  /// A component and the same object as the type asked for (which may be an interface beside Component).
  using Match = std::pair<Component*, void*>;

  template <class T>
  const std::vector<Match>& Of(const std::vector<Component*>& components) {
    // Keyed by the type_info's address, which needs no hashing of the type's name; a type known under two
    // addresses would only get two lists that agree.
    Entry& entry = entries_[&typeid(T)];
    for (; entry.scanned < components.size(); ++entry.scanned) {
      Component* component = components[entry.scanned];
      if (component == nullptr) continue;
      // A scene holds few concrete types: the cast is worked out once per type (its offset is the same for
      // every object of that type) instead of walking the class tree for every component.
      const auto [known, added] = entry.offsets.try_emplace(&ConcreteType(*component), kNotThisType);
      if (added) {
        if (T* typed = dynamic_cast<T*>(component))
          known->second = reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(component);
      }
      if (known->second != kNotThisType)
        entry.matches.emplace_back(component, reinterpret_cast<char*>(component) + known->second);
    }
    return entry.matches;
  }

  /// `components` is about to lose the entries `gone` picks (the rest keep their order): every list drops
  /// them and resumes its scan where the shortened list has its first unscanned component.
  template <class Gone>
  void Shrink(const std::vector<Component*>& components, Gone gone) {
    if (entries_.empty()) return;
    std::vector<std::size_t> keptBefore(components.size() + 1, 0);
    for (std::size_t i = 0; i < components.size(); ++i) {
      keptBefore[i + 1] = keptBefore[i] + (gone(components[i]) ? 0 : 1);
    }
    for (auto& [type, entry] : entries_) {
      std::erase_if(entry.matches, [&gone](const Match& match) { return gone(match.first); });
      entry.scanned = keptBefore[entry.scanned];
    }
  }
  /// `component` left the scene; its place in the scene's list is kept (as nullptr) until the list shrinks.
  void Forget(const Component* component) {
    for (auto& [type, entry] : entries_) {
      std::erase_if(entry.matches, [component](const Match& match) { return match.first == component; });
    }
  }

 private:
  static constexpr std::ptrdiff_t kNotThisType = PTRDIFF_MIN;
  /// The most derived type of `component` (out of line: Component is only declared here).
  static const std::type_info& ConcreteType(const Component& component);
  struct Entry {
    std::vector<Match> matches;
    std::size_t scanned = 0;
    /// Per concrete type met (type_info addresses: a type seen under two addresses is only worked out twice),
    /// the offset from its Component to its T, or kNotThisType.
    std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  };
  std::unordered_map<const std::type_info*, Entry> entries_;
};

}  // namespace engine
