#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {
namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine OneFrame() { co_await NextFrame{}; }
};

// The scheduler remembers which components own routines so that hiding a subtree asks only those; the memory
// is made again whenever ended routines are swept, and must then still hold every owner that has one left.
TEST(RoutineOwnersTest, HidingStopsTheRoutinesOfEveryOwnerAfterEndedOnesWereSwept) {
  Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Test");
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 300; ++i) {
    Ticker* ticker = World::NewGameObject("ticker")->AddComponent<Ticker>();
    ticker->StartRoutine(ticker->Forever());
    ticker->StartRoutine(ticker->OneFrame());  // ends in the next frame and is swept
    tickers.push_back(ticker);
  }
  runtime.StepFrames(3);
  ASSERT_EQ(runtime.Routines().RoutineCount(), tickers.size());

  for (std::size_t i = 0; i < tickers.size(); i += 2) tickers[i]->gameObject()->SetActive(false);
  const std::vector<int> before = [&] {
    std::vector<int> ticks;
    for (const Ticker* ticker : tickers) ticks.push_back(ticker->ticks);
    return ticks;
  }();
  runtime.StepFrames(2);
  for (std::size_t i = 0; i < tickers.size(); ++i) {
    EXPECT_EQ(tickers[i]->ticks, before[i] + (i % 2 == 0 ? 0 : 2)) << "ticker " << i;
  }
  EXPECT_EQ(runtime.Routines().RoutineCount(), tickers.size() / 2);
}

}  // namespace
}  // namespace engine
