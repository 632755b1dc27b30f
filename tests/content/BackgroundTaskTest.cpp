#include "content/BackgroundTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace content {
namespace {

TEST(BackgroundTaskTest, TheTaskRunsOnceAndIsDoneWhenFinishReturns) {
  // Whichever thread takes each task, the helper or the owner, Finish sees it run, and only once.
  std::atomic<int> runs{0};
  for (int i = 1; i <= 200; ++i) {
    BackgroundTask task([&runs] { ++runs; });
    if (i % 2 == 0) std::this_thread::yield();
    task.Finish();
    ASSERT_EQ(runs, i);
  }
}

TEST(BackgroundTaskTest, DroppingATaskTheHelperBeganWaitsForIt) {
  std::atomic<bool> begun{false};
  std::atomic<bool> ended{false};
  {
    BackgroundTask task([&] {
      begun = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ended = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!begun && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    ASSERT_TRUE(begun) << "the helper never started";
  }
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace content
