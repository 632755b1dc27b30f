#pragma once

#include <functional>

namespace content {

/// Runs `run` on a new detached thread that may start on any core the process may use but the calling
/// one's, and once running may go anywhere again: left to itself, the scheduler queues a new thread behind
/// its busy parent and moves it to a free core only milliseconds later. False when no thread could be
/// started; `run` has not run then.
bool StartHelperThread(std::function<void()> run);

}  // namespace content
