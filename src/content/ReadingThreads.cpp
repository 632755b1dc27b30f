#include "content/ReadingThreads.h"

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#endif

namespace content {

namespace {

// What the threads share. It outlives the call: a helper that runs only after the calling thread has read
// everything still finds the counter here, sees nothing left and ends.
struct Work {
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  const std::function<void(std::size_t)>* read = nullptr;  // called only for a claimed index below `count`

  void ReadWhatIsLeft() {
    for (std::size_t i = next++; i < count; i = next++) {
      (*read)(i);
      if (++done == count) done.notify_all();
    }
  }
};

void StartHelpers(const std::shared_ptr<Work>& work, unsigned more);

void Help(const std::shared_ptr<Work>& work, unsigned more) {
  if (more > 0) StartHelpers(work, more - 1);
  work->ReadWhatIsLeft();
}

#if defined(__linux__) && defined(__GLIBC__)
// Left to itself, the scheduler queues a new thread behind its busy parent and moves it to a free core only
// milliseconds later, when the work is long done. So a helper may start on any core the process may use but
// its parent's, and once running may go anywhere again.
struct Start {
  std::shared_ptr<Work> work;
  unsigned more;
  cpu_set_t allowed;
};

void* RunHelper(void* argument) {
  const std::unique_ptr<Start> start(static_cast<Start*>(argument));
  sched_setaffinity(0, sizeof start->allowed, &start->allowed);
  Help(start->work, start->more);
  return nullptr;
}

// Starts a helper that starts `more` others in turn, so each thread pays for one thread start.
void StartHelpers(const std::shared_ptr<Work>& work, unsigned more) {
  auto start = std::make_unique<Start>(Start{work, more, {}});
  pthread_attr_t attributes;
  if (sched_getaffinity(0, sizeof start->allowed, &start->allowed) != 0 ||
      pthread_attr_init(&attributes) != 0) {
    return;  // the threads there are (the calling one at least) read everything
  }
  // Every allowed core but this one: the scheduler then starts the helper on the least busy of them.
  cpu_set_t elsewhere = start->allowed;
  const int here = sched_getcpu();
  if (here >= 0 && CPU_COUNT(&elsewhere) > 1) CPU_CLR(here, &elsewhere);
  pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, &RunHelper, start.get()) == 0) {
    static_cast<void>(start.release());  // the helper owns it now
    pthread_detach(thread);
  }
  pthread_attr_destroy(&attributes);
}
#else
void StartHelpers(const std::shared_ptr<Work>& work, unsigned more) {
  try {
    std::thread([work, more] { Help(work, more); }).detach();
  } catch (const std::system_error&) {
    // no more threads to be had: the threads there are (the calling one at least) read everything
  }
}
#endif

}  // namespace

void ReadOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& read) {
  const auto work = std::make_shared<Work>();
  work->count = count;
  work->read = &read;
  if (threads > 1) StartHelpers(work, threads - 2);
  work->ReadWhatIsLeft();
  for (std::size_t done = work->done; done < count; done = work->done) work->done.wait(done);
}

}  // namespace content
