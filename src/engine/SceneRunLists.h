#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

/// The per-frame hooks a scene runs, one pass each.
enum class FrameHook : std::uint8_t { Fixed, Update, Late };

/// The components of a scene that have per-frame hooks, in the scene's order, with one bit per hook and
/// component saying whether the component runs now (enabled, active, started, alive). A pass visits only the
/// set bits, so a switched-off component costs nothing a frame, and one switched on again runs in its old
/// place: the order of a pass is the order components joined the scene, however often they come and go.
class SceneRunLists {
 public:
  /// Appends a component at the end of the order with the hooks its type overrides (one without any is not
  /// kept); it runs once listed as runnable.
  void Add(Component* component, detail::UpdateHooks hooks);
  /// Moves the component to the end of `target` (another scene's lists); its place here stays empty until
  /// Compact.
  void MoveTo(Component* component, SceneRunLists& target);
  /// Whether the component runs in the passes from now on, this pass's later places included.
  void SetRunnable(Component* component, bool runnable);
  /// Drops the empty places and the components `gone` picks, keeping the order of the rest.
  template <class Gone>
  void Compact(Gone gone);

  bool AnyRunnable(FrameHook hook) const { return runnable_[Index(hook)] != 0; }

  /// Calls `call` on every runnable component with the hook, in order. A component listed or unlisted by a
  /// call is visited or skipped when the pass comes to its place; components added during the pass wait for
  /// the next one.
  template <class Call>
  void Run(FrameHook hook, Call call);

 private:
  static constexpr std::size_t kWordBits = 64;
  static constexpr std::size_t Index(FrameHook hook) { return static_cast<std::size_t>(hook); }
  void Append(Component* component);
  void SetBits(const Component& component, bool on);

  std::vector<Component*> members_;  // nullptr where a component left
  std::array<std::vector<std::uint64_t>, 3> bits_;
  std::array<std::size_t, 3> runnable_{};
};

template <class Gone>
void SceneRunLists::Compact(Gone gone) {
  std::size_t kept = 0;
  for (Component* c : members_) {
    if (c == nullptr || gone(c)) continue;
    c->runSlot_ = static_cast<std::uint32_t>(kept);
    members_[kept++] = c;
  }
  members_.resize(kept);
  for (std::vector<std::uint64_t>& words : bits_) words.assign((kept + kWordBits - 1) / kWordBits, 0);
  runnable_ = {};
  for (Component* c : members_) {
    if (c->runListed_) SetBits(*c, true);
  }
}

template <class Call>
void SceneRunLists::Run(FrameHook hook, Call call) {
  const std::vector<std::uint64_t>& words = bits_[Index(hook)];
  const std::size_t count = members_.size();
  for (std::size_t word = 0; word * kWordBits < count; ++word) {
    for (std::uint64_t bits = words[word]; bits != 0;) {
      const auto bit = static_cast<unsigned>(std::countr_zero(bits));
      const std::size_t slot = word * kWordBits + bit;
      if (slot >= count) return;
      call(members_[slot]);
      // Read again after every call: it may have listed or unlisted later components.
      bits = words[word] & ((~std::uint64_t{0} << bit) << 1);
    }
  }
}

}  // namespace engine
