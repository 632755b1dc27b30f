/*
 * Queues callbacks with a due time and runs them from the component's per-frame Update. Post
 * creates the pump when the current runtime has none, and Update takes out one due entry at a time
 * until none is left.
 */
#include "sdk/NotificationPump.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace sdk {
namespace {

// The pump of the runtime that made it; a pump of a runtime that has ended reads as none.
engine::Ref<NotificationPump>& Live() {
  static engine::Ref<NotificationPump> pump;
  return pump;
}

}  // namespace

NotificationPump* NotificationPump::Current() {
  if (NotificationPump* pump = Live().Get()) return pump;
  engine::Scene& persistent = engine::Runtime::Current().Scenes().PersistentScene();
  NotificationPump* pump = persistent.CreateGameObject("SDK Notifications")->AddComponent<NotificationPump>();
  Live() = pump;
  return pump;
}

void NotificationPump::Post(const std::shared_ptr<const void>& owner, double delaySeconds,
                            std::function<void()> call) {
  NotificationPump* pump = Current();
  const engine::Clock& clock = engine::Runtime::Current().Clock();
  // A negative delay counts as 0. The frame number and the sequence are stored for the checks in
  // TakeDue.
  pump->entries_.push_back(Entry{owner, clock.unscaledTime + std::max(0.0, delaySeconds), clock.frameCount,
                                 pump->nextSequence_++, std::move(call)});
}

std::size_t NotificationPump::Pending() {
  const NotificationPump* pump = Live().Get();
  return pump != nullptr ? pump->entries_.size() : 0;
}

bool NotificationPump::TakeDue(Entry& taken) {
  const engine::Clock& clock = engine::Runtime::Current().Clock();
  auto best = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // An entry posted in frame 10 can run from frame 11 at the earliest, even without a delay.
    // This also ends the loop in Update when a callback keeps posting.
    if (it->postedFrame >= clock.frameCount || it->due > clock.unscaledTime + 1e-9) continue;
    if (best == entries_.end() || it->due < best->due ||
        (it->due == best->due && it->sequence < best->sequence))
      best = it;
  }
  if (best == entries_.end()) return false;
  // The entry leaves the queue before its callback runs, so the callback can post and reallocate
  // the vector without harm.
  taken = std::move(*best);
  entries_.erase(best);
  return true;
}

void NotificationPump::Update() {
  // A delivered notification may post more; those wait for a later frame.
  Entry entry;
  while (TakeDue(entry)) {
    if (entry.owner.expired()) continue;
    entry.call();
    // A callback may end the pump itself; the loop then stops before touching the queue again.
    if (!IsAlive()) return;
  }
}

}  // namespace sdk
