#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "services/ADManager.h"
#include "services/ServicesFixture.h"
#include "support/TestSupport.h"

namespace {

using Brenvik::ADManager;

class ADManagerTest : public servicestest::ServicesTest {
 protected:
  /// The ad manager once the service has initialised and both full-screen advertisements have loaded.
  ADManager* ReadyAdManager() {
    ADManager* ads = MakeAdManager();
    runtime->StepSeconds(1.2);
    EXPECT_TRUE(Ads().IsInterstitialReady("inter"));
    return ads;
  }
  /// Plays a level from the first touch for `seconds`, then ends it.
  void PlayLevel(ADManager& ads, double seconds) {
    // Begin and Pause keep what earlier levels added, so calling this for 3, 3, 3 and 1.1 s gives
    // 10.1 s of play.
    ads.BeginGamePlayTimer();
    runtime->StepSeconds(seconds);
    ads.PauseGamePlayTimer();
  }
};

TEST_F(ADManagerTest, InterstitialsArePacedByPlayedSeconds) {
  struct Case {
    int delay;
    std::vector<double> levels;  // played seconds of each level, first touch to end
    bool available;              // after the last level
  };
  const Case cases[] = {
      {25, {24.9}, false}, {25, {24.9, 0.2}, true}, {0, {}, true},
      {0, {0.1}, true},    {10, {3, 3, 3}, false},  {10, {3, 3, 3, 1.1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", " << c.levels.size() << " levels");
    TearDown();
    SetUp();
    ADManager* ads = ReadyAdManager();
    ADManager::InterstitialDelay = c.delay;
    for (const double seconds : c.levels) {
      // With the idle second after each level counted in, 24.9 s would become 25.9 and pass the
      // delay of 25 before the second level; this check would catch that. A delay of 0 is left out
      // because it allows an advertisement from the start.
      EXPECT_FALSE(ads->IsInterstitialAvailable() && c.delay > 0);
      PlayLevel(*ads, seconds);
      runtime->StepSeconds(1.0);  // between levels the timer stands still
    }
    EXPECT_EQ(ads->IsInterstitialAvailable(), c.available);
  }
}

TEST_F(ADManagerTest, AClosedInterstitialRunsTheCallbackInItsSlotAndRestartsThePace) {
  ADManager* ads = ReadyAdManager();
  ADManager::InterstitialDelay = 1;
  PlayLevel(*ads, 1.5);
  ASSERT_TRUE(ads->IsInterstitialAvailable());
  std::vector<std::string> calls;
  // The callbacks are attached to what the show returns, which works only because the show calls
  // none of them before a later frame.
  ads->ShowInterstitial()
      .OnInterstitialDismissed([&calls](const std::string& unit) { calls.push_back("dismissed " + unit); })
      .OnInterstitialFailedToDisplay([&calls](const std::string&, int) { calls.push_back("failed"); });
  EXPECT_TRUE(calls.empty()) << "nothing is called inside the show";
  runtime->StepSeconds(2.1);
  EXPECT_EQ(calls, std::vector<std::string>{"dismissed inter"});
  EXPECT_FLOAT_EQ(ads->_gameplayDuration, 0.0f);
  EXPECT_TRUE(ads->_firstAdShown);

  // The slot keeps its callback: the next advertisement calls it again though nobody set it anew.
  runtime->StepSeconds(0.6);
  PlayLevel(*ads, 1.5);
  ASSERT_TRUE(ads->IsInterstitialAvailable());
  ads->ShowInterstitial();
  runtime->StepSeconds(2.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"dismissed inter", "dismissed inter"}));
  // Each close leads to a request for the next advertisement. The final request has no answer yet
  // because the test ends before that load is done.
  EXPECT_EQ(AdEvents(),
            (std::vector<std::string>{
                "Request Banner banner", "Request Interstitial inter", "Request RewardedVideo rewarded",
                "Loaded Banner banner", "Loaded Interstitial inter", "Loaded RewardedVideo rewarded",
                "Show Interstitial inter", "Request Interstitial inter", "Loaded Interstitial inter",
                "Show Interstitial inter", "Request Interstitial inter"}));
}

