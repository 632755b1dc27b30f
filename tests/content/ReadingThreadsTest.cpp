/*
 * Runs BackgroundReads over counting callbacks to check its two endings: Finish returns once every
 * index has been read exactly once, and Stop returns once the reads already begun have ended, with
 * no new ones after it.
 */
#include "content/ReadingThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace content {
namespace {

using namespace std::chrono_literals;

// How often each index was read.
struct Tally {
  explicit Tally(std::size_t count) : reads(count) {}
  // Atomics can be neither copied nor moved, so the vector gets its full size at construction and
  // must not grow.
  std::vector<std::atomic<int>> reads;
  std::atomic<int> total{0};
};

TEST(ReadingThreadsTest, EveryIndexIsReadOnceWhoeverJoins) {
  struct Case {
    std::size_t count;
    unsigned helpers;
    int joiners;  // threads besides the test's that call Finish
  };
  // The cases include no indices at all, more helpers than work to share, and no helpers, where
  // the thread calling Finish has to do the reading.
  for (const Case c : {Case{0, 3, 0}, Case{1, 0, 0}, Case{7, 3, 1}, Case{300, 3, 2}, Case{300, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " indices, " << c.helpers << " helpers");
    const auto tally = std::make_shared<Tally>(c.count);
    BackgroundReads reads(c.count, [tally](std::size_t i) {
      ++tally->reads[i];
      ++tally->total;
    });
    reads.Start(c.helpers);
    std::vector<std::thread> joiners;
    for (int j = 0; j < c.joiners; ++j) joiners.emplace_back([&reads] { reads.Finish(); });
    reads.Finish();
    // Checked before the joiners are joined, so it is this thread's own Finish that must have
    // waited.
    EXPECT_EQ(tally->total, static_cast<int>(c.count)) << "Finish returned before every index was read";
    for (std::thread& joiner : joiners) joiner.join();
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(tally->reads[i], 1) << "index " << i;
  }
}

TEST(ReadingThreadsTest, AStoppedReadingReadsNothingMoreAndFinishesAtOnce) {
  const auto tally = std::make_shared<Tally>(1000);
  BackgroundReads reads(1000, [tally](std::size_t i) {
    // One counter rises before the pause and the other after it, so a read still under way shows
    // as a difference between them.
    ++tally->reads[i];
    std::this_thread::sleep_for(200us);
    ++tally->total;
  });
  reads.Start(2);
  std::this_thread::sleep_for(5ms);
  reads.Stop();
  const int stoppedAt = tally->total;
  // A thousand reads of at least 200 microseconds take two helpers 100 milliseconds or more, far
  // beyond the 5 waited here.
  EXPECT_LT(stoppedAt, 1000);
  reads.Finish();  // returns at once, reading nothing
  std::this_thread::sleep_for(5ms);
  EXPECT_EQ(tally->total, stoppedAt) << "a read went on after Stop";
  int begun = 0;
  for (const std::atomic<int>& n : tally->reads) {
    EXPECT_LE(n, 1);
    begun += n;
  }
  EXPECT_EQ(begun, stoppedAt) << "Stop returned before a begun read ended";
}

}  // namespace
}  // namespace content
