/*
 * Steps game time through a desktop ad service and compares the events it raises with those its
 * settings call for. Tests build a service with `Service`, request or show an ad, step the runtime
 * past the configured delay, and then read what the handlers noted. Most of those notes are short
 * texts gathered in `seen` in order of arrival, so one comparison checks content, order and count
 * together. Answers come while the runtime is stepped and not inside the call, so a load needs its
 * latency stepped through before the ad can be shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Random.h"
#include "sdk/DesktopAdMediation.h"
#include "sdk/NotificationPump.h"
#include "sdk/SdkFixture.h"

namespace {

using sdk::AdInfo;
using sdk::ErrorInfo;

// Fill rates of 1 and display failure rates of 0 make success certain, so a test overrides just
// the value it studies. The steps in the tests follow from these times: 0.6 s passes the 0.5 s
// latency, and 3.1 s passes the rewarded view of 3 s.
const char* kSettings = R"({
  "initializeSeconds": 0.5, "consentDialogState": "doesNotApply", "network": true, "networkName": "Desk",
  "banner": {"fillRate": 1.0, "latencySeconds": 0.1, "refreshSeconds": 10.0, "loadErrorCode": 0, "revenue": 0.001},
  "interstitial": {"fillRate": 1.0, "latencySeconds": 0.5, "loadErrorCode": 0, "displayFailureRate": 0.0,
                   "displayErrorCode": -4205, "durationSeconds": 2.0, "closeControl": true, "revenue": 0.01},
  "rewarded": {"fillRate": 1.0, "latencySeconds": 0.5, "loadErrorCode": 0, "displayFailureRate": 0.0,
               "displayErrorCode": -4205, "durationSeconds": 3.0, "closeControl": false,
               "reward": {"label": "Coins", "amount": 5}, "revenue": 0.02}})";

class DesktopAdMediationTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    WriteSettings("ads", kSettings);
    runtime->Scenes().CreateEmptyScene("test");
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::InitState(3);
  }
  void TearDown() override {
    // Reachability is static state that outlives the test, and the load test changes it, so it is
    // put back for whichever test runs next.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    SdkTest::TearDown();
  }
  /// A fresh service with these overrides of the settings above.
  std::unique_ptr<sdk::DesktopAdMediation> Service(const std::vector<std::string>& overrides = {}) {
    // The overrides are set before the service is built, so that it starts under them; a refused
    // override fails the test with its error text.
    std::string error;
    EXPECT_TRUE(sdk::ServiceSettings::SetOverrides(overrides, &error)) << error;
    auto service = std::make_unique<sdk::DesktopAdMediation>();
    // The handlers write into the fixture, which outlives the service a test holds in a local
    // variable.
    service->OnInterstitialLoadedEvent.Add(
        this, [this](const std::string&, const AdInfo&) { seen.push_back("loaded"); });
    service->OnInterstitialLoadFailedEvent.Add(this, [this](const std::string&, const ErrorInfo& e) {
      seen.push_back("failed " + std::to_string(e.code));
    });
    service->OnInterstitialDisplayedEvent.Add(
        this, [this](const std::string&, const AdInfo&) { seen.push_back("displayed"); });
    service->OnInterstitialAdFailedToDisplayEvent.Add(
        this, [this](const std::string&, const ErrorInfo& e, const AdInfo&) {
          seen.push_back("display failed " + std::to_string(e.code));
        });
    service->OnInterstitialHiddenEvent.Add(
        this, [this](const std::string&, const AdInfo&) { seen.push_back("hidden"); });
    // `std::to_string` writes six decimals, so 0.01 becomes "0.010000" and its first four
    // characters "0.01".
    service->OnInterstitialAdRevenuePaidEvent.Add(this, [this](const std::string&, const AdInfo& ad) {
      seen.push_back("paid " + ad.format + " " + ad.networkName + " " +
                     std::to_string(ad.revenue).substr(0, 4));
    });
    // For rewarded ads just the reward and the hiding are noted, so their loading, display and
    // payment do not appear in the lists the tests expect.
    service->OnRewardedAdReceivedRewardEvent.Add(
        this, [this](const std::string&, const sdk::Reward& r, const AdInfo&) {
          seen.push_back("reward " + r.label + " " + std::to_string(r.amount));
        });
    service->OnRewardedAdHiddenEvent.Add(
        this, [this](const std::string&, const AdInfo&) { seen.push_back("rewarded hidden"); });
    return service;
  }
  // Grows until a test clears it, which tests do to leave out the events of their preparation or
  // of the previous case.
  std::vector<std::string> seen;
};

TEST_F(DesktopAdMediationTest, InitialisationReportsTheConfiguredDialogStateAfterItsDelay) {
  struct Case {
    const char* state;
    sdk::ConsentDialogState expected;
  };
  const Case cases[] = {{"unknown", sdk::ConsentDialogState::Unknown},
                        {"applies", sdk::ConsentDialogState::Applies},
                        {"doesNotApply", sdk::ConsentDialogState::DoesNotApply}};
  for (const Case& c : cases) {
    // The inner quotes make the override's value a JSON string; numbers and booleans are passed
    // bare.
    auto ads = Service({std::string("ads.consentDialogState=\"") + c.state + "\""});
    std::vector<sdk::ConsentDialogState> reported;
    ads->OnSdkInitializedEvent.Add(this, [&reported](const sdk::SdkConfiguration& configuration) {
      reported.push_back(configuration.consentDialogState);
    });
    ads->SetSdkKey("a-secret-key");
    ads->InitializeSdk();
    // The 0.5 s delay must end after frame 29 and by frame 31, which fits frames of a sixtieth of
    // a second: 30 of them make 0.5 s.
    runtime->StepFrames(29);
    EXPECT_FALSE(ads->IsInitialized()) << c.state;
    runtime->StepFrames(2);
    EXPECT_TRUE(ads->IsInitialized()) << c.state;
    // Comparing with a list of one also shows that the event was raised once.
    EXPECT_EQ(reported, std::vector<sdk::ConsentDialogState>{c.expected}) << c.state;
  }
  // Each record is turned back into text, so the key would be found in whichever field held it.
  for (const engine::Json& line : RecordOf("ads"))
    EXPECT_EQ(engine::ToJson(line).find("a-secret-key"), std::string::npos)
        << "the key never reaches the record";
}

TEST_F(DesktopAdMediationTest, LoadsFailWithTheServicesCodes) {
  struct Case {
    std::vector<std::string> overrides;
    bool networkOff;
    const char* expected;
  };
  // A load error code of 0 forces nothing, as the first case shows. Any other is reported as it
  // stands and wins over the fill rate: the last case has both and expects 3, not 204. Lost
  // reachability and the service's own network switch lead to the same -1009.
  const Case cases[] = {
      {{}, false, "loaded"},
      {{"ads.interstitial.fillRate=0"}, false, "failed 204"},
      {{}, true, "failed -1009"},
      {{"ads.network=false"}, false, "failed -1009"},
      {{"ads.interstitial.loadErrorCode=-5001"}, false, "failed -5001"},
      {{"ads.interstitial.loadErrorCode=-1"}, false, "failed -1"},
      {{"ads.interstitial.loadErrorCode=3", "ads.interstitial.fillRate=0"}, false, "failed 3"},
  };
  for (const Case& c : cases) {
    seen.clear();
    // Set in both directions on every pass, since the offline case would otherwise leave the next
    // one offline too, and that one would get its -1009 without its own override doing anything.
    engine::Application::SetInternetReachability(c.networkOff
                                                     ? engine::NetworkReachability::NotReachable
                                                     : engine::NetworkReachability::ReachableViaCarrier);
    auto ads = Service(c.overrides);
    ads->LoadInterstitial("inter");
    ads->LoadInterstitial("inter");  // a second request while one is under way is not another load
    runtime->StepFrames(29);
    EXPECT_TRUE(seen.empty()) << c.expected << ": the answer takes the latency";
    // Frame 32 lies past the 0.5 s latency. The list must then hold one entry, which is how the
    // repeated request is shown to add no answer.
    runtime->StepFrames(3);
    EXPECT_EQ(seen, std::vector<std::string>{c.expected});
    EXPECT_EQ(ads->IsInterstitialReady("inter"), std::string(c.expected) == "loaded");
  }
}

TEST_F(DesktopAdMediationTest, AShownInterstitialIsPaidRunsItsTimeAndHides) {
  auto ads = Service();
  ads->LoadInterstitial("inter");
  runtime->StepSeconds(0.6);
  // Drops "loaded", so that the list compared below starts with the show.
  seen.clear();
  ads->ShowInterstitial("inter");
  // The ad is used up inside the call, while its events wait for the next frame.
  EXPECT_FALSE(ads->IsInterstitialReady("inter"));
  ASSERT_TRUE(ads->Shown());
  EXPECT_TRUE(seen.empty());
  runtime->StepFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "paid INTER Desk 0.01"}));
  runtime->StepSeconds(1.0);
  // One frame and 1 s of the 2 s have passed, about 1.017 s, which leaves roughly 0.983 s; the
  // tolerance of 0.02 covers that frame.
  EXPECT_NEAR(ads->RemainingSeconds(), 1.0, 0.02);
  runtime->StepSeconds(1.1);
  EXPECT_FALSE(ads->Shown());
  EXPECT_EQ(seen.back(), "hidden");

  // The close control ends the next one at once.
  ads->LoadInterstitial("inter");
  // The first show used up the loaded ad, so another load has to finish before this one.
  runtime->StepSeconds(0.6);
  ads->ShowInterstitial("inter");
  runtime->StepFrame();
  EXPECT_TRUE(ads->CloseShownAd());
  // One more frame is far short of the 2 s duration, so the ad can have ended just through the
  // close control. The "hidden" is a new one, as the second load and display added entries after
  // the first.
  runtime->StepFrame();
  EXPECT_FALSE(ads->Shown());
  EXPECT_EQ(seen.back(), "hidden");
}

TEST_F(DesktopAdMediationTest, DisplayFailuresAndShowingWithNothingReadyReportDisplayFailed) {
  auto ads = Service({"ads.interstitial.displayFailureRate=1"});
  // Nothing is loaded yet, which gives -24, a code absent from the settings. The later show has an
  // ad ready, but the failure rate of 1 makes it fail with the configured -4205.
  ads->ShowInterstitial("inter");
  ads->LoadInterstitial("inter");
  runtime->StepSeconds(0.6);
  ads->ShowInterstitial("inter");
  runtime->StepFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"display failed -24", "loaded", "display failed -4205"}));
  EXPECT_FALSE(ads->Shown());
}

TEST_F(DesktopAdMediationTest, ARewardedAdGrantsItsRewardAtTheEndAndHasNoCloseControl) {
  auto ads = Service();
  ads->LoadRewardedAd("rew");
  runtime->StepSeconds(0.6);
  ASSERT_TRUE(ads->IsRewardedAdReady("rew"));
  ads->ShowRewardedAd("rew");
  // The settings turn the close control off for rewarded ads, so the call is refused and the view
  // runs its full 3 s. The reward must come before the hiding.
  EXPECT_FALSE(ads->CloseShownAd());
  runtime->StepSeconds(3.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"reward Coins 5", "rewarded hidden"}));
}

TEST_F(DesktopAdMediationTest, ARewardTooLargeForAnIntIsHeldAtTheLimits) {
  // Converting a double outside the range of int is undefined in C++, so the amount has to be
  // limited before the conversion; both signs are tried because each has its own limit.
  for (const auto& [setting, amount] : {std::pair{"1e30", "2147483647"}, std::pair{"-1e30", "-2147483648"}}) {
    seen.clear();
    auto ads = Service({std::string("ads.rewarded.reward.amount=") + setting});
    ads->LoadRewardedAd("rew");
    runtime->StepSeconds(0.6);
    ads->ShowRewardedAd("rew");
    runtime->StepSeconds(3.1);
    EXPECT_EQ(seen, (std::vector<std::string>{std::string("reward Coins ") + amount, "rewarded hidden"}));
  }
}

TEST_F(DesktopAdMediationTest, TheBannerShowsOnlyOnceShownAndLoadedAndIsPaidPerCreativeShown) {
  auto ads = Service();
  int paid = 0;
  int loaded = 0;
  ads->OnBannerAdRevenuePaidEvent.Add(this, [&paid](const std::string&, const AdInfo&) { ++paid; });
  ads->OnBannerAdLoadedEvent.Add(this, [&loaded](const std::string&, const AdInfo&) { ++loaded; });
  // Creating the banner also starts its load, which the 0.2 s step carries past the latency of 0.1
  // s.
  ads->CreateBanner("ban", sdk::BannerPosition::BottomCenter);
  runtime->StepSeconds(0.2);
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(ads->Banner()) << "loaded but not shown";
  EXPECT_EQ(paid, 0);
  ads->ShowBanner("ban");
  runtime->StepFrame();
  EXPECT_TRUE(ads->Banner());
  EXPECT_EQ(paid, 1);
  // Hiding and showing again brings no new load, so the count of payments must stay at 1.
  ads->HideBanner("ban");
  ads->ShowBanner("ban");
  runtime->StepFrame();
  EXPECT_EQ(paid, 1) << "the same creative is paid once";
  // Passes the refresh time of 10 s. The banner is visible when the second creative arrives, so
  // that one is paid without another show.
  runtime->StepSeconds(10.1);
  EXPECT_EQ(loaded, 2) << "refreshed";
  EXPECT_EQ(paid, 2);
}

}  // namespace
