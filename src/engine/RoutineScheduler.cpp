#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {
namespace {
// Frame times are sums of fixed deltas; a wait ends in the frame whose time reaches it up to rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

std::shared_ptr<detail::RoutineEntry> RoutineScheduler::Start(const Component& owner, Routine routine) {
  auto entry = std::make_shared<detail::RoutineEntry>();
  entry->handle = routine.Release();
  entry->owner = &owner;
  entry->ownerLife = static_cast<const Object&>(owner).Life();
  entry->order = nextOrder_++;
  if (!entry->handle) {
    entry->finished = true;
    return entry;
  }
  routines_.push_back(entry);
  ++owner.ownedRoutines_;
  Resume(*entry);
  return entry;
}

void RoutineScheduler::Resume(detail::RoutineEntry& entry) {
  Runtime& runtime = Runtime::Current();
  const Component* previousOwner = runtime.RunningRoutineOwner();
  runtime.SetRunningRoutineOwner(entry.owner);
  entry.running = true;
  entry.handle.promise().wait = detail::WaitKind::None;
  entry.handle.resume();
  entry.running = false;
  runtime.SetRunningRoutineOwner(previousOwner);
  if (entry.handle.done()) entry.finished = true;
  if (!entry.Active()) {
    if (entry.handle) {
      entry.handle.destroy();
      entry.handle = {};
    }
    needsCollect_ = true;
  } else if (entry.handle.promise().wait == detail::WaitKind::EndOfFrame) {
    endOfFrame_.push_back(&entry);
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineEntry>& entry) {
  if (entry) Stop(*entry);
}

void RoutineScheduler::Stop(detail::RoutineEntry& entry) {
  if (!entry.Active()) return;
  entry.stopped = true;
  needsCollect_ = true;
  // A routine that stops itself is destroyed once its current step has returned to the scheduler.
  if (!entry.running && entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Hiding a subtree asks each of its components, and most own no routine: those end here instead of in a
  // walk over every routine (a level of a thousand floors hides tens of thousands of parts as it is built).
  if (owner.ownedRoutines_ == 0) return;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (routines_[i]->owner == &owner) Stop(*routines_[i]);
  }
}

void RoutineScheduler::Invoke(const Component& owner, std::string name, double due,
                              std::function<void()> call) {
  calls_.push_back({&owner, static_cast<const Object&>(owner).Life(), std::move(name), due, std::move(call)});
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.cancelled && c.owner == &owner && c.ownerLife->alive && c.name == name;
  });
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (DelayedCall& call : calls_) {
    if (call.owner != &owner || (!name.empty() && call.name != name)) continue;
    call.cancelled = true;
    needsCollect_ = true;
  }
}

bool RoutineScheduler::IsDue(const detail::RoutineEntry& entry, double time, double realTime, long frame) {
  const Routine::promise_type& promise = entry.handle.promise();
  // A wait begun in this frame (from Start or Update, before this phase) ends in a later frame at the
  // earliest.
  const bool laterFrame = frame > promise.waitFrame;
  switch (promise.wait) {
    case detail::WaitKind::None:
      return true;
    case detail::WaitKind::Frame:
      return laterFrame;
    case detail::WaitKind::Seconds:
      return laterFrame && time + kTimeEpsilon >= promise.until;
    case detail::WaitKind::RealSeconds:
      return laterFrame && realTime + kTimeEpsilon >= promise.until;
    case detail::WaitKind::Condition:
      return laterFrame && (!promise.condition || promise.condition());
    case detail::WaitKind::Routine:
      return !promise.child || !promise.child->Active();
    case detail::WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::RunFrameWaits(double time, double realTime) {
  // Calls and routines added during this phase wait for the next frame.
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    if (calls_[i].cancelled || !calls_[i].ownerLife->alive) {
      calls_[i].cancelled = true;
      needsCollect_ = true;
      continue;
    }
    if (time + kTimeEpsilon < calls_[i].due) continue;
    calls_[i].cancelled = true;
    needsCollect_ = true;
    auto call = std::move(calls_[i].call);
    call();
  }
  const long frame = Runtime::Current().Clock().frameCount;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // By pointer, not by shared_ptr copy: a resumed step may grow the list, never free an entry.
    detail::RoutineEntry& entry = *routines_[i];
    if (!entry.Active() || entry.running) continue;
    if (!entry.ownerLife->alive) {
      Stop(entry);
      continue;
    }
    if (IsDue(entry, time, realTime, frame)) Resume(entry);
  }
  Collect();
}

void RoutineScheduler::RunEndOfFrameWaits() {
  // Routines that wait again (or start waiting) during this phase are resumed at the end of the next frame.
  endOfFrameRun_.swap(endOfFrame_);
  endOfFrame_.clear();
  auto byStart = [](const detail::RoutineEntry* a, const detail::RoutineEntry* b) {
    return a->order < b->order;
  };
  if (!std::is_sorted(endOfFrameRun_.begin(), endOfFrameRun_.end(), byStart))
    std::sort(endOfFrameRun_.begin(), endOfFrameRun_.end(), byStart);
  for (detail::RoutineEntry* entry : endOfFrameRun_) {
    if (!entry->Active() || entry->running) continue;
    if (!entry->ownerLife->alive) {
      Stop(*entry);
      continue;
    }
    if (entry->handle.promise().wait == detail::WaitKind::EndOfFrame) Resume(*entry);
  }
  endOfFrameRun_.clear();
  Collect();
}

void RoutineScheduler::Collect() {
  if (!needsCollect_) return;
  needsCollect_ = false;
  auto ended = [](const auto& entry) { return !entry->Active(); };
  std::erase_if(endOfFrame_, ended);
  std::erase_if(routines_, [&ended](const auto& entry) {
    if (!ended(entry)) return false;
    Release(*entry);
    return true;
  });
  std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled; });
}

void RoutineScheduler::Release(const detail::RoutineEntry& entry) {
  if (entry.ownerLife->alive) --entry.owner->ownedRoutines_;
}

void RoutineScheduler::Clear() {
  for (auto& entry : routines_) {
    Stop(*entry);
    Release(*entry);
  }
  routines_.clear();
  endOfFrame_.clear();
  endOfFrameRun_.clear();
  calls_.clear();
}

std::size_t RoutineScheduler::RoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return e->Active(); }));
}

}  // namespace engine
