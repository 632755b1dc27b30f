#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
struct RoutineEntry {
  Routine::Handle handle;
  const Component* owner = nullptr;
  std::shared_ptr<Life> ownerLife;
  long order = 0;  // start order, the order of resumption within a phase
  bool running = false;
  bool stopped = false;
  bool finished = false;
  bool Active() const { return !stopped && !finished; }
};
}  // namespace detail

/// Owns every routine and delayed call of the run and resumes them against the frame's cached time, so every
/// routine of a frame sees the same clock.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes the routine over and runs its first step at once.
  std::shared_ptr<detail::RoutineEntry> Start(const Component& owner, Routine routine);
  void Stop(const std::shared_ptr<detail::RoutineEntry>& entry);
  void StopAll(const Component& owner);

  void Invoke(const Component& owner, std::string name, double due, std::function<void()> call);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  /// Cancels the owner's delayed calls of this name, or all of them when `name` is empty.
  void CancelInvoke(const Component& owner, std::string_view name);

  /// The frame phase: due delayed calls, then routines waiting for seconds, a frame, a condition or a child.
  void RunFramePhase(double time, double realTime) {
    if (!calls_.empty() || !routines_.empty() || needsCollect_) RunFrameWaits(time, realTime);
  }
  /// The end-of-frame phase: routines waiting for the end of the frame.
  void RunEndOfFramePhase() {
    if (!endOfFrame_.empty() || needsCollect_) RunEndOfFrameWaits();
  }
  /// Drops everything (a scheduler outlives no run).
  void Clear();

  std::size_t RoutineCount() const;

 private:
  struct DelayedCall {
    const Component* owner;
    std::shared_ptr<detail::Life> ownerLife;
    std::string name;
    double due;
    std::function<void()> call;
    bool cancelled = false;
  };

  void RunFrameWaits(double time, double realTime);
  void RunEndOfFrameWaits();
  void Resume(detail::RoutineEntry& entry);
  void Stop(detail::RoutineEntry& entry);
  static bool IsDue(const detail::RoutineEntry& entry, double time, double realTime, long frame);
  void Collect();
  /// An entry leaves the list: its owner, while it lives, owns one routine less.
  static void Release(const detail::RoutineEntry& entry);

  // Entries are only freed by Collect (or Clear), so the raw pointers of a phase stay valid while it runs.
  std::vector<std::shared_ptr<detail::RoutineEntry>> routines_;
  // The routines suspended on WaitForEndOfFrame, so the end-of-frame phase visits only those.
  std::vector<detail::RoutineEntry*> endOfFrame_;
  std::vector<detail::RoutineEntry*> endOfFrameRun_;  // the list being run, kept for its capacity
  std::vector<DelayedCall> calls_;
  long nextOrder_ = 0;
  bool needsCollect_ = false;
};

}  // namespace engine
