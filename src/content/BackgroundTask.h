#pragma once

#include <functional>
#include <memory>

namespace content {

/// One task run on a helper thread started for it, while its owner goes on. The owner never waits for the
/// helper to start: a task the helper has not begun when the owner needs it done runs on the owner's thread.
class BackgroundTask {
 public:
  /// Starts a helper for `task`, which must not throw; without one the task waits for Finish.
  explicit BackgroundTask(std::function<void()> task);
  /// Waits for a task the helper began; one nobody began never runs.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  /// Returns once the task has run: here, unless the helper began it first.
  void Finish();

 private:
  struct State;
  /// Shared with the helper, which may start only after this is gone and then finds the task taken.
  std::shared_ptr<State> state_;
};

}  // namespace content
