#include "content/ReadingThreads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#endif

namespace content {

// What the threads share. It outlives the reading: a helper that runs only after the others have read
// everything still finds the counter here, sees nothing left and ends.
struct BackgroundReads::Work {
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::function<void(std::size_t)> read;  // called only for a claimed index below `count`

  void ReadWhatIsLeft() {
    for (std::size_t i = next++; i < count; i = next++) {
      read(i);
      if (++done == count) done.notify_all();
    }
  }

  // Returns once every i has been read; the last read wakes the waiting threads.
  void AwaitAll() {
    for (std::size_t now = done; now < count; now = done) done.wait(now);
  }
};

namespace {

using Work = BackgroundReads::Work;

// Starts a helper that starts `more` others in turn, so each thread pays for one thread start. Without a
// thread, the threads there are (the finishing one at least) read everything.
void StartHelpers(const std::shared_ptr<Work>& work, unsigned more) {
  StartThread([work, more] {
    if (more > 0) StartHelpers(work, more - 1);
    work->ReadWhatIsLeft();
  });
}

}  // namespace

#if defined(__linux__) && defined(__GLIBC__)
namespace {

// Left to itself, the scheduler queues a new thread behind its busy parent and moves it to a free core only
// milliseconds later, when the work is long done. So a helper may start on any core the process may use but
// its parent's, and once running may go anywhere again.
struct Start {
  std::function<void()> run;
  cpu_set_t allowed;
};

void* RunThread(void* argument) {
  const std::unique_ptr<Start> start(static_cast<Start*>(argument));
  sched_setaffinity(0, sizeof start->allowed, &start->allowed);
  start->run();
  return nullptr;
}

}  // namespace

bool StartThread(std::function<void()> run) {
  auto start = std::make_unique<Start>(Start{std::move(run), {}});
  pthread_attr_t attributes;
  if (sched_getaffinity(0, sizeof start->allowed, &start->allowed) != 0 ||
      pthread_attr_init(&attributes) != 0) {
    return false;
  }
  // Every allowed core but this one: the scheduler then starts the thread on the least busy of them.
  cpu_set_t elsewhere = start->allowed;
  const int here = sched_getcpu();
  if (here >= 0 && CPU_COUNT(&elsewhere) > 1) CPU_CLR(here, &elsewhere);
  pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, &RunThread, start.get()) == 0;
  if (started) {
    static_cast<void>(start.release());  // the thread owns it now
    pthread_detach(thread);
  }
  pthread_attr_destroy(&attributes);
  return started;
}

unsigned UsableCores() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1u, std::thread::hardware_concurrency());
}
#else
bool StartThread(std::function<void()> run) {
  try {
    std::thread(std::move(run)).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

unsigned UsableCores() {
  return std::max(1u, std::thread::hardware_concurrency());
}
#endif

BackgroundReads::BackgroundReads(std::size_t count, std::function<void(std::size_t)> read)
    : work_(std::make_shared<Work>()) {
  work_->count = count;
  work_->read = std::move(read);
}

void BackgroundReads::Start(unsigned helpers) {
  if (helpers > 0 && work_->next < work_->count) StartHelpers(work_, helpers - 1);
}

BackgroundReads::~BackgroundReads() {
  Stop();
}

void BackgroundReads::Stop() {
  // Claims everything nobody has begun, then waits for the reads begun before, which take microseconds and
  // wake nobody when they end short of the count. Counted as done, the rest then lets Finish return.
  const std::size_t begun = std::min(work_->next.exchange(work_->count), work_->count);
  while (work_->done < begun) std::this_thread::yield();
  if (work_->done.exchange(work_->count) != work_->count) work_->done.notify_all();
}

void BackgroundReads::Finish() {
  work_->ReadWhatIsLeft();
  work_->AwaitAll();
}

void ReadOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& read) {
  BackgroundReads reads(count, std::cref(read));
  reads.Start(threads > 0 ? threads - 1 : 0);
  reads.Finish();
}

}  // namespace content