TEST_F(ADManagerTest, FailedLoadsBackOffTwoToSixtyFourSecondsAndASuccessResetsIt) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  ADManager* ads = MakeAdManager();
  while (TimesOf("OnInterstitialLoadFailedEvent").size() < 8) runtime->StepSeconds(1.0);
  const std::vector<double> failed = TimesOf("OnInterstitialLoadFailedEvent");
  const std::vector<double> loads = TimesOf("LoadInterstitial");
  ASSERT_EQ(failed.size(), 8u);
  ASSERT_EQ(loads.size(), 8u);
  // The wait doubles with the count of failures and stops growing at the sixth: 2 to the power 6
  // is 64, so the seventh failure waits 64 s as well. Seven gaps lie between eight failures; the
  // eighth retry is still pending.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(loads[i + 1] - failed[i], expected[i], 0.02) << "retry " << i + 1;
  EXPECT_EQ(ads->interstitialRetryAttempt, 8);
  EXPECT_EQ(AdEvents()[3], "FailedShow Banner banner Offline");

  // Back on the network the pending retry loads; the next failure waits 2 seconds again.
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
  runtime->StepSeconds(64.6);
  EXPECT_EQ(ads->interstitialRetryAttempt, 0);
  EXPECT_TRUE(Ads().IsInterstitialReady("inter"));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  ADManager::InterstitialDelay = 0;
  ads->ShowInterstitial();
  runtime->StepSeconds(3.0);  // closed, reloaded, failed
  const double lastFailure = TimesOf("OnInterstitialLoadFailedEvent").back();
  // The 2 s retry falls inside this step, and the 4 s wait that follows its own failure does not,
  // so the last load is the one wanted.
  runtime->StepSeconds(2.6);
  EXPECT_NEAR(TimesOf("LoadInterstitial").back() - lastFailure, 2.0, 0.02);
}

// Asking for availability is not a plain query: with no advertisement ready and no retry scheduled
// it starts a load. The zero delay below takes pacing out, so each false answer is due to the
// missing advertisement.
TEST_F(ADManagerTest, NoExtraLoadWhileARetryIsPending) {
  UseServices({"ads.interstitial.fillRate=0"});
  ADManager* ads = MakeAdManager();
  runtime->StepSeconds(1.2);  // initialised, first load failed, a retry in 2 s pending
  ASSERT_TRUE(ads->IsInvoking("LoadInterstitial"));
  ADManager::InterstitialDelay = 0;
  EXPECT_FALSE(ads->IsInterstitialAvailable());
  EXPECT_FALSE(ads->IsInterstitialAvailable());
  EXPECT_EQ(TimesOf("LoadInterstitial").size(), 1u);
  // With nothing pending, asking starts a load at once.
  ads->CancelInvoke("LoadInterstitial");
  EXPECT_FALSE(ads->IsInterstitialAvailable());
  EXPECT_EQ(TimesOf("LoadInterstitial").size(), 2u);
}

TEST_F(ADManagerTest, ARewardInMidLevelClearsThePaceAndTheTimerRunsOnFromTheReward) {
  ADManager* ads = ReadyAdManager();
  ads->BeginGamePlayTimer();
  runtime->StepSeconds(10.0);
  ASSERT_TRUE(ads->IsRewardedAvailable());
  int rewards = 0;
  ads->ShowRewarded().OnRewardedAdReceivedReward(
      [&rewards](const std::string&, const sdk::Reward& reward) { rewards += reward.amount; });
  EXPECT_NEAR(ads->_gameplayDuration, 10.0f, 0.02f) << "showing pauses the timer";
  // Asked again while nothing is ready: the not-available slot answers and the timer is left alone.
  bool notAvailable = false;
  // This callback runs inside ShowRewarded, with no frame in between, so it has to be set before
  // the show, unlike the reward callback above.
  ads->OnRewardedNotAvailable([&notAvailable] { notAvailable = true; }).ShowRewarded();
  EXPECT_TRUE(notAvailable);
  EXPECT_NEAR(ads->_gameplayDuration, 10.0f, 0.02f);
  runtime->StepSeconds(3.1);
  EXPECT_EQ(rewards, 5);
  EXPECT_FLOAT_EQ(ads->_gameplayDuration, 0.0f);
  runtime->StepSeconds(4.0);
  ads->PauseGamePlayTimer();
  // The wide tolerance covers the time between the reward and the end of the 3.1 s step, which
  // also counts as play.
  EXPECT_NEAR(ads->_gameplayDuration, 4.0f, 0.1f) << "from the reward to the level's end";
}

