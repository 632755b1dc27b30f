#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace content {

/// Runs read(i) for every i below `count`, on the calling thread and on up to `threads - 1` helpers. Each i
/// is read once, by whichever thread claims it first. Returns when every i has been read; it waits only for
/// reads a helper has begun, never for a helper to start or end, so a helper the system runs late costs
/// nothing. `read` must not throw.
void ReadOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& read);

/// The same reading, for threads that join it when they can: Start begins it on helpers, and each thread that
/// calls Finish joins in. A reading left unfinished reads nothing more once destroyed, as by Stop. `read`
/// must not throw; it is kept by the helpers until they end, so it must own what it reads into.
class BackgroundReads {
 public:
  BackgroundReads(std::size_t count, std::function<void(std::size_t)> read);
  ~BackgroundReads();
  BackgroundReads(const BackgroundReads&) = delete;
  BackgroundReads& operator=(const BackgroundReads&) = delete;

  /// Starts `helpers` threads reading.
  void Start(unsigned helpers);
  /// Reads what is left on the calling thread too; returns when every i has been read, or at once after Stop.
  /// Any number of threads may call it.
  void Finish();
  /// Reads nothing more, and returns once the reads already begun have ended.
  void Stop();

  struct Work;  // what the reading threads share

 private:
  std::shared_ptr<Work> work_;
};

/// The cores this process may run on (at least 1).
unsigned UsableCores();

/// Starts a detached thread running `run`, on any core but the caller's; false when no thread could be had.
bool StartThread(std::function<void()> run);

}  // namespace content
