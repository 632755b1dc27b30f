/*
 * Runs a task at most once, on whichever thread claims it first. An atomic phase moves from
 * waiting to taken to done, and the compare-and-exchange in Take lets a single caller win.
 */
#include "content/BackgroundTask.h"

#include <atomic>
#include <utility>

#include "content/HelperThread.h"

namespace content {

namespace {
enum Phase { kWaiting, kTaken, kDone };
}  // namespace

struct BackgroundTask::State {
  std::function<void()> task;
  std::atomic<int> phase{kWaiting};

  // Takes the task for the calling thread; false when another thread took it first.
  bool Take() {
    int waiting = kWaiting;
    return phase.compare_exchange_strong(waiting, kTaken);
  }
  void Run() {
    task();
    phase = kDone;
    phase.notify_all();
  }
  void WaitUntilDone() {
    for (int now = phase; now != kDone; now = phase) phase.wait(now);
  }
};

BackgroundTask::BackgroundTask(std::function<void()> task) : state_(std::make_shared<State>()) {
  state_->task = std::move(task);
  StartHelperThread([state = state_] {
    if (state->Take()) state->Run();
  });
}

BackgroundTask::~BackgroundTask() {
  // Taking the task without running it is what cancels it: a helper that starts later fails its
  // own Take.
  if (!state_->Take()) state_->WaitUntilDone();
}

void BackgroundTask::Finish() {
  if (state_->Take()) {
    state_->Run();
  } else {
    state_->WaitUntilDone();
  }
}

}  // namespace content
