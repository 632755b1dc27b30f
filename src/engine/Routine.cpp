/*
 * Records why a coroutine suspends, so that RoutineScheduler can decide when to resume it. Each
 * await_suspend writes a wait kind, and the data that kind needs, into the promise; nothing here
 * resumes the waiting routine. Awaiting a nested routine also starts it through the scheduler. A
 * Routine destroys its coroutine unless Release has handed it on.
 */
#include "engine/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/Runtime.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  std::fputs("engine: an exception escaped a routine\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  // The child runs on the owner of the routine that awaits it; the parent waits until the child has ended.
  parent.promise().wait = detail::WaitKind::Routine;
  parent.promise().child = nullptr;
  RoutineScheduler& scheduler = Runtime::Current().Routines();
  const Component* owner = Runtime::Current().RunningRoutineOwner();
  // With child left null, the scheduler counts the wait as over and resumes the parent in a later
  // pass.
  if (owner == nullptr) return;
  // Start runs the child's first step before it returns, so the child may already have ended here.
  parent.promise().child = scheduler.Start(*owner, std::move(routine));
}

namespace {
long CurrentFrame() {
  return Runtime::Current().Clock().frameCount;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = detail::WaitKind::Frame;
  // A wait begun during Update of frame 7 is passed over by that frame's routine phase and ends in
  // frame 8.
  h.promise().waitFrame = CurrentFrame();
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  h.promise().wait = detail::WaitKind::Condition;
  h.promise().condition = std::move(condition);
  h.promise().waitFrame = CurrentFrame();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = detail::WaitKind::Seconds;
  h.promise().waitFrame = CurrentFrame();
  h.promise().until = Runtime::Current().Clock().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = detail::WaitKind::RealSeconds;
  h.promise().waitFrame = CurrentFrame();
  h.promise().until = Runtime::Current().Clock().realtimeSinceStartup + seconds;
}

bool RoutineHandle::IsRunning() const {
  // An ended entry can outlive its routine until the scheduler collects it, so a successful lock
  // alone does not mean running.
  const auto entry = entry_.lock();
  return entry && entry->Active();
}

}  // namespace engine
