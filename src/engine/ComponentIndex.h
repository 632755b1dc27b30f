#pragma once

#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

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
    Entry& entry = entries_[std::type_index(typeid(T))];
    for (; entry.scanned < components.size(); ++entry.scanned) {
      Component* component = components[entry.scanned];
      if (T* typed = dynamic_cast<T*>(component))
        entry.matches.emplace_back(component, static_cast<void*>(typed));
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
  struct Entry {
    std::vector<Match> matches;
    std::size_t scanned = 0;
  };
  std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace engine
