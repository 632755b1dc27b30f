#pragma once

#include <cstddef>
#include <functional>

namespace content {

/// Runs read(i) for every i below `count`, on the calling thread and on up to `threads - 1` helpers. Each i
/// is read once, by whichever thread claims it first. Returns when every i has been read; it waits only for
/// reads a helper has begun, never for a helper to start or end, so a helper the system runs late costs
/// nothing. `read` must not throw. `first`, when given, runs on the calling thread once the helpers are
/// started and before it reads: other work of the caller's that the helpers' reading hides.
void ReadOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& read,
                   const std::function<void()>& first = {});

}  // namespace content