TEST_F(ADManagerTest, TheBannerWaitsForConsent) {
  struct Case {
    bool verifiedBefore;
    bool enableGDPRConsent;
    bool shownAtLoad;
  };
  // Only the first case goes on to the consent event; the other two have their banner as soon as
  // it loads, thanks to a stored answer or a switched-off flow.
  const Case cases[] = {{false, true, false}, {true, true, true}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "verified " << c.verifiedBefore << " enabled " << c.enableGDPRConsent);
    TearDown();
    SetUp();
    if (c.verifiedBefore) engine::Prefs().SetInt("consentVerified", 1);
    Corvane::GdprConsentManager::enableGDPRConsent = c.enableGDPRConsent;
    ADManager* ads = MakeAdManager();
    runtime->StepSeconds(1.2);
    EXPECT_TRUE(ads->loadBannerAD);
    EXPECT_EQ(Ads().Banner().has_value(), c.shownAtLoad);
    if (c.shownAtLoad) continue;
    // Advertising consent is refused here, yet the banner appears: the event releases the banner,
    // while the refusal shows up in the service as missing user consent.
    Corvane::GdprConsentManager::OnGdprConsentVerified.Invoke(
        Corvane::ConsentInfo(Corvane::ConsentState::Applies, true, true, false));
    EXPECT_TRUE(Ads().Banner()) << "the consent event shows a banner that has loaded";
    EXPECT_FALSE(Ads().HasUserConsent());
  }
}

TEST_F(ADManagerTest, LoadFailuresAreReportedWithTheirReasons) {
  struct Case {
    int code;
    const char* reason;
  };
  const Case cases[] = {
      {204, "NoFill"}, {-1009, "Offline"}, {-5001, "UnableToPrecache"}, {-1, "Undefined"}, {3, "Unknown"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    UseServices({"ads.interstitial.loadErrorCode=" + std::to_string(c.code)});
    MakeAdManager();
    runtime->StepSeconds(1.2);
    const std::vector<std::string> events = AdEvents();
    EXPECT_NE(
        std::find(events.begin(), events.end(), std::string("FailedShow Interstitial inter ") + c.reason),
        events.end());
  }
}

TEST_F(ADManagerTest, TheReadySignalComesOncePerLaunch) {
  int ready = 0;
  FlowServices::AppLovinInitialized.Add(this, [&ready] { ++ready; });
  // The first launch waits for the service.
  MakeAdManager();
  runtime->StepSeconds(0.45);
  EXPECT_EQ(ready, 0);
  runtime->StepSeconds(0.1);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(engine::Prefs().HasKey("isPlayedFirstTime"));
  runtime->StepSeconds(5.0);
  EXPECT_EQ(ready, 1);

  // A later launch is ready 0.3 to 0.5 s after start, though the service is slow to initialise.
  runtime->Scenes().PersistentScene().DestroyImmediate(ADManager::Instance->gameObject());
  UseServices({"ads.initializeSeconds=30"});
  MakeAdManager();
  // 0.28 s lies just under the 0.3 s lower bound and the total of 0.52 s just over the upper one.
  // With 30 s set for initialisation, the signal cannot have come from the service.
  runtime->StepSeconds(0.28);
  EXPECT_EQ(ready, 1);
  runtime->StepSeconds(0.24);
  EXPECT_EQ(ready, 2);
  runtime->StepSeconds(31.0);
  EXPECT_EQ(ready, 2);
}

TEST_F(ADManagerTest, DiagnosticLinesOnlyInDebugBuilds) {
  for (const bool debug : {false, true}) {
    TearDown();
    SetUp();
    engine::Debug::SetDebugBuild(debug);
    testsupport::QuietLog log;
    MakeAdManager();
    runtime->StepSeconds(1.2);
    Corvane::GdprConsentManager::OnGdprConsentVerified.Invoke(Corvane::ConsentInfo());
    EXPECT_EQ(log.Contains("AppLovin :: Banner Ad Loaded"), debug);
    EXPECT_EQ(log.Contains("AppLovin :: Banner Ad Loaded :: False :: True"), debug);
    EXPECT_EQ(log.Contains("AppLovin :: On On Gdpr Consent Verified"), debug);
  }
}

TEST_F(ADManagerTest, ASecondAdManagerRemovesItself) {
  ADManager* first = MakeAdManager();
  MakeAdManager();
  EXPECT_EQ(ADManager::Instance.Get(), first);
  EXPECT_EQ(engine::World::FindObjectsOfType<ADManager>().size(), 1u);
  // The duplicate must not take over or clear the shared reference while it is removed.
  EXPECT_EQ(FlowServices::Ads(), first);
}

}  // namespace
