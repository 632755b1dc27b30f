/*
 * Gives each component with per-frame hooks a slot in members_ and mirrors its runListed_ flag
 * into one bit per hook at that slot. Single bits change through SetBits, which keeps runnable_
 * equal to the number of set bits, the count AnyRunnable tests.
 */
#include "engine/SceneRunLists.h"

namespace engine {

void SceneRunLists::Add(Component* component, detail::UpdateHooks hooks) {
  component->runHooks_ = static_cast<std::uint8_t>((hooks.fixedUpdate ? 1u << Index(FrameHook::Fixed) : 0u) |
                                                   (hooks.update ? 1u << Index(FrameHook::Update) : 0u) |
                                                   (hooks.lateUpdate ? 1u << Index(FrameHook::Late) : 0u));
  if (component->runHooks_ != 0) Append(component);
}

void SceneRunLists::Append(Component* component) {
  component->runSlot_ = static_cast<std::uint32_t>(members_.size());
  members_.push_back(component);
  // The 65th member needs a second word; the bitsets of all hooks grow together, so one slot
  // number fits each.
  if (members_.size() > bits_[0].size() * kWordBits) {
    for (std::vector<std::uint64_t>& words : bits_) words.push_back(0);
  }
  if (component->runListed_) SetBits(*component, true);
}

void SceneRunLists::MoveTo(Component* component, SceneRunLists& target) {
  if (component->runHooks_ == 0) return;
  // Cleared while runSlot_ still names the place here, since Append overwrites it with the slot in
  // the target.
  SetBits(*component, false);
  members_[component->runSlot_] = nullptr;
  target.Append(component);
}

void SceneRunLists::SetRunnable(Component* component, bool runnable) {
  if (component->runListed_ == runnable) return;
  component->runListed_ = runnable;
  SetBits(*component, runnable);
}

void SceneRunLists::SetBits(const Component& component, bool on) {
  // Slot 70, for example, is bit 6 of word 1.
  const std::size_t word = component.runSlot_ / kWordBits;
  const std::uint64_t mask = std::uint64_t{1} << (component.runSlot_ % kWordBits);
  for (std::size_t hook = 0; hook < bits_.size(); ++hook) {
    if ((component.runHooks_ & (1u << hook)) == 0) continue;
    std::uint64_t& bits = bits_[hook][word];
    // A bit already in the wanted state must not move the count.
    if (((bits & mask) != 0) == on) continue;
    bits ^= mask;
    if (on) {
      ++runnable_[hook];
    } else {
      --runnable_[hook];
    }
  }
}

}  // namespace engine
