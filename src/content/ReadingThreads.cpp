#include "content/ReadingThreads.h"

#include <atomic>
#include <memory>

#include "content/HelperThread.h"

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

void Help(const std::shared_ptr<Work>& work, unsigned more);

// Starts a helper that starts `more` others in turn, so each thread pays for one thread start. When none
// starts, the threads there are (the calling one at least) read everything.
void StartHelpers(const std::shared_ptr<Work>& work, unsigned more) {
  StartHelperThread([work, more] { Help(work, more); });
}

void Help(const std::shared_ptr<Work>& work, unsigned more) {
  if (more > 0) StartHelpers(work, more - 1);
  work->ReadWhatIsLeft();
}

}  // namespace

void ReadOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& read,
                   const std::function<void()>& first) {
  const auto work = std::make_shared<Work>();
  work->count = count;
  work->read = &read;
  if (threads > 1) StartHelpers(work, threads - 2);
  if (first) first();
  work->ReadWhatIsLeft();
  for (std::size_t done = work->done; done < count; done = work->done) work->done.wait(done);
}

}  // namespace content
