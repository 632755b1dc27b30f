#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

namespace detail {
/// What a suspended routine waits for; the scheduler reads it when deciding to resume.
enum class WaitKind { None, Seconds, RealSeconds, Frame, EndOfFrame, Condition, Routine };

struct RoutineEntry;
}  // namespace detail

/// A timed routine: a C++20 coroutine started on a component with Component::StartRoutine. Its first step
/// runs at once; it ends when its body returns, when it is stopped, or when its owner is destroyed or
/// deactivated. Parameters must be taken by value (a reference can dangle after the first suspension), and a
/// capturing lambda must never be a routine.
class Routine {
 public:
  struct promise_type {
    detail::WaitKind wait = detail::WaitKind::None;
    double until = 0.0;  // game or real time at which a seconds wait ends
    long waitFrame = 0;  // the frame in which the routine suspended; it resumes in a later one
    std::function<bool()> condition;
    std::shared_ptr<detail::RoutineEntry> child;  // the nested routine being awaited

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine to the scheduler, which owns it from then on.
  Handle Release() { return std::exchange(handle_, {}); }

  struct NestedAwaiter;
  /// Awaiting a routine starts it at once on the awaiting routine's owner and resumes the awaiter when it
  /// ends.
  NestedAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::NestedAwaiter {
  Routine routine;
  bool await_ready() noexcept { return !routine.handle_; }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
  return NestedAwaiter{std::move(*this)};
}

/// Resumes the routine once at least `seconds` of scaled game time have passed.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes the routine once at least `seconds` of real (unscaled) time have passed.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes the routine in the next frame, after the per-frame updates.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes the routine at the end of the current frame, after drawing.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = detail::WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

/// Resumes the routine in the first frame (from the next one on) in which `condition` holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

/// Identifies a started routine; stopping through it is harmless after the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
  /// True while the routine has neither ended nor been stopped.
  bool IsRunning() const;
  const std::weak_ptr<detail::RoutineEntry>& Entry() const { return entry_; }

 private:
  std::weak_ptr<detail::RoutineEntry> entry_;
};

}  // namespace engine
