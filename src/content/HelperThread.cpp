/*
 * Starts work on a detached thread, steering it away from the caller's core where the platform
 * allows. On Linux with glibc the thread is created with a narrowed core set and widens it again
 * itself before the work runs; elsewhere it is a plain detached std::thread.
 */
#include "content/HelperThread.h"

#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#endif

namespace content {

#if defined(__linux__) && defined(__GLIBC__)
namespace {

struct Start {
  std::function<void()> run;
  cpu_set_t allowed;
};

void* RunHelper(void* argument) {
  // Takes over the heap object released by the starter and frees it when the work returns.
  const std::unique_ptr<Start> start(static_cast<Start*>(argument));
  sched_setaffinity(0, sizeof start->allowed, &start->allowed);
  start->run();
  return nullptr;
}

}  // namespace

bool StartHelperThread(std::function<void()> run) {
  auto start = std::make_unique<Start>(Start{std::move(run), {}});
  pthread_attr_t attributes;
  if (sched_getaffinity(0, sizeof start->allowed, &start->allowed) != 0 ||
      pthread_attr_init(&attributes) != 0) {
    return false;
  }
  // Every allowed core but this one: the scheduler then starts the helper on the least busy of them.
  cpu_set_t elsewhere = start->allowed;
  const int here = sched_getcpu();
  // With a single allowed core the set stays as it is, since removing that core would leave it
  // empty. Allowed cores 0 and 3 with the caller on 0 leave just 3.
  if (here >= 0 && CPU_COUNT(&elsewhere) > 1) CPU_CLR(here, &elsewhere);
  pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, &RunHelper, start.get()) == 0;
  // If creation failed, `start` keeps ownership and frees the object on return.
  if (started) {
    static_cast<void>(start.release());  // the helper owns it now
    pthread_detach(thread);
  }
  pthread_attr_destroy(&attributes);
  return started;
}
#else
bool StartHelperThread(std::function<void()> run) {
  try {
    std::thread(std::move(run)).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}
#endif

}  // namespace content
