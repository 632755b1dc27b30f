/*
 * Checks that the simulated network leaves reachability alone when no switch times are set, and
 * otherwise turns it off and on at random intervals that a seed repeats. `Timeline` runs a fresh
 * simulation and returns one character per game second, '+' for reachable and '-' for not. The
 * test compares these strings and measures the runs of equal characters in them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Random.h"
#include "sdk/DesktopNetwork.h"
#include "sdk/SdkFixture.h"

namespace {

using engine::NetworkReachability;

class DesktopNetworkTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Zero for both limits means no switching, so outages happen just where a test overrides them.
    WriteSettings("network", R"({"switchMinSeconds": 0, "switchMaxSeconds": 0})");
    runtime->Scenes().CreateEmptyScene("test");
  }
  /// The reachability at every game second for `seconds` seconds, on a fresh stand-in with these overrides.
  std::string Timeline(const std::vector<std::string>& overrides, unsigned seed, int seconds) {
    std::string error;
    EXPECT_TRUE(sdk::ServiceSettings::SetOverrides(overrides, &error)) << error;
    // Reachability and the random generator are static and keep what an earlier run left. Both are
    // set before `Start`, or two runs with one seed could differ.
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
    engine::Random::InitState(seed);
    sdk::DesktopNetwork network;
    network.Start();
    // The repeated start must have no effect; the test checks that the record holds a single
    // "Start".
    network.Start();
    std::string timeline;
    for (int s = 0; s < seconds; ++s) {
      runtime->StepSeconds(1.0);
      timeline +=
          engine::Application::InternetReachability() == NetworkReachability::NotReachable ? '-' : '+';
    }
    return timeline;
  }
};

TEST_F(DesktopNetworkTest, ReachabilityStaysWithoutSwitchTimesAndSwitchesWithinThemTheSameWayForASeed) {
  EXPECT_EQ(Timeline({}, 1, 60), std::string(60, '+'));
  EXPECT_EQ(CallsOf("network"), (std::vector<std::string>{"Start"}));

  const std::vector<std::string> outages = {"network.switchMinSeconds=3", "network.switchMaxSeconds=6"};
  const std::string first = Timeline(outages, 1, 120);
  // Every state but the last, which the end cuts, lasts 3 to 6 seconds; a one-second sample sees 2 to 7.
  std::vector<int> lengths = {1};
  for (std::size_t i = 1; i < first.size(); ++i) {
    if (first[i] == first[i - 1]) {
      ++lengths.back();
    } else {
      lengths.push_back(1);
    }
  }
  lengths.pop_back();
  for (int length : lengths) EXPECT_TRUE(length >= 2 && length <= 7) << first;
  EXPECT_NE(first.find('-'), std::string::npos) << first;
  const std::vector<std::string> calls = CallsOf("network");
  // No state lasts over 6 s, so 120 s hold at least 120 / 6 = 20 changes. The calls were read
  // before the runs below, which would add their own.
  EXPECT_GE(std::count(calls.begin(), calls.end(), "ReachabilityChanged"), 120 / 6);
  EXPECT_EQ(Timeline(outages, 1, 120), first) << "the same seed gives the same outages";
  EXPECT_NE(Timeline(outages, 2, 120), first);
}

}  // namespace
